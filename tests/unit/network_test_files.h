#pragma once

// Scratch files for the NETWORK job's tests: a private folder per test, whole-file reads and
// writes, and the rows of a link workbook read back as cell values.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace brenn::test {

class ScratchDir {
  public:
    ScratchDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("brenn_network_test_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }

    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream out(file(name), std::ios::binary);
        out << text;
        return file(name);
    }

  private:
    std::filesystem::path path_;
};

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The cell values of every row of a link workbook, header row included. A link row's values
// stand on lines of their own inside their cells; the line feeds around them are dropped.
inline std::vector<std::vector<std::string>> workbook_rows(const std::string& text) {
    static const std::string row_start = "<Row>", row_end = "</Row>";
    static const std::string data_start = "<Data ss:Type=\"String\">", data_end = "</Data>";
    std::vector<std::vector<std::string>> rows;
    std::size_t at = 0;
    while ((at = text.find(row_start, at)) != std::string::npos) {
        const std::size_t stop = text.find(row_end, at);
        if (stop == std::string::npos)
            break;
        std::vector<std::string> cells;
        std::size_t cell = at;
        while ((cell = text.find(data_start, cell)) != std::string::npos && cell < stop) {
            cell += data_start.size();
            const std::size_t end = text.find(data_end, cell);
            std::string value = text.substr(cell, end - cell);
            if (value.size() >= 2 && value.front() == '\n' && value.back() == '\n')
                value = value.substr(1, value.size() - 2);
            cells.push_back(value);
            cell = end;
        }
        rows.push_back(cells);
        at = stop + row_end.size();
    }
    return rows;
}

using Rows = std::vector<std::vector<std::string>>;

}  // namespace brenn::test

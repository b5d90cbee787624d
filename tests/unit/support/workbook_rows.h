#pragma once

// The rows of a link workbook read back as cell values, for the NETWORK job's tests.

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace brenn::test {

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

#pragma once

// Tables of results as the files that hold them: TAB-separated text (one header row, LF line
// ends), and one workbook of several tables in the XML Spreadsheet 2003 layout the link
// workbook has (network/link_workbook.h), one worksheet per table, which LibreOffice and
// Excel open as they are. A cell whose text is a decimal number is written as a number, so a
// spreadsheet sorts and sums it; every other cell as a string. A table is made once as text
// cells and written both ways, so the workbook never disagrees with the TSV files.

#include <string>
#include <vector>

namespace brenn {

struct TextTable {
    std::string name;                            // the worksheet's name
    std::vector<std::vector<std::string>> rows;  // the header row first
};

std::string tsv_text(const TextTable& table);
std::string workbook_text(const std::vector<const TextTable*>& tables);

}  // namespace brenn

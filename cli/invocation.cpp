#include "invocation.h"

namespace brenn::cli {

std::string invocation_of(const std::vector<std::string>& args) {
    std::string text = "brenn";
    for (const std::string& a : args) {
        text += ' ';
        if (!a.empty() && a.find_first_of(" \t\'\"\\$`") == std::string::npos) {
            text += a;
            continue;
        }
        text += '\'';
        for (char c : a) {
            if (c == '\'')
                text += "'\\''";
            else
                text += c;
        }
        text += '\'';
    }
    return text;
}

}  // namespace brenn::cli

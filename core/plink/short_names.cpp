#include "plink/short_names.h"

#include <unordered_map>
#include <unordered_set>

#include "common/fields.h"

namespace brenn {

namespace {

constexpr std::size_t kShortNameLength = 8;

std::string tail_of(const std::string& text, std::size_t length) {
    return text.size() <= length ? text : text.substr(text.size() - length);
}

// A name made from the position that no other column holds; `taken` gains it.
std::string free_name_from(const std::string& position, std::size_t column,
                           std::unordered_set<std::string>& taken) {
    // A column without a position text is named by its column number.
    const std::string base = position.empty() ? "c" + std::to_string(column + 1) : position;
    std::string name = tail_of(base, kShortNameLength);
    for (std::size_t n = 1; taken.count(name) != 0; ++n) {
        const std::string suffix = "_" + std::to_string(n);
        name = tail_of(base, kShortNameLength - suffix.size()) + suffix;
    }
    taken.insert(name);
    return name;
}

}  // namespace

std::vector<std::string> column_short_names(const std::vector<std::string>& names,
                                            const std::vector<std::string>& positions,
                                            bool unique) {
    std::vector<std::string> short_names;
    short_names.reserve(names.size());
    for (const std::string& name : names)
        short_names.emplace_back(short_name(name));
    if (!unique)
        return short_names;

    std::unordered_map<std::string, std::size_t> uses;
    for (const std::string& s : short_names)
        ++uses[s];
    std::unordered_set<std::string> taken;
    for (const std::string& s : short_names)
        if (uses[s] == 1)
            taken.insert(s);
    for (std::size_t k = 0; k < short_names.size(); ++k) {
        if (uses[short_names[k]] > 1)
            short_names[k] =
                free_name_from(k < positions.size() ? positions[k] : std::string(), k, taken);
    }
    return short_names;
}

}  // namespace brenn

#include "haplogroups/clade_members.h"

#include <algorithm>
#include <charconv>

namespace brenn {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_lower(char c) {
    return c >= 'a' && c <= 'z';
}

// A longhand below the letters: capitals, then only digits and lower-case letters.
bool has_run_shape(std::string_view name) {
    const std::size_t capitals = HaplogroupTree::major_of(name).size();
    if (capitals == 0 || capitals == name.size())
        return capitals > 0;
    for (char c : name.substr(capitals))
        if (!is_digit(c) && !is_lower(c))
            return false;
    return true;
}

std::size_t edit_distance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = up;
        }
    }
    return row[b.size()];
}

std::vector<std::string_view> split_list(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        std::string_view piece = text.substr(0, comma);
        while (!piece.empty() && piece.front() == ' ')
            piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ')
            piece.remove_suffix(1);
        if (!piece.empty())
            out.push_back(piece);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return out;
}

}  // namespace

std::size_t longhand_depth(std::string_view name) {
    if (!has_run_shape(name))
        return 1;
    std::size_t depth = 1;
    const std::size_t capitals = HaplogroupTree::major_of(name).size();
    for (std::size_t i = capitals; i < name.size(); ++i)
        if (i == capitals || is_digit(name[i]) != is_digit(name[i - 1]))
            ++depth;
    return depth;
}

std::string cut_longhand(std::string_view name, std::size_t depth) {
    if (!has_run_shape(name) || depth == 0)
        return std::string(name);
    std::size_t runs = 1;
    const std::size_t capitals = HaplogroupTree::major_of(name).size();
    for (std::size_t i = capitals; i < name.size(); ++i)
        if (i == capitals || is_digit(name[i]) != is_digit(name[i - 1])) {
            if (runs == depth)
                return std::string(name.substr(0, i));
            ++runs;
        }
    return std::string(name);
}

CladeCalls::CladeCalls(const std::vector<CalledHaplogroup>& calls) {
    for (const CalledHaplogroup& c : calls) {
        const int node = tree_.place(c.haplogroup);
        if (node == HaplogroupTree::kNotAClade || node_of_.count(c.sample))
            continue;
        const std::string& longhand = tree_.name(node);
        node_of_.emplace(c.sample, node);
        call_.emplace(c.sample, longhand);
        men_.emplace_back(c.sample, node);
        if (!c.short_name.empty() && c.short_name != "-") {
            longhand_of_short_.try_emplace(c.short_name, longhand);
            short_of_longhand_.try_emplace(longhand, c.short_name);
        }
    }
}

std::string CladeCalls::resolve(std::string_view name) const {
    const int node = tree_.find(name);
    if (node != HaplogroupTree::kNotAClade && node != HaplogroupTree::kRoot)
        return tree_.name(node);
    if (auto it = longhand_of_short_.find(std::string(name)); it != longhand_of_short_.end())
        return it->second;
    return {};
}

std::vector<std::string> CladeCalls::nearest(std::string_view name, std::size_t count) const {
    std::vector<std::pair<std::size_t, std::string>> scored;
    for (std::size_t node = 1; node < tree_.size(); ++node) {
        const std::string& known = tree_.name(static_cast<int>(node));
        scored.emplace_back(edit_distance(name, known), known);
    }
    for (const auto& entry : longhand_of_short_)
        scored.emplace_back(edit_distance(name, entry.first), entry.first);
    std::sort(scored.begin(), scored.end());
    std::vector<std::string> out;
    for (const auto& entry : scored) {
        if (out.size() == count)
            break;
        if (std::find(out.begin(), out.end(), entry.second) == out.end())
            out.push_back(entry.second);
    }
    return out;
}

CladeMembers CladeCalls::members(const std::string& longhand) const {
    CladeMembers clade{longhand, short_name_of(longhand), {}};
    const int ancestor = tree_.find(longhand);
    if (ancestor == HaplogroupTree::kNotAClade)
        return clade;
    for (const auto& [sample, node] : men_)
        if (tree_.descends_from(node, ancestor))
            clade.men.push_back(sample);
    return clade;
}

bool CladeCalls::split(std::string_view level, std::vector<CladeMembers>& clades,
                       std::size_t& above_level, std::string& error) const {
    clades.clear();
    above_level = 0;
    std::size_t depth = 0;
    const bool is_depth =
        !level.empty() && std::from_chars(level.data(), level.data() + level.size(), depth).ptr ==
                              level.data() + level.size();
    if (level == "major" || is_depth) {
        if (is_depth && depth == 0) {
            error = "the depth of a level counts from 1";
            return false;
        }
        std::map<std::string, std::size_t> index;
        for (const auto& [sample, node] : men_) {
            const std::string& call = tree_.name(node);
            std::string clade;
            if (!is_depth)
                clade = std::string(HaplogroupTree::major_of(call));
            else if (longhand_depth(call) >= depth)
                clade = cut_longhand(call, depth);
            if (clade.empty()) {
                ++above_level;
                continue;
            }
            auto [it, inserted] = index.try_emplace(clade, index.size());
            if (inserted)
                clades.push_back({clade, is_depth ? short_name_of(clade) : "", {}});
            clades[it->second].men.push_back(sample);
        }
        std::sort(clades.begin(), clades.end(),
                  [](const CladeMembers& a, const CladeMembers& b) { return a.clade < b.clade; });
        return true;
    }
    const std::vector<std::string_view> names = split_list(level);
    if (names.empty()) {
        error = "expected major, a depth or a list of clade names";
        return false;
    }
    std::vector<bool> placed(men_.size(), false);
    for (std::string_view name : names) {
        const std::string longhand = resolve(name);
        if (longhand.empty()) {
            error = unknown_clade_text(name);
            return false;
        }
        CladeMembers clade = members(longhand);
        if (!clade.men.empty())
            clades.push_back(std::move(clade));
    }
    for (std::size_t m = 0; m < men_.size(); ++m)
        for (const CladeMembers& clade : clades)
            if (tree_.descends_from(men_[m].second, tree_.find(clade.clade)))
                placed[m] = true;
    above_level = static_cast<std::size_t>(std::count(placed.begin(), placed.end(), false));
    return true;
}

std::string CladeCalls::unknown_clade_text(std::string_view name) const {
    std::string text = "no clade '" + std::string(name) + "' among the haplogroup calls";
    const std::vector<std::string> near = nearest(name);
    for (std::size_t k = 0; k < near.size(); ++k)
        text += (k == 0 ? "; nearest: " : ", ") + near[k];
    return text;
}

std::string CladeCalls::short_name_of(const std::string& longhand) const {
    auto it = short_of_longhand_.find(longhand);
    return it == short_of_longhand_.end() ? std::string() : it->second;
}

const std::string& CladeCalls::call_of(const std::string& sample) const {
    static const std::string none;
    auto it = call_.find(sample);
    return it == call_.end() ? none : it->second;
}

}  // namespace brenn

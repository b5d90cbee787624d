#include "haplogroups/haplogroup_levels.h"

#include <algorithm>
#include <map>

#include "haplogroups/haplogroup_tree.h"

namespace brenn {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_lower(char c) {
    return c >= 'a' && c <= 'z';
}
bool is_upper(char c) {
    return c >= 'A' && c <= 'Z';
}

// The names of a node and its ancestors from the root down: the tree order's sort key.
std::vector<std::string> path_of(const HaplogroupTree& tree, int node) {
    std::vector<std::string> path;
    for (; node > HaplogroupTree::kRoot; node = tree.parent(node))
        path.push_back(tree.name(node));
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

std::string level_text(const HaplogroupLevel& level) {
    return level.major ? "major haplogroups"
                       : "depth " + std::to_string(level.depth) + " of the ISOGG longhand";
}

std::string haplogroup_label(std::string_view longhand, const HaplogroupLevel& level) {
    if (longhand == kUnassigned)
        return std::string(kUnassigned);
    const std::string_view major = HaplogroupTree::major_of(longhand);
    if (level.major || level.depth <= 1 || major.empty())
        return std::string(major.empty() ? longhand : major);
    for (char c : longhand)
        if (!is_digit(c) && !is_lower(c) && !is_upper(c))
            return std::string(longhand);
    std::size_t end = major.size(), runs = 1;
    while (end < longhand.size() && runs < level.depth) {
        const bool digits = is_digit(longhand[end]);
        if (!digits && !is_lower(longhand[end]))
            break;
        while (end < longhand.size() &&
               (digits ? is_digit(longhand[end]) : is_lower(longhand[end])))
            ++end;
        ++runs;
    }
    return std::string(longhand.substr(0, end));
}

LevelledCalls level_calls(const std::vector<std::string>& longhands, const HaplogroupLevel& level) {
    HaplogroupTree tree;
    // Each label with the smallest tree key among its own node and its calls' nodes.
    std::map<std::string, std::vector<std::string>> key_of;
    std::vector<std::string> label_per_call;
    label_per_call.reserve(longhands.size());
    std::map<std::string, std::string> label_of_call;
    for (const std::string& call : longhands) {
        auto [it, fresh] = label_of_call.try_emplace(call);
        if (fresh) {
            // A value that names no clade ("Freq.Mut.SNPinR") stands for itself.
            const bool clade =
                call == kUnassigned || tree.place(call) != HaplogroupTree::kNotAClade;
            it->second = clade ? haplogroup_label(call, level) : call;
            if (it->second != kUnassigned) {
                std::vector<std::string> key;
                if (const int own = tree.place(it->second); own != HaplogroupTree::kNotAClade)
                    key = path_of(tree, own);
                else if (const int node = tree.place(call); node != HaplogroupTree::kNotAClade)
                    key = path_of(tree, node);
                else
                    key = {"~", it->second};  // not a clade: after the tree, by name
                auto [k, first] = key_of.try_emplace(it->second, key);
                if (!first && key < k->second)
                    k->second = key;
            }
        }
        label_per_call.push_back(it->second);
    }
    LevelledCalls out;
    std::vector<std::pair<std::vector<std::string>, std::string>> ordered;
    ordered.reserve(key_of.size());
    for (auto& [label, key] : key_of)
        ordered.emplace_back(key, label);
    std::sort(ordered.begin(), ordered.end());
    for (auto& [key, label] : ordered)
        out.labels.push_back(label);
    const bool any_unassigned = std::find(label_per_call.begin(), label_per_call.end(),
                                          kUnassigned) != label_per_call.end();
    if (any_unassigned)
        out.labels.emplace_back(kUnassigned);
    std::map<std::string, std::size_t> index;
    for (std::size_t k = 0; k < out.labels.size(); ++k)
        index[out.labels[k]] = k;
    for (const std::string& label : label_per_call)
        out.label_of.push_back(index[label]);
    return out;
}

}  // namespace brenn

#include "haplogroups/haplogroup_tree.h"

#include "common/fields.h"

namespace brenn {

namespace {

// Nodes above any real name: the trunk table stays far below this, a loop in it does not.
constexpr int kMaxDepth = 256;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_lower(char c) {
    return c >= 'a' && c <= 'z';
}

// A name below the letters: one capital, a digit, then digits and lower-case letters.
bool has_clade_shape(std::string_view name) {
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'Z' || !is_digit(name[1]))
        return false;
    for (char c : name.substr(2))
        if (!is_digit(c) && !is_lower(c))
            return false;
    return true;
}

// The name without its last run of digits or of lower-case letters.
std::string_view parent_by_shape(std::string_view name) {
    const bool digits = is_digit(name.back());
    std::size_t end = name.size();
    while (end > 1 && (digits ? is_digit(name[end - 1]) : is_lower(name[end - 1])))
        --end;
    return name.substr(0, end);
}

std::string_view drop_trailing_tilde(std::string_view text) {
    text = trim_blanks(text);
    while (!text.empty() && text.back() == '~')
        text.remove_suffix(1);
    return text;
}

}  // namespace

HaplogroupTree::HaplogroupTree() : HaplogroupTree(builtin_trunk_table()) {}

HaplogroupTree::HaplogroupTree(std::string_view trunk_text) {
    nodes_.push_back({"", -1, 0});
    read_trunk(trunk_text);
}

void HaplogroupTree::read_trunk(std::string_view text) {
    std::vector<std::string_view> lines;
    split_char(text, '\n', false, lines);
    std::vector<std::string_view> fields;
    for (std::string_view line : lines) {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (trim_blanks(line).empty() || line.front() == '#')
            continue;
        split_char(line, '\t', true, fields);
        if (fields.size() == 3 && fields[0] == "clade")
            trunk_parent_.emplace(std::string(fields[1]), std::string(fields[2]));
        else if (fields.size() == 3 && fields[0] == "alias")
            alias_.emplace(std::string(fields[1]), std::string(fields[2]));
        else
            trunk_faults_.emplace_back(line);
    }
}

int HaplogroupTree::make(std::string name, int parent) {
    const int id = static_cast<int>(nodes_.size());
    nodes_.push_back({name, parent, nodes_[parent].depth + 1});
    by_name_.emplace(std::move(name), id);
    return id;
}

int HaplogroupTree::node_of(std::string_view name, int guard) {
    if (guard > kMaxDepth)
        return kNotAClade;
    const std::string key(name);
    if (auto it = by_name_.find(key); it != by_name_.end())
        return it->second;
    if (auto it = alias_.find(key); it != alias_.end())
        return node_of(it->second, guard + 1);
    int parent = kNotAClade;
    if (auto it = trunk_parent_.find(key); it != trunk_parent_.end())
        parent = it->second == "-" ? kRoot : node_of(it->second, guard + 1);
    else if (has_clade_shape(name))
        parent = node_of(parent_by_shape(name), guard + 1);
    if (parent == kNotAClade)
        return kNotAClade;
    // A loop in the trunk table may have made this name on the way up.
    if (auto it = by_name_.find(key); it != by_name_.end())
        return it->second;
    return make(key, parent);
}

int HaplogroupTree::place(std::string_view haplogroup) {
    const std::string_view name = drop_trailing_tilde(haplogroup);
    if (name.empty())
        return kNotAClade;
    return node_of(name, 0);
}

int HaplogroupTree::find(std::string_view name) const {
    std::string key(name);
    if (auto it = alias_.find(key); it != alias_.end())
        key = it->second;
    auto it = by_name_.find(key);
    return it == by_name_.end() ? kNotAClade : it->second;
}

bool HaplogroupTree::descends_from(int node, int ancestor) const {
    while (node != kNotAClade && nodes_[node].depth > nodes_[ancestor].depth)
        node = nodes_[node].parent;
    return node == ancestor;
}

int HaplogroupTree::common_ancestor(int a, int b) const {
    while (nodes_[a].depth > nodes_[b].depth)
        a = nodes_[a].parent;
    while (nodes_[b].depth > nodes_[a].depth)
        b = nodes_[b].parent;
    while (a != b) {
        a = nodes_[a].parent;
        b = nodes_[b].parent;
    }
    return a;
}

std::string_view HaplogroupTree::major_of(std::string_view name) {
    std::size_t n = 0;
    while (n < name.size() && name[n] >= 'A' && name[n] <= 'Z')
        ++n;
    return name.substr(0, n);
}

}  // namespace brenn

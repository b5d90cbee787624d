#pragma once

// The haplogroup tree, grown from the names of the haplogroup table. Below the letters a
// name says where it stands: drop its last run of digits or of lower-case letters and you
// have its parent (R1b1a1b under R1b1a1, ..., R1 under R). Above the letters, and for the
// spellings that name one clade in several ways ("NO[K2a]", "P1orK2b2a"), the trunk table
// (trunk.tsv, built into the program) gives the parent or the name meant. A value that is
// neither in the trunk table nor of that shape ("Freq.Mut.SNPinR", "FGC4964") is not a clade.
// Nodes are made on first use, ancestors before descendants; placing a name costs one hash
// look-up per level it adds.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brenn {

class HaplogroupTree {
  public:
    static constexpr int kRoot = 0;
    static constexpr int kNotAClade = -1;

    // The tree with the built-in trunk table.
    HaplogroupTree();
    // The tree with another trunk table (same layout as trunk.tsv). Lines it cannot read
    // are listed in trunk_faults().
    explicit HaplogroupTree(std::string_view trunk_text);

    // The node a table's haplogroup text names, made with its ancestors when new; a "~"
    // at the end is dropped. kNotAClade when the text names no clade.
    int place(std::string_view haplogroup);
    // The node of a clade name, without making one; kNotAClade when there is none yet.
    int find(std::string_view name) const;

    std::size_t size() const { return nodes_.size(); }
    const std::string& name(int node) const { return nodes_[node].name; }
    int parent(int node) const { return nodes_[node].parent; }
    int depth(int node) const { return nodes_[node].depth; }
    // True when `node` is `ancestor` or lies below it.
    bool descends_from(int node, int ancestor) const;
    // The deepest node that both lie at or below.
    int common_ancestor(int a, int b) const;

    // The leading capitals of a clade's name: "R" for R1b1a, "BT", "GHIJK", "A" for A0-T.
    static std::string_view major_of(std::string_view name);

    const std::vector<std::string>& trunk_faults() const { return trunk_faults_; }

  private:
    struct Node {
        std::string name;
        int parent = -1;
        int depth = 0;
    };

    void read_trunk(std::string_view text);
    int node_of(std::string_view name, int guard);
    int make(std::string name, int parent);

    std::vector<Node> nodes_;
    std::unordered_map<std::string, int> by_name_;
    std::unordered_map<std::string, std::string> trunk_parent_;
    std::unordered_map<std::string, std::string> alias_;
    std::vector<std::string> trunk_faults_;
};

// The built-in trunk table (trunk.tsv).
std::string_view builtin_trunk_table();

}  // namespace brenn

#pragma once

// Which men belong to which clade, from the haplogroup calls. A man belongs to a clade when
// his call is that clade or lies below it in the haplogroup tree the caller uses
// (haplogroup_tree.h); men without a call belong to none. A clade is named as the user
// writes it: ISOGG longhand ("R1b1a1b"), or a short name ("R-M269") that one of the calls
// carries; a name the calls do not reach has its nearest known names suggested.
//
// The sets of clades one run splits the men into (a level) are: "major", the leading
// capitals of the longhand as the picture colours them (R1b1a -> R); a depth in the longhand,
// counted in runs of digits and of lower-case letters after the capital (3: R1b1a -> R1b; a
// call above that depth, such as R1, falls into no clade of the level); or a list of names
// separated by commas, each clade with all the men below it (a man may then be in two).

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "formats/haplogroup_calls_file.h"
#include "haplogroups/haplogroup_tree.h"

namespace brenn {

struct CladeMembers {
    std::string clade;             // longhand, or the major letter
    std::string short_name;        // the calls' short name of the clade itself; empty when none
    std::vector<std::string> men;  // sample IDs in calls-file order
};

class CladeCalls {
  public:
    explicit CladeCalls(const std::vector<CalledHaplogroup>& calls);

    // The longhand a user's name means; empty when the calls reach no such clade.
    std::string resolve(std::string_view name) const;
    // Up to `count` known names nearest to `name` (edit distance, then alphabetical).
    std::vector<std::string> nearest(std::string_view name, std::size_t count = 3) const;
    // "no clade 'R1x' among the haplogroup calls; nearest: R1a, R1b, R1".
    std::string unknown_clade_text(std::string_view name) const;
    // The men at or below a resolved longhand.
    CladeMembers members(const std::string& longhand) const;

    // The clades of a level (see above); `error` names a level that is none of the three
    // forms, or a name of its list that resolve() does not know. Clades without men are left
    // out; `above_level` counts the called men of no clade of the level.
    bool split(std::string_view level, std::vector<CladeMembers>& clades, std::size_t& above_level,
               std::string& error) const;

    // The calls' short name of a longhand ("R-M269" for R1b1a1b); empty when no man carries it.
    std::string short_name_of(const std::string& longhand) const;
    // The call of a man; empty when he has none.
    const std::string& call_of(const std::string& sample) const;
    bool is_called(const std::string& sample) const { return node_of_.count(sample) > 0; }

    const HaplogroupTree& tree() const { return tree_; }

  private:
    HaplogroupTree tree_;
    std::vector<std::pair<std::string, int>> men_;  // called men in file order, with their node
    std::map<std::string, int> node_of_;            // sample -> node
    std::map<std::string, std::string> call_;       // sample -> longhand
    std::map<std::string, std::string> longhand_of_short_;
    std::map<std::string, std::string> short_of_longhand_;
};

// The depth of a longhand in runs after its capitals (R -> 1, R1 -> 2, R1b1a -> 5); a name not
// of that shape (BT, A0-T) counts 1. And the name cut to `depth` runs.
std::size_t longhand_depth(std::string_view name);
std::string cut_longhand(std::string_view name, std::size_t depth);

}  // namespace brenn

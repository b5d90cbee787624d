#pragma once

// Where a clade starts in its network. A clade named on a link (the link that carries its
// defining markers, as the picture names it) starts at the end of that link on the side of
// its men: the side of an end is every taxon strictly nearer to it than to the other end, in
// mutations along the network, which in a tree is the part the link cuts off and in a
// reticulation splits the cycle through the link in the middle. The end whose side holds
// more of the clade's men is its founder; a link with as many on either side names no side.
//
// The network of one clade's own men has no such link: its defining markers are shared by
// every man and so do not vary. Its founder is where the clades below it branch off: the
// taxon nearest, in summed mutations, to the ends of their links away from their men (one
// such link: its far end); a network of one haplotype starts at it. A clade with no named
// clade below it in a larger network has no founder this way; the user names one (--root).

#include <cstddef>
#include <string>
#include <vector>

#include "dating/dating_graph.h"

namespace brenn::dating {

struct FounderChoice {
    std::size_t taxon = kUnreached;
    std::size_t far_end = kUnreached;  // founder_on_link: the other end
    std::string why_not;               // empty when a founder was found
};

// `graph.men` counts the clade's men; `link` is the link naming the clade.
FounderChoice founder_on_link(const DatingGraph& graph, const DatingLink& link);

// `far_ends`: for each clade named below this one, its link's end away from its men.
FounderChoice founder_above(const DatingGraph& graph, const std::vector<std::size_t>& far_ends);

}  // namespace brenn::dating

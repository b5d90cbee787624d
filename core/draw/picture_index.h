#pragma once

// Reads back the taxa of a picture that Brenn drew: each taxon's circle (centre, radius) with
// its name, frequency and groups, so that the window can say which taxon lies under the mouse
// and tests can count what the file shows. It knows only the records draw_svg writes (one
// <circle class="taxon|median" .../> per line); any other SVG gives an empty index.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brenn::draw {

struct PictureTaxon {
    std::string name;
    std::string frequency;
    std::string groups;       // "YRI 5, LWK 7"; empty without groups
    std::string haplogroups;  // "R-P312 ×41, E-M2 ×3"; empty without haplogroup calls
    bool median = false;
    double x = 0, y = 0, r = 0;
};

// A text beside a link (an ISOGG label or a mutation count), with the box it covers.
struct PictureText {
    std::size_t link = 0;
    int kind = 0;  // 0: ISOGG label, 1: count
    double left = 0, top = 0, right = 0, bottom = 0;
};

struct PictureIndex {
    double width = 0, height = 0;  // the canvas, in the picture's own units
    std::vector<PictureTaxon> taxa;
    std::vector<PictureText> texts;
    std::size_t links = 0;

    // The taxon whose circle holds the point (the nearest centre when circles touch); none
    // when the point lies outside every circle, or within `slack` of a median dot's edge.
    std::optional<std::size_t> taxon_at(double x, double y, double slack = 2) const;
    // The text beside a link whose box holds the point; none when no text does.
    std::optional<std::size_t> text_at(double x, double y) const;
};

PictureIndex index_picture(std::string_view svg);

}  // namespace brenn::draw

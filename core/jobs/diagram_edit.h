#pragma once

// A diagram the user edits in the window: opened from its FDI, drawn at its own coordinates
// (as `brenn draw` draws it), with taxa moved by dragging, the whole network rotated or
// mirrored, and the result saved back into the same FDI, whose TAXON_X and TAXON_Y the edits
// change and nothing else (formats/fdi_diagram.h), so that build-network --layout, `brenn draw`,
// the NETWORK job and the network program all read the saved file. The window holds one and
// shows what draw() returns; it draws nothing itself. Moves are in picture points and turn
// into diagram units by the last drawing's scale.

#include <cstddef>
#include <optional>
#include <string>

#include "common/job_status.h"
#include "draw/sample_groups.h"
#include "draw/svg_picture.h"
#include "formats/colour_table.h"
#include "formats/fdi_diagram.h"
#include "formats/label_offsets.h"
#include "mjn/network.h"

namespace brenn {

class DiagramEdit {
  public:
    // `groups_path` (optional) colours the pies by group as `brenn draw --groups` does, each
    // taxon's men from the haplotype table beside the FDI; without it the pies keep the
    // diagram's own colours.
    JobStatus open(const std::string& fdi_path, const std::string& groups_path = {});
    bool is_open() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

    // The picture of the diagram as it stands now.
    draw::SvgPicture draw(const draw::PictureStyle& style);

    // Moves taxon `t` by (dx, dy) points of the last drawing.
    void move_taxon(std::size_t t, double dx, double dy);
    // Moves the text beside link `link` (kind 0: its ISOGG label, 1: its count) by (dx, dy)
    // points of the picture; kept in STEM_labels.tsv beside the FDI by save_layout().
    void move_text(std::size_t link, int kind, double dx, double dy);
    const LabelOffsets& text_moves() const { return text_moves_; }
    std::string labels_path() const;

    // Turns the network about its centre by `degrees` (clockwise on the screen).
    void rotate(double degrees);
    // Mirrors the network left to right.
    void mirror();
    bool changed() const { return changed_; }
    // Picture points per diagram unit in the last drawing.
    double scale() const { return scale_; }

    // Writes the places into the FDI opened, and the moved texts into STEM_labels.tsv; a
    // failure names the file.
    JobStatus save_layout();

    // The legend's entries of the last drawing, and a colour of the user's for one of them
    // ("#RRGGBB"); save_colours() writes them as a colour table (GROUP #RRGGBB lines), the
    // file build-network and draw read with --colours.
    const std::vector<std::string>& legend() const { return legend_; }
    void set_colour(const std::string& entry, const std::string& hex);
    const ColourTable& colours() const { return colours_; }
    JobStatus save_colours(const std::string& path) const;
    // STEM_colours.txt beside the FDI.
    std::string colours_path() const;

    const FdiDiagram& diagram() const { return diagram_; }
    // The index of the taxon of that name; none when the diagram has no such taxon.
    std::optional<std::size_t> taxon_named(const std::string& name) const;

  private:
    void centre(double& cx, double& cy) const;

    std::string path_;
    std::string text_;
    mjn::Network network_;  // with each taxon's men when groups are given
    std::optional<draw::SampleGroups> groups_;
    ColourTable colours_;
    LabelOffsets text_moves_;
    std::vector<std::string> legend_;
    FdiDiagram diagram_;
    std::vector<double> x_, y_;  // places in diagram units, kept unrounded between edits
    double scale_ = 1;
    bool changed_ = false;
};

}  // namespace brenn

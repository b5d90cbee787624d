#pragma once

#include <QGraphicsView>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "draw/picture_index.h"
#include "draw/svg_picture.h"
#include "jobs/diagram_edit.h"

class QCheckBox;
class QGraphicsSvgItem;
class QLabel;
class QListWidget;
class QPushButton;
class QSvgRenderer;

namespace brenn {

class Dialogs;

// The view of a picture: the wheel zooms about the mouse, dragging pans, and the mouse over
// the picture reports where it is in the picture's own coordinates.
class PictureView : public QGraphicsView {
    Q_OBJECT

  public:
    explicit PictureView(QWidget* parent = nullptr);
    double zoom() const { return transform().m11(); }
    void zoom_by(double factor);

    // While set, a press that `grab` takes (it returns true for a point on a circle) drags
    // that circle instead of panning, and `drop` gets the press and release points.
    void set_drag(std::function<bool(QPointF)> grab, std::function<void(QPointF, QPointF)> drop);

  signals:
    void hovered(QPointF picture_point);
    // The user zoomed (wheel or buttons): the picture no longer follows the window's size.
    void zoomed();

  protected:
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::function<bool(QPointF)> grab_;
    std::function<void(QPointF, QPointF)> drop_;
    std::optional<QPointF> pressed_at_;
};

// A window of its own showing a network picture that Brenn drew (an SVG file), opened fitted
// to the window: zoom with the wheel, pan by dragging, fit to the window again, and the taxon under
// the mouse (name, men, groups) in the status line and a tool tip. Qt SVG draws the file itself, so
// the window shows exactly what the file holds; "Save as" writes it as SVG (a copy), PNG or PDF,
// the latter two through the same engine functions as the command line. When the network's diagram
// file (STEM.fdi) lies beside the picture, the side panel edits its layout: with "Edit layout"
// checked the window shows the diagram as the engine draws it (jobs/diagram_edit.h: the
// diagram's own colours, or the groups of the build), a circle dragged moves its taxon (a
// count or label dragged moves that text, kept in STEM_labels.tsv beside the FDI), the
// network turns and mirrors, median dots and ticks show or hide, the printed width, the title
// and the links drawn broken are set as on the command line, a legend entry double-clicked
// takes a colour of the user's, and "Save layout" writes the places into the FDI and the
// colours into STEM_colours.txt beside it (GROUP #RRGGBB, which --colours reads).
class NetworkViewer : public QWidget {
    Q_OBJECT

  public:
    // `dialogs` must outlive the viewer.
    explicit NetworkViewer(Dialogs& dialogs, QWidget* parent = nullptr);
    ~NetworkViewer() override;

    // Shows the picture in `path`; false (after a warning) when it cannot be read or drawn.
    // `groups_path`, the groups file of the build, colours the pies while the layout is edited.
    bool open(const QString& path, const QString& groups_path = {});

    PictureView* view() const { return view_; }
    // "H_3: 12 men; YRI 5, LWK 7; R-P312 ×9, E-M2 ×3" for the taxon at a point of the
    // picture (its groups and its men's called haplogroups, those the picture holds); empty
    // when none.
    QString describe_taxon_at(QPointF picture_point) const;
    QString status_text() const;

    bool can_edit() const { return diagram_.is_open(); }
    void set_editing(bool on);
    bool editing() const;
    void rotate_quarter();
    void mirror();
    bool save_layout();
    // Asks a colour for the legend entry `entry` and draws with it; false when cancelled.
    bool choose_colour(const QString& entry);
    const DiagramEdit& diagram() const { return diagram_; }
    const draw::PictureIndex& index() const { return index_; }

  public slots:
    void fit_to_window();
    void save_as();

  protected:
    // A picture fitted to the window stays fitted when the window is shown or resized.
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void show_hover(QPointF picture_point);
    void show_svg(const std::string& text);
    void redraw();
    bool grab(QPointF point);
    void drop(QPointF from, QPointF to);
    QWidget* make_panel();

    Dialogs& dialogs_;
    PictureView* view_ = nullptr;
    QLabel* status_ = nullptr;
    std::unique_ptr<QSvgRenderer> renderer_;
    QGraphicsSvgItem* item_ = nullptr;
    draw::PictureIndex index_;
    QString path_;
    bool fitted_ = false;  // fitted to the window, until the user zooms
    std::string text_;     // the SVG shown
    DiagramEdit diagram_;
    draw::PictureStyle style_;
    QWidget* panel_ = nullptr;
    QCheckBox* edit_box_ = nullptr;
    QCheckBox* medians_box_ = nullptr;
    QCheckBox* ticks_box_ = nullptr;
    QListWidget* colours_list_ = nullptr;
    std::optional<std::size_t> grabbed_;  // a taxon, by its index in the diagram
    std::optional<draw::PictureText> grabbed_text_;
};

}  // namespace brenn

#pragma once

#include <QGraphicsView>
#include <QString>
#include <QWidget>
#include <memory>

#include "draw/picture_index.h"

class QGraphicsSvgItem;
class QLabel;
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

  signals:
    void hovered(QPointF picture_point);
    // The user zoomed (wheel or buttons): the picture no longer follows the window's size.
    void zoomed();

  protected:
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

// A window of its own showing a network picture that Brenn drew (an SVG file), opened fitted
// to the window: zoom with the wheel, pan by dragging, fit to the window again, and the taxon under
// the mouse (name, men, groups) in the status line and a tool tip. Qt SVG draws the file itself, so
// the window shows exactly what the file holds; "Save as" writes it as SVG (a copy), PNG or PDF,
// the latter two through the same engine functions as the command line.
class NetworkViewer : public QWidget {
    Q_OBJECT

  public:
    // `dialogs` must outlive the viewer.
    explicit NetworkViewer(Dialogs& dialogs, QWidget* parent = nullptr);
    ~NetworkViewer() override;

    // Shows the picture in `path`; false (after a warning) when it cannot be read or drawn.
    bool open(const QString& path);

    PictureView* view() const { return view_; }
    // "H_3: 12 men; YRI 5, LWK 7; R-P312 ×9, E-M2 ×3" for the taxon at a point of the
    // picture (its groups and its men's called haplogroups, those the picture holds); empty
    // when none.
    QString describe_taxon_at(QPointF picture_point) const;
    QString status_text() const;

  public slots:
    void fit_to_window();
    void save_as();

  protected:
    // A picture fitted to the window stays fitted when the window is shown or resized.
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void show_hover(QPointF picture_point);

    Dialogs& dialogs_;
    PictureView* view_ = nullptr;
    QLabel* status_ = nullptr;
    std::unique_ptr<QSvgRenderer> renderer_;
    QGraphicsSvgItem* item_ = nullptr;
    draw::PictureIndex index_;
    QString path_;
    bool fitted_ = false;  // fitted to the window, until the user zooms
};

}  // namespace brenn

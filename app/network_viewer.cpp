#include "network_viewer.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsSvgItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "common/text_file.h"
#include "dialogs.h"
#include "draw/raster_files.h"
#include "local_path.h"

namespace brenn {

namespace {

// One wheel notch (120 eighths of a degree) zooms by this factor.
constexpr double kWheelStep = 1.2;
constexpr double kSmallestZoom = 0.02;
constexpr double kLargestZoom = 50;

}  // namespace

PictureView::PictureView(QWidget* parent) : QGraphicsView(parent) {
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                   QPainter::SmoothPixmapTransform);
    setBackgroundBrush(Qt::white);
    viewport()->setMouseTracking(true);
}

void PictureView::zoom_by(double factor) {
    const double target = std::clamp(zoom() * factor, kSmallestZoom, kLargestZoom);
    scale(target / zoom(), target / zoom());
    emit zoomed();
}

void PictureView::wheelEvent(QWheelEvent* event) {
    zoom_by(std::pow(kWheelStep, event->angleDelta().y() / 120.0));
    event->accept();
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
    QGraphicsView::mouseMoveEvent(event);
    emit hovered(mapToScene(event->position().toPoint()));
}

void PictureView::set_drag(std::function<bool(QPointF)> grab,
                           std::function<void(QPointF, QPointF)> drop) {
    grab_ = std::move(grab);
    drop_ = std::move(drop);
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    const QPointF at = mapToScene(event->position().toPoint());
    if (event->button() == Qt::LeftButton && grab_ && grab_(at)) {
        pressed_at_ = at;
        setDragMode(QGraphicsView::NoDrag);
        event->accept();
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
    if (pressed_at_) {
        const QPointF from = *pressed_at_;
        pressed_at_.reset();
        setDragMode(QGraphicsView::ScrollHandDrag);
        if (drop_)
            drop_(from, mapToScene(event->position().toPoint()));
        event->accept();
        return;
    }
    QGraphicsView::mouseReleaseEvent(event);
}

NetworkViewer::NetworkViewer(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(dialogs) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    view_ = new PictureView(this);
    view_->setScene(new QGraphicsScene(view_));
    status_ = new QLabel(this);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* fit = new QPushButton(tr("Fit to window"), this);
    auto* zoom_in = new QPushButton(tr("Zoom in"), this);
    auto* zoom_out = new QPushButton(tr("Zoom out"), this);
    auto* save = new QPushButton(tr("Save as…"), this);
    connect(fit, &QPushButton::clicked, this, &NetworkViewer::fit_to_window);
    connect(zoom_in, &QPushButton::clicked, this, [this] { view_->zoom_by(kWheelStep); });
    connect(zoom_out, &QPushButton::clicked, this, [this] { view_->zoom_by(1 / kWheelStep); });
    connect(save, &QPushButton::clicked, this, &NetworkViewer::save_as);
    connect(view_, &PictureView::hovered, this, &NetworkViewer::show_hover);
    connect(view_, &PictureView::zoomed, this, [this] { fitted_ = false; });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fit);
    buttons->addWidget(zoom_in);
    buttons->addWidget(zoom_out);
    buttons->addStretch();
    buttons->addWidget(save);
    auto* body = new QHBoxLayout;
    body->addWidget(view_, 1);
    panel_ = make_panel();
    body->addWidget(panel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(body, 1);
    layout->addWidget(status_);
    view_->set_drag([this](QPointF p) { return grab(p); },
                    [this](QPointF from, QPointF to) { drop(from, to); });
    resize(1000, 700);
}

QWidget* NetworkViewer::make_panel() {
    auto* panel = new QWidget(this);
    auto* box = new QVBoxLayout(panel);
    edit_box_ = new QCheckBox(tr("Edit layout"), panel);
    medians_box_ = new QCheckBox(tr("Median vectors"), panel);
    ticks_box_ = new QCheckBox(tr("Ticks"), panel);
    medians_box_->setChecked(true);
    ticks_box_->setChecked(true);
    auto* rotate = new QPushButton(tr("Rotate 90°"), panel);
    auto* flip = new QPushButton(tr("Mirror"), panel);
    auto* save = new QPushButton(tr("Save layout"), panel);
    auto* hint = new QLabel(tr("Drag a circle, or a text beside a link, to move it. Double-click a "
                               "colour to change it."),
                            panel);
    hint->setWordWrap(true);
    auto* width = new QSpinBox(panel);
    width->setRange(40, 1000);
    width->setSuffix(tr(" mm"));
    width->setValue(static_cast<int>(style_.width_mm));
    auto* breaks = new QSpinBox(panel);
    breaks->setRange(0, 1000);
    breaks->setPrefix(tr("Broken past "));
    breaks->setValue(static_cast<int>(style_.break_above));
    auto* title = new QLineEdit(panel);
    title->setPlaceholderText(tr("Title (none)"));
    connect(width, &QSpinBox::valueChanged, this, [this](int mm) {
        style_.width_mm = mm;
        redraw();
    });
    connect(breaks, &QSpinBox::valueChanged, this, [this](int n) {
        style_.break_above = static_cast<std::size_t>(n);
        redraw();
    });
    connect(title, &QLineEdit::editingFinished, this, [this, title] {
        style_.title = title->text().toStdString();
        redraw();
    });
    colours_list_ = new QListWidget(panel);
    colours_list_->setMaximumWidth(180);
    for (QWidget* w :
         std::initializer_list<QWidget*>{edit_box_, medians_box_, ticks_box_, rotate, flip, width,
                                         breaks, title, colours_list_, save, hint})
        box->addWidget(w);
    connect(colours_list_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { choose_colour(item->text()); });
    box->addStretch();
    connect(edit_box_, &QCheckBox::toggled, this, &NetworkViewer::set_editing);
    connect(medians_box_, &QCheckBox::toggled, this, [this](bool on) {
        style_.show_medians = on;
        redraw();
    });
    connect(ticks_box_, &QCheckBox::toggled, this, [this](bool on) {
        style_.show_ticks = on;
        redraw();
    });
    connect(rotate, &QPushButton::clicked, this, &NetworkViewer::rotate_quarter);
    connect(flip, &QPushButton::clicked, this, &NetworkViewer::mirror);
    connect(save, &QPushButton::clicked, this, &NetworkViewer::save_layout);
    panel->setEnabled(false);
    return panel;
}

bool NetworkViewer::editing() const {
    return edit_box_->isChecked() && diagram_.is_open();
}

void NetworkViewer::set_editing(bool on) {
    if (edit_box_->isChecked() != on)
        edit_box_->setChecked(on);  // comes back here through toggled
    else
        redraw();
}

void NetworkViewer::redraw() {
    if (!editing())
        return;
    show_svg(diagram_.draw(style_).svg);
    colours_list_->clear();
    for (const std::string& entry : diagram_.legend())
        colours_list_->addItem(QString::fromStdString(entry));
}

bool NetworkViewer::choose_colour(const QString& entry) {
    if (!editing())
        return false;
    const auto it = diagram_.colours().find(entry.toStdString());
    const QString initial =
        it != diagram_.colours().end() ? QString::fromStdString(it->second) : QString("#FFFFFF");
    const QString chosen = dialogs_.colour(this, tr("Colour of %1").arg(entry), initial);
    if (chosen.isEmpty())
        return false;
    diagram_.set_colour(entry.toStdString(), chosen.toStdString());
    redraw();
    return true;
}

void NetworkViewer::rotate_quarter() {
    if (!editing())
        return;
    diagram_.rotate(90);
    redraw();
}

void NetworkViewer::mirror() {
    if (!editing())
        return;
    diagram_.mirror();
    redraw();
}

bool NetworkViewer::save_layout() {
    if (!diagram_.is_open())
        return false;
    JobStatus status = diagram_.save_layout();
    if (status.succeeded() && !diagram_.colours().empty())
        status = diagram_.save_colours(diagram_.colours_path());
    if (!status.succeeded()) {
        dialogs_.warn(this, tr("Notice"), from_local_path(status.message()));
        return false;
    }
    status_->setText(tr("Layout saved in %1").arg(from_local_path(diagram_.path())));
    return true;
}

bool NetworkViewer::grab(QPointF point) {
    grabbed_.reset();
    grabbed_text_.reset();
    if (!editing())
        return false;
    if (const auto text = index_.text_at(point.x(), point.y())) {
        grabbed_text_ = index_.texts[*text];
        return true;
    }
    const auto taxon = index_.taxon_at(point.x(), point.y(), 2 / view_->zoom());
    if (taxon)
        grabbed_ = diagram_.taxon_named(index_.taxa[*taxon].name);
    return grabbed_.has_value();
}

void NetworkViewer::drop(QPointF from, QPointF to) {
    if (grabbed_text_)
        diagram_.move_text(grabbed_text_->link, grabbed_text_->kind, to.x() - from.x(),
                           to.y() - from.y());
    else if (grabbed_)
        diagram_.move_taxon(*grabbed_, to.x() - from.x(), to.y() - from.y());
    else
        return;
    grabbed_.reset();
    grabbed_text_.reset();
    // The canvas is fitted to the network again: keep the zoom, as the user set it.
    const QTransform kept = view_->transform();
    redraw();
    view_->setTransform(kept);
}

void NetworkViewer::show_svg(const std::string& text) {
    auto renderer = std::make_unique<QSvgRenderer>(QByteArray::fromStdString(text));
    if (!renderer->isValid())
        return;
    view_->scene()->clear();
    renderer_ = std::move(renderer);
    text_ = text;
    index_ = draw::index_picture(text_);
    item_ = new QGraphicsSvgItem;
    item_->setSharedRenderer(renderer_.get());
    view_->scene()->addItem(item_);
    view_->scene()->setSceneRect(item_->boundingRect());
}

NetworkViewer::~NetworkViewer() = default;

bool NetworkViewer::open(const QString& path, const QString& groups_path) {
    std::string text;
    JobStatus status = read_text_file(to_local_path(path), text);
    auto renderer = std::make_unique<QSvgRenderer>(QByteArray::fromStdString(text));
    if (status.succeeded() && !renderer->isValid())
        status = JobStatus::malformed(to_local_path(path), "is not a picture Qt SVG can draw");
    if (!status.succeeded()) {
        dialogs_.warn(this, tr("Notice"), from_local_path(status.message()));
        return false;
    }
    path_ = path;
    show_svg(text);
    // The diagram beside the picture, when there is one, can be edited.
    const QFileInfo info(path);
    const QString fdi = info.dir().filePath(info.completeBaseName() + ".fdi");
    diagram_ = DiagramEdit{};
    edit_box_->setChecked(false);
    if (QFileInfo::exists(fdi) &&
        !diagram_.open(to_local_path(fdi), to_local_path(groups_path)).succeeded() &&
        !diagram_.open(to_local_path(fdi)).succeeded())  // without the groups, at least
        diagram_ = DiagramEdit{};
    panel_->setEnabled(diagram_.is_open());
    setWindowTitle(tr("Network: %1").arg(QFileInfo(path).fileName()));
    status_->setText(tr("%n taxa, %1 links. Wheel: zoom; drag: pan.", nullptr,
                        static_cast<int>(index_.taxa.size()))
                         .arg(index_.links));
    fit_to_window();
    return true;
}

void NetworkViewer::fit_to_window() {
    if (item_ == nullptr)
        return;
    view_->fitInView(item_, Qt::KeepAspectRatio);
    fitted_ = true;
}

// Before the window is shown its view has no size of its own yet: a fit made at open() is
// made again once the window has its size, and whenever it changes.
void NetworkViewer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (fitted_)
        fit_to_window();
}

void NetworkViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (fitted_)
        fit_to_window();
}

QString NetworkViewer::describe_taxon_at(QPointF point) const {
    const auto taxon = index_.taxon_at(point.x(), point.y(), 2 / view_->zoom());
    if (!taxon)
        return {};
    const draw::PictureTaxon& t = index_.taxa[*taxon];
    if (t.median)
        return tr("%1: median vector").arg(QString::fromStdString(t.name));
    QString text =
        tr("%1: %2 men").arg(QString::fromStdString(t.name), QString::fromStdString(t.frequency));
    if (!t.groups.empty())
        text += "; " + QString::fromStdString(t.groups);
    if (!t.haplogroups.empty())
        text += "; " + QString::fromStdString(t.haplogroups);
    return text;
}

QString NetworkViewer::status_text() const {
    return status_->text();
}

void NetworkViewer::show_hover(QPointF point) {
    const QString text = describe_taxon_at(point);
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    status_->setText(text);
    QToolTip::showText(QCursor::pos(), text, view_);
}

void NetworkViewer::save_as() {
    if (path_.isEmpty())
        return;
    const QString target =
        dialogs_.save_file(this, tr("Save picture as"), QFileInfo(path_).fileName(),
                           tr("SVG picture (*.svg);;PNG image (*.png);;PDF document (*.pdf)"));
    if (target.isEmpty())
        return;
    const QString suffix = QFileInfo(target).suffix().toLower();
    const std::string out = to_local_path(target);
    JobStatus status;
    if (suffix == "png" || suffix == "pdf") {
        status = suffix == "png" ? draw::write_png(text_, index_.width, index_.height, out)
                                 : draw::write_pdf(text_, index_.width, index_.height, out);
    } else if (editing()) {
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(text_.data(), static_cast<qint64>(text_.size())) !=
                static_cast<qint64>(text_.size()))
            status = JobStatus::cannot_write(out, "cannot be written");
    } else if (QFileInfo(target).absoluteFilePath() != QFileInfo(path_).absoluteFilePath()) {
        QFile::remove(target);  // the save dialog has asked before an existing file is replaced
        if (!QFile::copy(path_, target))
            status = JobStatus::cannot_write(out, "cannot be written");
    }
    if (!status.succeeded())
        dialogs_.warn(this, tr("Notice"), from_local_path(status.message()));
}

}  // namespace brenn

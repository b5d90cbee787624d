#include "network_viewer.h"

#include <QFile>
#include <QFileInfo>
#include <QGraphicsSvgItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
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
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(view_, 1);
    layout->addWidget(status_);
    resize(900, 700);
}

NetworkViewer::~NetworkViewer() = default;

bool NetworkViewer::open(const QString& path) {
    std::string text;
    JobStatus status = read_text_file(to_local_path(path), text);
    auto renderer = std::make_unique<QSvgRenderer>(QByteArray::fromStdString(text));
    if (status.succeeded() && !renderer->isValid())
        status = JobStatus::malformed(to_local_path(path), "is not a picture Qt SVG can draw");
    if (!status.succeeded()) {
        dialogs_.warn(this, tr("Notice"), from_local_path(status.message()));
        return false;
    }
    view_->scene()->clear();
    item_ = nullptr;
    renderer_ = std::move(renderer);
    index_ = draw::index_picture(text);
    path_ = path;
    item_ = new QGraphicsSvgItem;
    item_->setSharedRenderer(renderer_.get());
    view_->scene()->addItem(item_);
    view_->scene()->setSceneRect(item_->boundingRect());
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
        std::string text;
        status = read_text_file(to_local_path(path_), text);
        if (status.succeeded())
            status = suffix == "png" ? draw::write_png(text, index_.width, index_.height, out)
                                     : draw::write_pdf(text, index_.width, index_.height, out);
    } else if (QFileInfo(target).absoluteFilePath() != QFileInfo(path_).absoluteFilePath()) {
        QFile::remove(target);  // the save dialog has asked before an existing file is replaced
        if (!QFile::copy(path_, target))
            status = JobStatus::cannot_write(out, "cannot be written");
    }
    if (!status.succeeded())
        dialogs_.warn(this, tr("Notice"), from_local_path(status.message()));
}

}  // namespace brenn

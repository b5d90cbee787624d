// The picture window: opens a picture the engine drew, zooms with the wheel, fits, names the
// taxon under the mouse and saves the picture in the three formats.
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <map>

#include "../unit/support/demo_network.h"
#include "draw/layout.h"
#include "draw/picture_index.h"
#include "draw/sample_groups.h"
#include "draw/svg_picture.h"
#include "draw/taxon_hover.h"
#include "draw/taxon_pies.h"
#include "formats/fdi_diagram.h"
#include "formats/fdi_file.h"
#include "jobs/placement.h"
#include "mjn/network_files.h"
#include "network_viewer.h"
#include "scripted_dialogs.h"

class NetworkViewerTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void wheel_zooms_and_fit_shows_the_whole_picture();
    void names_the_taxon_under_the_mouse();
    void hover_names_groups_and_haplogroups_whatever_colours_the_pies();
    void opens_fitted_to_its_window();
    void saves_as_svg_png_and_pdf();
    void a_file_that_is_no_picture_gives_a_notice();
    void a_dragged_node_stays_where_it_was_left_after_saving();
    void a_colour_chosen_for_a_group_is_drawn_and_saved();

  private:
    QTemporaryDir dir_;
    QString svg_path_;
    brenn::draw::PictureIndex index_;
};

void NetworkViewerTest::initTestCase() {
    using namespace brenn::draw;
    const brenn::mjn::Network network = demo_network(30);
    SampleGroups groups;
    QVERIFY(parse_sample_groups(demo_groups(network), "g", groups).succeeded());
    Layout layout;
    QVERIFY(lay_out_network(network, layout).succeeded());
    const TaxonPies pies = compose_pies(network, &groups);
    const SvgPicture picture = draw_svg({.network = &network, .layout = &layout, .pies = &pies});
    svg_path_ = dir_.filePath("demo.svg");
    QFile file(svg_path_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(picture.svg.data(), static_cast<qint64>(picture.svg.size()));
    file.close();
    index_ = index_picture(picture.svg);
}

void NetworkViewerTest::wheel_zooms_and_fit_shows_the_whole_picture() {
    ScriptedDialogs dialogs;
    brenn::NetworkViewer viewer(dialogs);
    viewer.resize(500, 400);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(viewer.open(svg_path_));
    viewer.fit_to_window();
    const double fitted = viewer.view()->zoom();
    QVERIFY(fitted > 0);
    // The whole canvas is in view after fitting.
    const QRectF visible =
        viewer.view()->mapToScene(viewer.view()->viewport()->rect()).boundingRect();
    QVERIFY(visible.adjusted(-1, -1, 1, 1).contains(QRectF(0, 0, index_.width, index_.height)));

    const QPoint middle = viewer.view()->viewport()->rect().center();
    QWheelEvent notch(middle, viewer.view()->viewport()->mapToGlobal(middle), QPoint(),
                      QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewer.view()->viewport(), &notch);
    QVERIFY(viewer.view()->zoom() > fitted * 1.3);
    viewer.fit_to_window();
    QCOMPARE(viewer.view()->zoom(), fitted);
    QVERIFY(dialogs.calls.isEmpty());
}

void NetworkViewerTest::names_the_taxon_under_the_mouse() {
    ScriptedDialogs dialogs;
    brenn::NetworkViewer viewer(dialogs);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(viewer.open(svg_path_));
    // The biggest circle, so that the mouse lands on it at any zoom.
    const brenn::draw::PictureTaxon* big = &index_.taxa[0];
    for (const auto& t : index_.taxa)
        if (t.r > big->r)
            big = &t;
    const QString expected = QString::fromStdString(big->name) + ": " +
                             QString::fromStdString(big->frequency) + " men; " +
                             QString::fromStdString(big->groups);
    QCOMPARE(viewer.describe_taxon_at({big->x, big->y}), expected);
    QCOMPARE(viewer.describe_taxon_at({-100, -100}), QString());

    viewer.view()->zoom_by(3);
    viewer.view()->centerOn(big->x, big->y);
    const QPoint at = viewer.view()->mapFromScene(QPointF(big->x, big->y));
    QTest::mouseMove(viewer.view()->viewport(), at);
    QTRY_COMPARE(viewer.status_text(), expected);
}

// The pies go by haplogroup, yet the mouse over a circle names the men's groups from the
// groups file and their called haplogroups by short name, as the build writes them.
void NetworkViewerTest::hover_names_groups_and_haplogroups_whatever_colours_the_pies() {
    using namespace brenn::draw;
    const brenn::mjn::Network network = demo_network(30);
    SampleGroups groups;
    QVERIFY(parse_sample_groups(demo_groups(network), "g", groups).succeeded());
    // Every third man E-M2, every other one R-P312 (three of them uncalled).
    std::map<std::string, std::string> call_of;
    SampleGroups majors{{}, {}, "Haplogroups", "unassigned"};
    std::size_t i = 0;
    for (const auto& taxon : network.taxa)
        for (const auto& sample : taxon.samples) {
            if (++i <= 3)
                continue;
            call_of[sample] = i % 3 == 0 ? "E-M2" : "R-P312";
            majors.group_of[sample] = call_of[sample].substr(0, 1);
        }
    Layout layout;
    QVERIFY(lay_out_network(network, layout).succeeded());
    const TaxonPies pies = compose_pies(network, &majors);
    const TaxonPies group_pies = compose_pies(network, &groups);
    const std::vector<std::string> haplogroups = describe_taxon_haplogroups(network, call_of);
    const SvgPicture picture = draw_svg({.network = &network,
                                         .layout = &layout,
                                         .pies = &pies,
                                         .group_pies = &group_pies,
                                         .taxon_haplogroups = &haplogroups});
    const QString path = dir_.filePath("by_haplogroup.svg");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(picture.svg.data(), static_cast<qint64>(picture.svg.size()));
    file.close();

    ScriptedDialogs dialogs;
    brenn::NetworkViewer viewer(dialogs);
    QVERIFY(viewer.open(path));
    const PictureIndex index = index_picture(picture.svg);
    const PictureTaxon* big = &index.taxa[0];
    for (const auto& t : index.taxa)
        if (t.r > big->r)
            big = &t;
    const std::size_t taxon = static_cast<std::size_t>(big - index.taxa.data());
    std::size_t e = 0, r = 0;
    for (const auto& sample : network.taxa[taxon].samples) {
        e += call_of.count(sample) && call_of.at(sample) == "E-M2";
        r += call_of.count(sample) && call_of.at(sample) == "R-P312";
    }
    QVERIFY(e > 0 && r > e);
    const QString expected = QString::fromStdString(big->name) + ": " +
                             QString::fromStdString(big->frequency) + " men; " +
                             QString::fromStdString(describe_pie(group_pies, taxon)) +
                             QString("; R-P312 ×%1, E-M2 ×%2").arg(r).arg(e);
    QCOMPARE(viewer.describe_taxon_at({big->x, big->y}), expected);
}

// Opened before it is shown, as after a build: the whole picture is in view once the window
// has its size, and it fills the view in one direction.
void NetworkViewerTest::opens_fitted_to_its_window() {
    ScriptedDialogs dialogs;
    brenn::NetworkViewer viewer(dialogs);
    QVERIFY(viewer.open(svg_path_));
    viewer.resize(640, 480);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    const auto visible = [&] {
        return viewer.view()->mapToScene(viewer.view()->viewport()->rect()).boundingRect();
    };
    const QRectF canvas(0, 0, index_.width, index_.height);
    QVERIFY(visible().adjusted(-1, -1, 1, 1).contains(canvas));
    QVERIFY(visible().width() < canvas.width() * 1.05 ||
            visible().height() < canvas.height() * 1.05);
    // A bigger window keeps the picture fitted; once the user has zoomed, it stays as zoomed.
    viewer.resize(900, 700);
    QTRY_VERIFY(visible().width() < canvas.width() * 1.05 ||
                visible().height() < canvas.height() * 1.05);
    viewer.view()->zoom_by(2);
    const double zoomed = viewer.view()->zoom();
    viewer.resize(700, 500);
    QTest::qWait(0);
    QCOMPARE(viewer.view()->zoom(), zoomed);
}

void NetworkViewerTest::saves_as_svg_png_and_pdf() {
    ScriptedDialogs dialogs;
    brenn::NetworkViewer viewer(dialogs);
    QVERIFY(viewer.open(svg_path_));
    const QStringList names{"copy.svg", "copy.png", "copy.pdf"};
    const QList<QByteArray> starts{"<?xml", "\x89PNG", "%PDF-"};
    for (int i = 0; i < names.size(); ++i) {
        dialogs.file_answers = {dir_.filePath(names[i])};
        viewer.save_as();
        QFile saved(dir_.filePath(names[i]));
        QVERIFY2(saved.open(QIODevice::ReadOnly), qPrintable(names[i]));
        QVERIFY(saved.readAll().startsWith(starts[i]));
    }
    QVERIFY(dialogs.warnings().isEmpty());
    dialogs.file_answers = {"/nonexistent/folder/copy.png"};
    viewer.save_as();
    QCOMPARE(dialogs.warnings().size(), 1);
    QVERIFY(dialogs.warnings()[0].detail.contains("/nonexistent/folder/copy.png"));
}

void NetworkViewerTest::a_file_that_is_no_picture_gives_a_notice() {
    ScriptedDialogs dialogs;
    brenn::NetworkViewer viewer(dialogs);
    QVERIFY(!viewer.open(dir_.filePath("missing.svg")));
    QFile junk(dir_.filePath("junk.svg"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a picture");
    junk.close();
    QVERIFY(!viewer.open(junk.fileName()));
    QCOMPARE(dialogs.warnings().size(), 2);
    QVERIFY(dialogs.warnings()[0].detail.contains("missing.svg"));
    QVERIFY(dialogs.warnings()[1].detail.contains("junk.svg"));
}

// The picture and its diagram file side by side, as build-network writes them: with "Edit
// layout" a circle dragged by 40 pixels moves its taxon, "Save layout" writes the FDI, and
// the FDI opened again has the taxon where it was left, every other taxon where it was, and
// the same link lines for the NETWORK job.
void NetworkViewerTest::a_dragged_node_stays_where_it_was_left_after_saving() {
    using namespace brenn;
    const mjn::Network network = demo_network(12);
    draw::Layout layout;
    QVERIFY(draw::lay_out_network(network, layout).succeeded());
    const std::string fdi = mjn::fdi_text(network, mjn::diagram_points(layout), {40, 30});
    const draw::TaxonPies pies = draw::compose_pies(network, nullptr);
    const draw::SvgPicture picture =
        draw::draw_svg({.network = &network, .layout = &layout, .pies = &pies});
    const QString svg_path = dir_.filePath("edit.svg");
    const QString fdi_path = dir_.filePath("edit.fdi");
    for (const auto& [path, text] : {std::pair{svg_path, picture.svg}, std::pair{fdi_path, fdi}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

    ScriptedDialogs dialogs;
    NetworkViewer viewer(dialogs);
    viewer.resize(900, 700);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(viewer.open(svg_path));
    QVERIFY(viewer.can_edit());
    viewer.set_editing(true);
    QVERIFY(viewer.editing());
    const draw::PictureTaxon taxon = viewer.index().taxa[0];
    const auto moved = viewer.diagram().taxon_named(taxon.name);
    QVERIFY(moved.has_value());
    const FdiTaxon before = viewer.diagram().diagram().taxa[*moved];
    const double scale = viewer.diagram().scale();
    const double zoom = viewer.view()->zoom();

    QWidget* port = viewer.view()->viewport();
    const QPoint from = viewer.view()->mapFromScene(QPointF(taxon.x, taxon.y));
    const QPoint to = from + QPoint(40, 0);
    QTest::mousePress(port, Qt::LeftButton, {}, from);
    QTest::mouseMove(port, to);
    QTest::mouseRelease(port, Qt::LeftButton, {}, to);
    QVERIFY(viewer.diagram().changed());
    QVERIFY(viewer.save_layout());
    QVERIFY(dialogs.warnings().isEmpty());

    DiagramEdit again;
    QVERIFY(again.open(fdi_path.toStdString()).succeeded());
    const FdiTaxon after = again.diagram().taxa[*moved];
    const double expected = 40 / zoom / scale;
    QVERIFY2(std::abs((after.x - before.x) - expected) <= 1.5,
             qPrintable(QString("moved %1, expected %2").arg(after.x - before.x).arg(expected)));
    QCOMPARE(after.y, before.y);
    for (std::size_t t = 0; t < again.diagram().taxa.size(); ++t)
        if (t != *moved)
            QCOMPARE(again.diagram().taxa[t].x, viewer.diagram().diagram().taxa[t].x);
    QFile saved(fdi_path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const std::string text = saved.readAll().toStdString();
    QCOMPARE(parse_fdi_text(text).size(), parse_fdi_text(fdi).size());
}

// With the build's groups file the edited diagram keeps its pies by group; a legend entry
// given a colour is drawn in it, and "Save layout" writes the colour table beside the FDI.
void NetworkViewerTest::a_colour_chosen_for_a_group_is_drawn_and_saved() {
    using namespace brenn;
    const mjn::Network network = demo_network(12);
    draw::Layout layout;
    QVERIFY(draw::lay_out_network(network, layout).succeeded());
    draw::SampleGroups groups;
    QVERIFY(draw::parse_sample_groups(demo_groups(network), "g", groups).succeeded());
    const draw::TaxonPies pies = draw::compose_pies(network, &groups);
    const draw::SvgPicture picture =
        draw::draw_svg({.network = &network, .layout = &layout, .pies = &pies});
    const std::map<std::string, std::string> files = {
        {"hue.svg", picture.svg},
        {"hue.fdi", mjn::fdi_text(network, mjn::diagram_points(layout), {40, 30})},
        {"hue_haplotypes.tsv", mjn::haplotype_table_text(network, nullptr)},
        {"groups.txt", demo_groups(network)}};
    for (const auto& [name, text] : files) {
        QFile file(dir_.filePath(QString::fromStdString(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    ScriptedDialogs dialogs;
    dialogs.colour_answers = {"#123456"};
    NetworkViewer viewer(dialogs);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(viewer.open(dir_.filePath("hue.svg"), dir_.filePath("groups.txt")));
    viewer.set_editing(true);
    QCOMPARE(viewer.diagram().legend(), pies.groups);
    const QString entry = QString::fromStdString(pies.groups[0]);
    QVERIFY(viewer.choose_colour(entry));
    QVERIFY(viewer.save_layout());
    QFile table(dir_.filePath("hue_colours.txt"));
    QVERIFY(table.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(table.readAll()), entry + " #123456\n");
    QVERIFY(!viewer.choose_colour(entry));  // no answer left: cancelled
}

QTEST_MAIN(NetworkViewerTest)
#include "network_viewer_test.moc"

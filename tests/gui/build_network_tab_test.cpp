// The "Build Network" page: the RDF file comes through Browse, Submit builds the network with
// the real engine on a worker thread and shows the summary, "Fill NETWORK panel" puts the
// diagram (and, with filtering chosen, the statistics file and the RDF) into the NETWORK
// panel; a malformed RDF gives a notice naming file and line. The picture opens in its own
// window after a build, and "Show picture…" opens any picture.

#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

#include "build_network_tab.h"
#include "network_viewer.h"
#include "window_fixture.h"

namespace {

const QByteArray kRdf =
    "  ;1.0\nc1;c2;c3;c4;c5;c6;\n10;10;10;10;10;10;\n"
    ">S1;1;;;;;;;\n110000\n>S2;1;;;;;;;\n001100\n>S3;1;;;;;;;\n000011\n>S4;1;;;;;;;\n110000\n";

}  // namespace

class BuildNetworkTabTest : public QObject {
    Q_OBJECT

  private slots:
    void builds_and_fills_the_network_panel() {
        WindowFixture f;
        const QString rdf = f.write("star.rdf", kRdf);
        f.dialogs().file_answers << rdf << f.path("net");
        f.click("build_pushButton_browse_RDF_file");
        f.click("build_pushButton_browse_output_folder");
        QCOMPARE(f.edit("build_lineEdit_RDF_file_path")->text(), rdf);
        QVERIFY(!f.button("build_pushButton_fill_network_panel")->isEnabled());
        f.click("build_pushButton_submit");

        const QString summary = f.w<QPlainTextEdit>("build_plainTextEdit_summary")->toPlainText();
        QVERIFY2(summary.contains("3 haplotypes, 1 median vectors, 3 links"), qPrintable(summary));
        QVERIFY(QFile::exists(f.path("net/star.fdi")));
        QVERIFY(QFile::exists(f.path("net/star.sta")));

        f.w<QCheckBox>("checkBox_fliterRecurrentMutation")->setChecked(true);
        f.click("build_pushButton_fill_network_panel");
        QCOMPARE(f.edit("lineEdit_FDI_file_path")->text(), f.path("net/star.fdi"));
        QCOMPARE(f.edit("lineEdit_STA_file_path")->text(), f.path("net/star.sta"));
        QCOMPARE(f.edit("lineEdit_RDF_file_path")->text(), rdf);
        QCOMPARE(f.w<QTabWidget>("tabWidget")->currentIndex(), 0);
    }

    void shows_the_picture_after_a_build_and_on_request() {
        WindowFixture f;
        const QString rdf = f.write("star.rdf", kRdf);
        f.dialogs().file_answers << rdf << f.path("net");
        f.click("build_pushButton_browse_RDF_file");
        f.click("build_pushButton_browse_output_folder");
        f.click("build_pushButton_submit");
        QVERIFY(QFile::exists(f.path("net/star.svg")));
        QVERIFY(QFile::exists(f.path("net/star.png")));
        auto* tab = f.w<brenn::BuildNetworkTab>("BuildNetwork");
        brenn::NetworkViewer* viewer = tab->viewer();
        QVERIFY(viewer != nullptr);
        QVERIFY(viewer->isVisible());
        QVERIFY(viewer->isWindow());
        QVERIFY2(viewer->status_text().startsWith("4 taxa, 3 links"),
                 qPrintable(viewer->status_text()));

        viewer->close();
        f.dialogs().file_answers << f.path("net/star.svg");
        f.click("build_pushButton_show_picture");
        QVERIFY(viewer->isVisible());
        QCOMPARE(f.dialogs().of_kind(DialogCall::OpenFile).last().detail,
                 QString("Network picture (*.svg)"));
        QVERIFY(f.dialogs().warnings().isEmpty());
    }

    void malformed_rdf_gives_a_notice() {
        WindowFixture f;
        const QString rdf = f.write("bad.rdf", "  ;1.0\nc1;c2;\n10;10;\n>S1;1;;;;;;;\nAAA\n");
        f.dialogs().file_answers << rdf << f.path("net");
        f.click("build_pushButton_browse_RDF_file");
        f.click("build_pushButton_browse_output_folder");
        f.click("build_pushButton_submit");
        QCOMPARE(f.dialogs().calls.size(), 3);
        QVERIFY(f.dialogs().calls.last().detail.contains(rdf + ":5: sequence of 'S1' has 3"));
        QVERIFY(!QFile::exists(f.path("net")));
        QVERIFY(!f.button("build_pushButton_fill_network_panel")->isEnabled());
    }
};

QTEST_MAIN(BuildNetworkTabTest)
#include "build_network_tab_test.moc"

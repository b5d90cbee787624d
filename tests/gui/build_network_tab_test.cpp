// The "Build Network" page: the RDF file comes through Browse, Submit builds the network with
// the real engine on a worker thread and shows the summary, "Fill NETWORK panel" puts the
// diagram (and, with filtering chosen, the statistics file and the RDF) into the NETWORK
// panel; a malformed RDF gives a notice naming file and line. The picture opens in its own
// window after a build, and "Show picture…" opens any picture.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

#include "build_network_tab.h"
#include "network_viewer.h"
#include "run_summary.h"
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

        // Filled with filtering off, checking the box later opens no file dialog.
        f.dialogs().forget();
        f.click("build_pushButton_fill_network_panel");
        QCOMPARE(f.edit("lineEdit_FDI_file_path")->text(), f.path("net/star.fdi"));
        QCOMPARE(f.edit("lineEdit_STA_file_path")->text(), f.path("net/star.sta"));
        QCOMPARE(f.edit("lineEdit_RDF_file_path")->text(), rdf);
        QCOMPARE(f.w<QTabWidget>("tabWidget")->currentIndex(), 0);
        f.click("checkBox_fliterRecurrentMutation");
        QVERIFY(f.w<QCheckBox>("checkBox_fliterRecurrentMutation")->isChecked());
        QVERIFY(f.edit("lineEdit_STA_file_path")->isEnabled());
        QCOMPARE(f.edit("lineEdit_STA_file_path")->text(), f.path("net/star.sta"));
        QVERIFY(f.dialogs().calls.isEmpty());
    }

    // The output folder goes beside each RDF file chosen, until the user types one.
    void output_folder_follows_the_rdf_unless_typed() {
        WindowFixture f;
        f.dialogs().file_answers << f.write("a/x.rdf", kRdf) << f.write("b/y.rdf", kRdf);
        f.click("build_pushButton_browse_RDF_file");
        QCOMPARE(f.edit("build_lineEdit_output_folder")->text(), f.path("a/network"));
        f.click("build_pushButton_browse_RDF_file");
        QCOMPARE(f.edit("build_lineEdit_output_folder")->text(), f.path("b/network"));
        f.type("build_lineEdit_output_folder", f.path("mine"));
        f.dialogs().file_answers << f.path("a/x.rdf");
        f.click("build_pushButton_browse_RDF_file");
        QCOMPARE(f.edit("build_lineEdit_output_folder")->text(), f.path("mine"));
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

    // Cancel in the progress strip stops the build; the summary says so, and no file is left.
    // Cancel is clicked while the job is held after writing its first file: even then none is
    // put in place.
    void cancel_stops_the_build() {
        WindowFixture f;
        // A binary tree of 63 haplotypes, one mutation on each branch.
        const int n = 63;
        QByteArray rdf = "  ;1.0\n";
        for (int k = 1; k < n; ++k)
            rdf += "c" + QByteArray::number(k) + ";";
        rdf += "\n" + QByteArray("10;").repeated(n - 1) + "\n";
        for (int v = 0; v < n; ++v) {
            QByteArray seq(n - 1, 'A');
            for (int u = v; u > 0; u = (u - 1) / 2)
                seq[u - 1] = 'G';
            rdf += ">S" + QByteArray::number(v) + ";1;;;;;;;\n" + seq + "\n";
        }
        const QString path = f.write("tree.rdf", rdf);
        f.dialogs().file_answers << path << f.path("net");
        f.click("build_pushButton_browse_RDF_file");
        f.click("build_pushButton_browse_output_folder");
        auto* strip = f.w<QWidget>("job_progress_strip");
        bool clicked = false;
        f.hold_jobs([&](const brenn::JobProgress& at) {
            if (clicked || at.step != "Writing the files" || at.done == 0)
                return;
            clicked = true;
            QVERIFY(strip->isVisible());
            f.click("job_pushButton_cancel");
        });
        f.click("build_pushButton_submit");
        QVERIFY(clicked);

        QVERIFY(!strip->isVisible());
        QCOMPARE(f.dialogs().summaries.size(), 1);
        const brenn::RunSummary& summary = f.dialogs().summaries[0];
        QCOMPARE(summary.title, QString("Build Network Run Cancelled"));
        QCOMPARE(summary.outcome,
                 QString("The Build Network job was cancelled: nothing was written."));
        QVERIFY(summary.counts.isEmpty());
        // Stopped while it wrote its files: none is left, nor the folder it made for them.
        QVERIFY(!QFileInfo::exists(f.path("net")));
        QVERIFY(summary.files.isEmpty());
        QVERIFY(f.dialogs().warnings().isEmpty());  // a stop is no failure
        QVERIFY(f.w<QPlainTextEdit>("build_plainTextEdit_summary")
                    ->toPlainText()
                    .startsWith("cancelled: "));
        QVERIFY(!f.button("build_pushButton_fill_network_panel")->isEnabled());
    }

    // The page's options reach the build: the groups file and the haplogroup calls colour the
    // picture (the choice between them counts when both are given), the run log with the ISOGG
    // table names the links; one of those two alone is refused with a notice.
    void options_reach_the_build_data() {
        QTest::addColumn<QStringList>("fields");  // line edits to fill, by name
        QTest::addColumn<int>("colour_by");       // index in the "Colour by" box
        QTest::addColumn<QString>("expected");    // in the summary; empty: a notice instead
        const QString groups = "build_lineEdit_groups_file_path";
        const QString calls = "build_lineEdit_haplogroup_calls_file_path";
        const QString run_log = "build_lineEdit_run_log_file_path";
        const QString isogg = "build_lineEdit_ISOGG_file_path";
        QTest::newRow("groups") << QStringList{groups} << 0
                                << "Picture: Groups 2 in the legend, 0 men without one";
        QTest::newRow("calls") << QStringList{calls} << 0
                               << "Picture: Haplogroups 2 in the legend, 1 men without one";
        QTest::newRow("both, by group") << QStringList{groups, calls} << 0 << "Picture: Groups";
        QTest::newRow("both, by haplogroup")
            << QStringList{groups, calls} << 1 << "Picture: Haplogroups";
        QTest::newRow("labels") << QStringList{run_log, isogg} << 0
                                << "links named by ISOGG haplogroup";
        QTest::newRow("run log alone") << QStringList{run_log} << 0 << QString();
    }
    void options_reach_the_build() {
        QFETCH(QStringList, fields);
        QFETCH(int, colour_by);
        QFETCH(QString, expected);
        WindowFixture f;
        const QMap<QString, QString> files = {
            {"build_lineEdit_groups_file_path",
             f.write("groups.txt", "S1 YRI\nS2 CEU\nS3 CEU\nS4 YRI\n")},
            {"build_lineEdit_haplogroup_calls_file_path",
             f.write("y_haplogroups.txt",
                     "sample\thaplogroup\nS1\tR1b1\nS2\tE1b\nS3\tunassigned\nS4\tR1b1\n")},
            {"build_lineEdit_run_log_file_path",
             f.write("Brenn.log",
                     "c1;c2;c3;c4;c5;c6;\nrs1;rs2;rs3;rs4;rs5;rs6;\n"
                     "100;200;300;400;500;600;\n")},
            {"build_lineEdit_ISOGG_file_path", f.write("isogg.txt", "M1;100;R1b\nM2;300;E1b\n")}};
        f.dialogs().file_answers << f.write("star.rdf", kRdf) << f.path("net");
        f.click("build_pushButton_browse_RDF_file");
        f.click("build_pushButton_browse_output_folder");
        auto* box = f.w<QComboBox>("build_comboBox_colour_by");
        for (const QString& name : fields) {
            // Through the row's Browse button, as a user chooses the file.
            f.dialogs().file_answers << files[name];
            const QByteArray button =
                name.toLatin1().replace("lineEdit", "pushButton_browse").replace("_path", "");
            f.click(button.constData());
            QCOMPARE(f.edit(name.toLatin1().constData())->text(), files[name]);
        }
        QCOMPARE(box->isEnabled(), fields.size() == 2 && fields[0].contains("groups"));
        box->setCurrentIndex(colour_by);
        f.click("build_pushButton_submit");

        const QString summary = f.w<QPlainTextEdit>("build_plainTextEdit_summary")->toPlainText();
        if (expected.isEmpty()) {
            QCOMPARE(f.dialogs().warnings().size(), 1);
            QVERIFY(f.dialogs().summaries.isEmpty());
            QVERIFY(!QFile::exists(f.path("net")));
            return;
        }
        QVERIFY2(summary.contains(expected), qPrintable(summary));
        QVERIFY(f.dialogs().warnings().isEmpty());
    }

    // One network per clade: a folder per major haplogroup, the contact sheet in the viewer,
    // the clades in the summary; no NETWORK panel to fill from several networks. A rate
    // without a length, or a level without calls, is refused with a notice.
    void one_network_per_clade() {
        WindowFixture f;
        f.dialogs().file_answers << f.write("star.rdf", kRdf) << f.path("net");
        f.click("build_pushButton_browse_RDF_file");
        f.click("build_pushButton_browse_output_folder");
        f.edit("build_lineEdit_per_clade")->setText("major");
        f.click("build_pushButton_submit");
        QCOMPARE(f.dialogs().warnings().size(), 1);  // no calls
        QVERIFY(!QFile::exists(f.path("net")));

        f.edit("build_lineEdit_haplogroup_calls_file_path")
            ->setText(f.write("y_haplogroups.txt",
                              "sample\thaplogroup\nS1\tR1b1\nS2\tE1b\n"
                              "S3\tE1b1\nS4\tR1b1\n"));
        f.edit("build_lineEdit_mutation_rate")->setText("0.82e-9");
        f.click("build_pushButton_submit");
        QCOMPARE(f.dialogs().warnings().size(), 2);  // a rate without a length
        QVERIFY(!QFile::exists(f.path("net")));

        f.edit("build_lineEdit_mutation_rate")->clear();
        f.click("build_pushButton_submit");
        const QString summary = f.w<QPlainTextEdit>("build_plainTextEdit_summary")->toPlainText();
        QVERIFY2(summary.contains("Networks per clade: 2"), qPrintable(summary));
        QVERIFY2(summary.contains("Clades: 2"), qPrintable(summary));
        for (const char* file : {"net/E/star.fdi", "net/R/star.fdi", "net/clades.svg",
                                 "net/clades.png", "net/star_clades.tsv"})
            QVERIFY2(QFile::exists(f.path(file)), file);
        QVERIFY(!f.button("build_pushButton_fill_network_panel")->isEnabled());
        brenn::NetworkViewer* viewer = f.w<brenn::BuildNetworkTab>("BuildNetwork")->viewer();
        QVERIFY(viewer != nullptr && viewer->isVisible());
        QCOMPARE(f.dialogs().summaries.last().counts.first(), QString("Networks per clade: 2"));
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

// The "Statistics" page: the inputs come through Browse, Submit runs the real statistics job
// on a worker thread, then the summary, the table view of every table, the figures and "Open
// output folder"; a job that refuses its input shows why and writes nothing.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTableWidget>
#include <QtTest>

#include "window_fixture.h"

namespace {

const QByteArray kRdf =
    "  ;1.0\nc1;c2;c3;c4;\n10;10;10;10;\n"
    ">S1;1;;;;;;;\nAAGG\n>S2;1;;;;;;;\nAAGA\n>S3;1;;;;;;;\nGAGG\n>S4;1;;;;;;;\nGGAA\n"
    ">S5;1;;;;;;;\nGGAA\n>S6;1;;;;;;;\nGGAG\n>S7;1;;;;;;;\nGAAA\n";
const QByteArray kGroups = "S1 P1 G1\nS2 P1 G1\nS3 P2 G1\nS7 P2 G1\nS4 P3 G2\nS5 P3 G2\nS6 P3 G2\n";
const QByteArray kCalls =
    "sample\thaplogroup\nS1\tR1b1\nS2\tR1a\nS3\tI1\nS4\tE1b1a\nS5\tE1b1a\nS6\tE1b1b\nS7\tI2\n";

}  // namespace

class StatisticsTabTest : public QObject {
    Q_OBJECT

  private slots:
    void runs_and_shows_the_tables_and_figures() {
        WindowFixture f;
        const QString rdf = f.write("men.rdf", kRdf);
        const QString groups = f.write("groups.txt", kGroups);
        const QString calls = f.write("men_haplogroups.txt", kCalls);
        f.dialogs().file_answers << rdf << groups << calls << f.path("st");
        f.click("stats_pushButton_browse_RDF_file");
        f.click("stats_pushButton_browse_groups_file");
        f.click("stats_pushButton_browse_haplogroup_calls_file");
        f.click("stats_pushButton_browse_output_folder");
        f.edit("stats_lineEdit_permutations")->setText("99");
        QVERIFY(!f.button("stats_pushButton_open_output_folder")->isEnabled());
        f.click("stats_pushButton_submit");

        const QString summary = f.w<QPlainTextEdit>("stats_plainTextEdit_summary")->toPlainText();
        QVERIFY2(summary.contains("Populations: 3 in 2 supergroups"), qPrintable(summary));
        QVERIFY2(summary.contains("AMOVA (groups): Phi_CT"), qPrintable(summary));
        QVERIFY(QFile::exists(f.path("st/amova.tsv")));
        QVERIFY(QFile::exists(f.path("st/statistics.xml")));

        // Every table by name; the frequencies as the job counted them.
        auto* choice = f.w<QComboBox>("stats_comboBox_table");
        QCOMPARE(choice->count(), 7);
        QCOMPARE(choice->itemText(0), QString("frequencies"));
        choice->setCurrentIndex(0);
        auto* table = f.w<QTableWidget>("stats_tableWidget_table");
        QCOMPARE(table->horizontalHeaderItem(3)->text(), QString("I"));
        QCOMPARE(table->rowCount(), 6);  // three populations, two supergroups, all
        QCOMPARE(table->item(5, 2)->text(), QString("7"));
        choice->setCurrentIndex(choice->findText("amova"));
        QCOMPARE(table->item(0, 1)->text(), QString("Among populations"));

        QVERIFY(f.w<QSvgWidget>("stats_svg_frequencies")->renderer()->isValid());
        QVERIFY(f.w<QSvgWidget>("stats_svg_scaling")->renderer()->isValid());
        QVERIFY(f.button("stats_pushButton_open_output_folder")->isEnabled());
        f.click("stats_pushButton_open_output_folder");
        QCOMPARE(f.dialogs().of_kind(DialogCall::OpenFolder).size(), 1);
        QCOMPARE(f.dialogs().of_kind(DialogCall::OpenFolder).first().detail, f.path("st"));
    }

    void a_refused_input_is_explained() {
        WindowFixture f;
        const QString rdf = f.write("men.rdf", kRdf);
        const QString groups = f.write("groups.txt", "S1 P1\nS2 P1\nS3 P1\n");
        f.dialogs().file_answers << rdf << groups << f.path("st");
        f.click("stats_pushButton_browse_RDF_file");
        f.click("stats_pushButton_browse_groups_file");
        f.click("stats_pushButton_browse_output_folder");
        f.click("stats_pushButton_submit");
        const QString summary = f.w<QPlainTextEdit>("stats_plainTextEdit_summary")->toPlainText();
        QVERIFY2(summary.contains("groups.txt: an AMOVA needs two populations"),
                 qPrintable(summary));
        QVERIFY(!QDir(f.path("st")).exists());
        QVERIFY(!f.button("stats_pushButton_open_output_folder")->isEnabled());
    }
};

QTEST_MAIN(StatisticsTabTest)
#include "statistics_tab_test.moc"

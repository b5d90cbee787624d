// The road from genotypes to workbook across sessions, folders and data sets, walked in the
// window as a user would with the real engine: a PLINK run, a network built on the Build
// Network page, and the NETWORK job annotating that network later. Each row is one scenario;
// the workbook is checked against the command line run with the run log the network belongs
// to, so a run that read another data set's run log cannot pass.
#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QTest>

#include "window_fixture.h"

namespace {

// Three men, five SNPs (the window end-to-end test's data); data set B is the same calls
// under other SNP names, so the network program's short names of one are unknown to the other.
const QByteArray kPed =
    "FAM M1 0 0 1 -9 A A C C 1 1 G G I I\n"
    "FAM M2 0 0 1 -9 G G C C 2 2 G G D D\n"
    "FAM M3 0 0 1 -9 A A T T 0 0 G G I I\n";
const QByteArray kMapA =
    "Y rs100 0 1000\nY rs200 0 2000\nY rs300 0 3000\nY rs400 0 4000\nY rs500 0 5000\n";
const QByteArray kMapB =
    "Y bb100 0 1000\nY bb200 0 2000\nY bb300 0 3000\nY bb400 0 4000\nY bb500 0 5000\n";
const QByteArray kIsogg = "M9;1000;K\nL1234;5000;R1b\nP1;2000;P\n";

int run_cli(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(BRENN_CLI), args);
    if (!p.waitForFinished(120000))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace

class WindowRoadTest : public QObject {
    Q_OBJECT

  private slots:
    void run_log_of_the_network_data();
    void run_log_of_the_network();
    void a_run_log_of_another_rdf_is_replaced_only_when_the_user_agrees();

  private:
    // A PLINK run from the panel on `folder`/geno.ped, its RDF file going beside it.
    static void plink_run(WindowFixture& f, const QString& folder);
};

void WindowRoadTest::plink_run(WindowFixture& f, const QString& folder) {
    f.dialogs().file_answers << f.path(folder + "/geno.ped") << f.path(folder + "/geno.rdf");
    f.click("pushButton_browse_PED_file");
    f.click("plink_pushButton_submit");
    QVERIFY(QFile::exists(f.path(folder + "/Brenn.log")));
}

void WindowRoadTest::run_log_of_the_network_data() {
    QTest::addColumn<bool>("other_plink_run");  // a PLINK run on data set B in session two
    QTest::addColumn<bool>("filter");           // session two filters with B's RDF file
    QTest::newRow("a new session from another folder annotates the earlier network")
        << false << false;
    QTest::newRow("a PLINK run on another data set in between changes nothing") << true << false;
    QTest::newRow("filter mode with the STA of one data set and the RDF of another warns")
        << true << true;
}

void WindowRoadTest::run_log_of_the_network() {
    QFETCH(bool, other_plink_run);
    QFETCH(bool, filter);
    WindowFixture f;
    f.write("A/geno.ped", kPed);
    f.write("A/geno.map", kMapA);
    f.write("B/geno.ped", kPed);
    f.write("B/geno.map", kMapB);

    // Session one: PLINK on data set A, then its network on the Build Network page, whose
    // RDF, output folder, run log and ISOGG rows fill themselves.
    f.choose_isogg(f.write("isogg.txt", kIsogg));
    plink_run(f, "A");
    QCOMPARE(f.edit("build_lineEdit_RDF_file_path")->text(), f.path("A/geno.rdf"));
    QCOMPARE(f.edit("build_lineEdit_output_folder")->text(), f.path("A/network"));
    QCOMPARE(f.edit("build_lineEdit_run_log_file_path")->text(), f.path("A/Brenn.log"));
    QCOMPARE(f.edit("build_lineEdit_ISOGG_file_path")->text(), f.path("isogg.txt"));
    f.click("build_pushButton_submit");
    QVERIFY(QFile::exists(f.path("A/network/geno.fdi")));

    // Session two, started from a folder without any run log; the ISOGG row is remembered.
    f.new_session(f.path("elsewhere"));
    QCOMPARE(f.edit("lineEdit_ISOGG_file_path")->text(), f.path("isogg.txt"));
    if (other_plink_run)
        plink_run(f, "B");
    // Before any file is chosen the row holds the last PLINK run's run log; the FDI file
    // chosen next takes it to the run log of its own data set.
    QCOMPARE(f.edit("lineEdit_RunLog_file_path")->text(),
             f.path(other_plink_run ? "B/Brenn.log" : "A/Brenn.log"));
    f.dialogs().forget();
    f.dialogs().file_answers << f.path("A/network/geno.fdi");
    f.click("pushButton_browse_FDI_file");
    QCOMPARE(f.edit("lineEdit_RunLog_file_path")->text(), f.path("A/Brenn.log"));
    if (filter) {
        // The RDF file decides: the run log row follows it to B's.
        f.dialogs().file_answers << f.path("A/network/geno.sta") << f.path("B/geno.rdf");
        f.click("checkBox_fliterRecurrentMutation");
        QCOMPARE(f.edit("lineEdit_RunLog_file_path")->text(), f.path("B/Brenn.log"));
    }
    QDir().mkpath(f.path("out"));
    f.dialogs().file_answers << f.path("out");
    f.click("network_pushButton_submit");
    QCOMPARE(f.dialogs().summaries.size(), 1);
    const brenn::RunSummary summary = f.dialogs().summaries[0];

    if (filter) {
        QCOMPARE(summary.run_log, "Run log read: " + f.path("B/Brenn.log"));
        // Two warnings: the STA's names fit another run log, and they are no columns of the RDF.
        QCOMPARE(summary.warnings.size(), 2);
        QVERIFY2(
            summary.warnings[1].contains("are columns of the RDF file " + f.path("B/geno.rdf")),
            qPrintable(summary.warnings[1]));
        QVERIFY2(summary.warnings[0].contains("none of the 3 STA character names are in the run "
                                              "log " +
                                              f.path("B/Brenn.log")),
                 qPrintable(summary.warnings[0]));
        QVERIFY2(summary.warnings[0].contains("it fits the run log " + f.path("A/Brenn.log")),
                 qPrintable(summary.warnings[0]));
        return;
    }
    QCOMPARE(summary.run_log, "Run log read: " + f.path("A/Brenn.log"));
    QVERIFY2(summary.warnings.isEmpty(), qPrintable(summary.warnings.join('\n')));
    QDir().mkpath(f.path("cli"));
    QCOMPARE(run_cli({"network", "--isogg", f.path("isogg.txt"), "--out-dir", f.path("cli"),
                      "--fdi", f.path("A/network/geno.fdi"), "--run-log", f.path("A/Brenn.log")}),
             0);
    const QByteArray workbook = f.read("out/brenn_No_Filter_Link.xml");
    QCOMPARE(workbook, f.read("cli/brenn_No_Filter_Link.xml"));
    QVERIFY(workbook.contains("rs100"));
}

// Two data sets whose RDF files go into one folder would share its Brenn.log: the window asks
// before the second run replaces the first one's, and No leaves everything as it was.
void WindowRoadTest::a_run_log_of_another_rdf_is_replaced_only_when_the_user_agrees() {
    WindowFixture f;
    f.write("A/geno.ped", kPed);
    f.write("A/geno.map", kMapA);
    f.write("B/geno.ped", kPed);
    f.write("B/geno.map", kMapB);
    f.choose_isogg(f.write("isogg.txt", kIsogg));
    plink_run(f, "A");
    const QByteArray run_log = f.read("A/Brenn.log");
    for (const bool agree : {false, true}) {
        f.dialogs().forget();
        f.dialogs().question_answers << agree;
        f.dialogs().file_answers << f.path("B/geno.ped") << f.path("A/b.rdf");
        f.click("pushButton_browse_PED_file");
        f.click("plink_pushButton_submit");
        const auto questions = f.dialogs().of_kind(DialogCall::Question);
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions[0].detail, QString("%1 is the run log of %2. Replace it?")
                                          .arg(f.path("A/Brenn.log"), f.path("A/geno.rdf")));
        QCOMPARE(QFile::exists(f.path("A/b.rdf")), agree);
        QCOMPARE(f.read("A/Brenn.log") == run_log, !agree);
    }
    // The same RDF file again replaces its own run log without a question.
    f.dialogs().forget();
    f.dialogs().file_answers << f.path("B/geno.ped") << f.path("A/b.rdf");
    f.click("pushButton_browse_PED_file");
    f.click("plink_pushButton_submit");
    QVERIFY(f.dialogs().of_kind(DialogCall::Question).isEmpty());
}

QTEST_MAIN(WindowRoadTest)
#include "window_road_test.moc"

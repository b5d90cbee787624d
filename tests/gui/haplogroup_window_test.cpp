// The haplogroup table chosen in the PLINK panel's "More options…" dialog reaches the job: the
// run writes each man's call beside its other outputs and the summary counts the men per
// major haplogroup, word for word as the command line does.
#include <QFile>
#include <QProcess>
#include <QTest>

#include "window_fixture.h"

class HaplogroupWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void table_from_more_options_gives_the_calls();
};

void HaplogroupWindowTest::table_from_more_options_gives_the_calls() {
    WindowFixture f;
    const QString prefix = f.path("y");
    QProcess gen;
    gen.start(QStringLiteral(BRENN_GEN),
              {"data", "--out", prefix, "--samples", "300", "--snps", "200", "--seed", "4"});
    QVERIFY(gen.waitForFinished(60000) && gen.exitCode() == 0);

    f.choose_isogg(prefix + "_isogg.txt");
    f.dialogs().file_answers << prefix + ".ped" << f.path("out.rdf");
    f.click("pushButton_browse_PED_file");
    f.dialogs().plink_options_answer =
        brenn::PlinkOptions{false, false, QString(), prefix + "_haplogroup_table.txt"};
    f.click("plink_pushButton_more_options");
    f.click("plink_pushButton_submit");

    QFile calls(f.path("out_haplogroups.txt"));
    QVERIFY(calls.open(QIODevice::ReadOnly));
    QVERIFY(calls.readLine().startsWith("sample\thaplogroup\tshort_name\t"));
    QVERIFY(calls.readLine().startsWith("HG"));
    QCOMPARE(f.dialogs().summaries.size(), 1);
    const brenn::RunSummary& summary = f.dialogs().summaries[0];
    QVERIFY(summary.counts.filter("Men per major haplogroup (").size() == 1);
    QVERIFY(summary.counts.filter("Haplogroup table: " + prefix + "_haplogroup_table.txt").size() ==
            1);
    QVERIFY(summary.files.filter("out_haplogroups.txt").size() == 1);
}

QTEST_MAIN(HaplogroupWindowTest)
#include "haplogroup_window_test.moc"

// What the window tells about a run: the summary dialog with its "Open output folder" button,
// the "More options…" dialog, the progress strip beside the tab bar, and the question when
// the window is closed during a run. Long runs use a PED file made by brenn-gen; what a test
// sees or does while a job runs, it sees and does while the job is held at one of its
// boundaries (WindowFixture::hold_jobs), never racing a timer against the job.
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "job_runner.h"
#include "jobs/genotype_steps.h"
#include "network_thread.h"
#include "plink_options_dialog.h"
#include "plink_thread.h"
#include "run_summary_dialog.h"
#include "window_fixture.h"

namespace {

// A PED/MAP/ISOGG set of `samples` x `snps` from the generator, under `prefix`.
bool generate(const QString& prefix, int samples, int snps) {
    QProcess p;
    p.start(QStringLiteral(BRENN_GEN), {"data", "--out", prefix, "--samples",
                                        QString::number(samples), "--snps", QString::number(snps)});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Chooses the generated set in the PLINK panel and answers the save dialog with `rdf`.
void fill_plink(WindowFixture& f, const QString& prefix, const QString& rdf) {
    f.choose_isogg(prefix + "_isogg.txt");
    f.dialogs().file_answers << prefix + ".ped" << rdf;
    f.click("pushButton_browse_PED_file");
}

}  // namespace

class RunFeedbackTest : public QObject {
    Q_OBJECT

  private slots:
    void summary_dialog_lays_out_and_opens_the_folder();
    void more_options_sit_between_reset_and_submit();
    void options_dialog_edits_and_browses();
    void progress_shows_beside_the_tabs_while_a_job_runs();
    void closing_during_a_run_asks_first();
    void network_job_takes_cancel_and_reports_its_steps();
    void plink_job_reports_decoding_a_vcf_first();
    void plink_cancel_leaves_the_documented_files_data();
    void plink_cancel_leaves_the_documented_files();
};

void RunFeedbackTest::summary_dialog_lays_out_and_opens_the_folder() {
    ScriptedDialogs dialogs;
    brenn::RunSummary summary;
    summary.title = "PLINK Run Finished";
    summary.outcome = "The PLINK job finished.";
    summary.counts << "Samples: 3 male, 0 inferred male, 1 female, 1 ignored";
    summary.files << "/data/run/out.rdf"
                  << "/data/run/a&b<c>.fasta";
    summary.run_log = "Run log: /data/Brenn.log";
    summary.warnings << "5 of 5 samples have no sex code: check 'X'";
    summary.output_folder = "/data/run";
    brenn::RunSummaryDialog dialog(dialogs, summary);
    QCOMPARE(dialog.windowTitle(), summary.title);
    const QString text = child<QTextBrowser>(dialog, "summary_text")->toPlainText();
    for (const QString& part : QStringList{summary.outcome, summary.counts[0], summary.files[0],
                                           summary.files[1], summary.run_log, summary.warnings[0]})
        QVERIFY2(text.contains(part), qPrintable(part));
    // Warnings come before the counts: they are what the user must not miss.
    QVERIFY(text.indexOf(summary.warnings[0]) < text.indexOf(summary.counts[0]));

    QTest::mouseClick(child<QPushButton>(dialog, "pushButton_open_output_folder"), Qt::LeftButton);
    const auto opened = dialogs.of_kind(DialogCall::OpenFolder);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].detail, QString("/data/run"));
}

void RunFeedbackTest::more_options_sit_between_reset_and_submit() {
    WindowFixture f;
    QAbstractButton* more = f.button("plink_pushButton_more_options");
    QCOMPARE(more->parentWidget(), f.w<QWidget>("Plink_Module"));
    const QRect reset = f.button("plink_pushButton_reset")->geometry();
    const QRect submit = f.button("plink_pushButton_submit")->geometry();
    QVERIFY(more->geometry().left() > reset.right());
    QVERIFY(more->geometry().right() < submit.left());
    QCOMPARE(more->geometry().top(), reset.top());
    QVERIFY(more->fontMetrics().horizontalAdvance(more->text()) < more->width());

    f.dialogs().plink_options_answer = brenn::PlinkOptions{true, true, "sex.txt", ""};
    f.click("plink_pushButton_more_options");
    f.dialogs().plink_options_answer.reset();  // cancelled: the options stay as they were
    f.click("plink_pushButton_more_options");
    const auto calls = f.dialogs().of_kind(DialogCall::MoreOptions);
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls[0].parent, &f.window());
}

void RunFeedbackTest::options_dialog_edits_and_browses() {
    ScriptedDialogs dialogs;
    const brenn::PlinkOptions start{false, true, "", "/t/groups.txt"};
    brenn::PlinkOptionsDialog dialog(dialogs, start);
    QCOMPARE(dialog.options(), start);
    child<QCheckBox>(dialog, "checkBox_YOnly")->setChecked(true);
    dialogs.file_answers << "/v/sex.txt" << QString();  // the second Browse is cancelled
    QTest::mouseClick(child<QPushButton>(dialog, "pushButton_browse_SexFile"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(dialog, "pushButton_browse_HaplogroupTable"),
                      Qt::LeftButton);
    QCOMPARE(dialog.options(), (brenn::PlinkOptions{true, true, "/v/sex.txt", "/t/groups.txt"}));
    QCOMPARE(dialogs.calls[0].parent, &dialog);
}

void RunFeedbackTest::progress_shows_beside_the_tabs_while_a_job_runs() {
    WindowFixture f;
    QVERIFY(generate(f.path("big"), 2000, 2000));  // 16 MB: sixteen chunks per pass
    fill_plink(f, f.path("big"), f.path("out.rdf"));
    auto* strip = f.w<QWidget>("job_progress_strip");
    auto* bar = f.w<QProgressBar>("job_progressBar");
    QVERIFY(!strip->isVisible());

    // What the strip shows at each chunk boundary of both passes.
    QList<int> seen;
    QRect where;
    int boundaries = 0;
    bool always_visible = true;
    f.hold_jobs([&](const brenn::JobProgress& at) {
        if (at.done == 0)
            return;
        ++boundaries;
        always_visible = always_visible && strip->isVisible();
        where = strip->geometry();
        if (seen.isEmpty() || seen.last() != bar->value())
            seen << bar->value();
    });
    f.click("plink_pushButton_submit");
    QVERIFY(!strip->isVisible());
    QVERIFY(always_visible);
    QVERIFY2(boundaries >= 2 * 16, qPrintable(QString::number(boundaries)));
    QVERIFY2(seen.size() >= 2, qPrintable(QString::number(seen.size())));
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    // Right of the tab bar, left of the logo, level with the tabs.
    auto* tabs = f.w<QTabWidget>("tabWidget");
    QVERIFY(where.left() > tabs->x() + tabs->tabBar()->width());
    QVERIFY(where.right() < f.w<QWidget>("logo_label")->x());
    QCOMPARE(where.top(), tabs->y());

    QCOMPARE(f.dialogs().summaries.size(), 1);
    QVERIFY(f.dialogs().summaries[0].counts[0].startsWith("Samples: "));
}

void RunFeedbackTest::closing_during_a_run_asks_first() {
    WindowFixture f;
    QVERIFY(generate(f.path("big"), 2000, 1000));
    fill_plink(f, f.path("big"), f.path("out.rdf"));
    bool still_open = false;
    f.dialogs().question_answers << false;  // No: the window stays, the job goes on
    QTimer::singleShot(0, [&] {
        f.window().close();
        still_open = f.window().isVisible();
    });
    f.click("plink_pushButton_submit");
    QVERIFY(still_open);
    const auto questions = f.dialogs().of_kind(DialogCall::Question);
    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions[0].detail, QString("A job is still running. Cancel it?"));
    QCOMPARE(f.dialogs().summaries.size(), 1);  // it ran to its end

    // Without a job the window closes without asking.
    f.dialogs().forget();
    QVERIFY(f.window().close());
    QVERIFY(f.dialogs().calls.isEmpty());
}

// The job class hands Cancel to the engine, which stops before its first step; unstopped, the
// same job reports each step as a share of the whole.
void RunFeedbackTest::network_job_takes_cancel_and_reports_its_steps() {
    WindowFixture f;  // a working folder as current directory
    f.write("Brenn.log", "rs1;\nrs1\n100");
    f.write("isogg.txt", "M1;100;A\n");
    f.write("run.fdi",
            "LINK_TAXON1;H_1;LINK_TAXON2;H_2;NUMBER_OF_MUTATIONS;1;MUTATION1_NAME;rs1\n");
    QDir().mkpath(f.path("net"));
    auto make_job = [&] {
        brenn::NetworkForm form;
        form.fdi = f.path("run.fdi");
        form.isogg = f.path("isogg.txt");
        form.output_folder = f.path("net");
        return std::make_unique<brenn::network>(form);
    };
    auto cancelled = make_job();
    cancelled->request_cancel();
    brenn::run_and_wait(*cancelled);
    QVERIFY(cancelled->status().was_cancelled());
    QVERIFY(QDir(f.path("net")).isEmpty());

    auto finished = make_job();
    QList<int> percents;
    connect(finished.get(), &brenn::network::progress_changed, this,
            [&](int percent, const QString& step) {
                QVERIFY(step.startsWith("step "));
                percents << percent;
            });
    brenn::run_and_wait(*finished);
    QCoreApplication::processEvents();  // the last queued reports
    QVERIFY2(finished->status().succeeded(), finished->status().message().c_str());
    QVERIFY(percents.size() >= 3);
    QVERIFY(std::is_sorted(percents.begin(), percents.end()));
    QVERIFY(percents.last() < 100);  // a step's report comes when it begins
}

// A VCF is decoded before the two passes, as a step of its own: the strip says so over the
// first third of the bar, and the passes take a third each.
void RunFeedbackTest::plink_job_reports_decoding_a_vcf_first() {
    WindowFixture f;
    f.write("isogg.txt", "M1;100;A\n");
    f.write("calls.vcf",
            "##fileformat=VCFv4.2\n"
            "##FORMAT=<ID=GT,Number=1,Type=String,Description=\"Genotype\">\n"
            "#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\tFORMAT\tS1\tS2\n"
            "Y\t100\trs1\tA\tG\t.\t.\t.\tGT\t0\t1\n"
            "Y\t200\trs2\tC\tT\t.\t.\t.\tGT\t1\t0\n");
    brenn::PlinkForm form;
    form.isogg = f.path("isogg.txt");
    form.genotypes = f.path("calls.vcf");
    form.rdf = f.path("out.rdf");
    brenn::plink job(form);
    QList<QPair<int, QString>> reports;
    connect(&job, &brenn::plink::progress_changed, this,
            [&](int percent, const QString& step) { reports << qMakePair(percent, step); });
    brenn::run_and_wait(job);
    QCoreApplication::processEvents();  // the last queued reports
    QVERIFY2(job.status().succeeded(), job.status().message().c_str());
    const QString decoding = "step 1 of 3: Decoding the VCF file";
    const QString tally = "step 2 of 3: Tallying the genotypes";
    QVERIFY(reports.size() >= 4);
    QCOMPARE(reports.first(), qMakePair(0, decoding));
    int first_pass = 0;
    while (first_pass < reports.size() && reports[first_pass].second == decoding)
        ++first_pass;
    QVERIFY(first_pass >= 2 && first_pass < reports.size());
    QCOMPARE(reports[first_pass - 1], qMakePair(33, decoding));
    QCOMPARE(reports[first_pass], qMakePair(33, tally));
    QCOMPARE(reports.last(), qMakePair(100, QString("step 3 of 3: Writing the haplotypes")));
    for (int i = 1; i < reports.size(); ++i)
        QVERIFY(reports[i - 1].first <= reports[i].first);
}

void RunFeedbackTest::plink_cancel_leaves_the_documented_files_data() {
    QTest::addColumn<QString>("pass");     // the step, as the strip names it
    QTest::addColumn<QStringList>("old");  // outputs of an earlier run in the folder
    QTest::newRow("pass 1") << brenn::kTallyStep << QStringList();
    QTest::newRow("pass 2") << brenn::kHaplotypeStep << QStringList();
    QTest::newRow("pass 2 over an earlier run")
        << brenn::kHaplotypeStep << QStringList{"out.rdf", "out.fasta"};
}

// Cancel clicked while the strip shows a pass stops the job at its next chunk, and nothing is
// written, in pass 2 too (where the run log and part of the RDF and FASTA files were written
// under temporary names): an earlier run's files are as they were, and the summary says so.
// The job is held at the pass's first chunk boundary while Cancel is clicked, so it is still
// in that pass.
void RunFeedbackTest::plink_cancel_leaves_the_documented_files() {
    QFETCH(QString, pass);
    QFETCH(QStringList, old);
    WindowFixture f;
    QVERIFY(generate(f.path("big"), 2000, 2000));  // 16 MB: sixteen chunks per pass
    for (const QString& name : old)
        f.write(name, "an earlier run's " + name.toUtf8() + "\n");
    fill_plink(f, f.path("big"), f.path("out.rdf"));
    const QStringList inputs = QDir(f.path(".")).entryList(QDir::Files | QDir::Hidden);
    auto* bar = f.w<QProgressBar>("job_progressBar");
    bool clicked = false;
    f.hold_jobs([&](const brenn::JobProgress& at) {
        if (clicked || at.step != pass.toStdString() || at.done == 0)
            return;
        clicked = true;
        QVERIFY(bar->isVisible());
        QVERIFY2(bar->format().contains(pass), qPrintable(bar->format()));
        f.click("job_pushButton_cancel");
    });
    f.click("plink_pushButton_submit");
    QVERIFY(clicked);

    QStringList written = QDir(f.path(".")).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : inputs)
        written.removeOne(name);
    QCOMPARE(written, QStringList());  // no new file, no temporary one
    QCOMPARE(f.dialogs().summaries.size(), 1);
    const brenn::RunSummary summary = f.dialogs().summaries[0];
    QCOMPARE(summary.title, QString("PLINK Run Cancelled"));
    QString kept;
    for (const QString& name : old) {
        kept += (kept.isEmpty() ? "; old files kept unchanged: " : ", ") + f.path(name);
        QFile file(f.path(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), "an earlier run's " + name.toUtf8() + "\n");
    }
    QCOMPARE(summary.outcome,
             QString("The PLINK job was cancelled: nothing was written%1.").arg(kept));
    QVERIFY(summary.files.isEmpty());
    QVERIFY(f.dialogs().warnings().isEmpty());  // a cancelled run is no failure
}

QTEST_MAIN(RunFeedbackTest)
#include "run_feedback_test.moc"

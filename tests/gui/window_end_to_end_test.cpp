// Whole runs from the window: the panels filled as a user would, the scripted dialogs
// answering, the real engine writing its files. The outputs are checked byte for byte against
// hand-made expectations and against the `brenn` command line run with the same settings.
#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "window_fixture.h"

namespace {

// Three men, one woman and one sample without a sex code; five SNPs: rs100 and rs500 (I/D)
// show two alleles in the men, LONGSNPNAME1 too but is called in the woman, rs300 lacks a
// call in one man, rs400 is the same in everyone.
const QByteArray kPed =
    "FAM M1 0 0 1 -9 A A C C 1 1 G G I I\n"
    "FAM M2 0 0 1 -9 G G C C 2 2 G G D D\n"
    "FAM M3 0 0 1 -9 A A T T 0 0 G G I I\n"
    "FAM F1 0 0 2 -9 0 0 C C 0 0 G G 0 0\n"
    "FAM U1 0 0 0 -9 A A C C 2 2 G G D D\n";
const QByteArray kMap =
    "Y rs100 0 1000\n"
    "Y LONGSNPNAME1 0 2000\n"
    "Y rs300 0 3000\n"
    "Y rs400 0 4000\n"
    "Y rs500 0 5000\n";
const QByteArray kIsogg = "M9;1000;K\nL1234;5000;R1b\nP1;4000;P\n";

// The same samples and calls as a PLINK binary trio (plink1.9 --make-bed of the two above).
const QByteArray kBim =
    "24\trs100\t0\t1000\tG\tA\n"
    "24\tLONGSNPNAME1\t0\t2000\tT\tC\n"
    "24\trs300\t0\t3000\t1\t2\n"
    "24\trs400\t0\t4000\t0\tG\n"
    "24\trs500\t0\t5000\tD\tI\n";
const QByteArray kFam =
    "FAM M1 0 0 1 -9\nFAM M2 0 0 1 -9\nFAM M3 0 0 1 -9\nFAM F1 0 0 2 -9\nFAM U1 0 0 0 -9\n";
const QByteArray kBed = QByteArray::fromHex("6c1b017303cf035c03ff037300");

// Default settings: the woman's calls do not count (no "Data With Female Samples"), rs300
// misses too often, rs400 is invariant, U1 is left out.
const QByteArray kDefaultRdf =
    "  ;1.0\nrs100;SNPNAME1;rs500;\n10;10;10;\n"
    ">M1;1;;;;;;;\nACB\n>M2;1;;;;;;;\nGC-\n>M3;1;;;;;;;\nATB\n";
const QByteArray kDefaultFasta = ">M1\nACB\n>M2\nGC-\n>M3\nATB\n";
const QByteArray kDefaultRunLog = "rs100;SNPNAME1;rs500;\nrs100;LONGSNPNAME1;rs500\n1000;2000;5000";

// Female samples at 0.5, missing rate 0.5, sex inferred: U1 is a man, LONGSNPNAME1 is
// female-detected, rs300 passes.
const QByteArray kPanelRdf =
    "  ;1.0\nrs100;rs300;rs500;\n10;10;10;\n"
    ">M1;1;;;;;;;\nA0B\n>M2;1;;;;;;;\nG1-\n>M3;1;;;;;;;\nANB\n>U1;1;;;;;;;\nA1-\n";
const QByteArray kPanelFasta = ">M1\nA0B\n>M2\nG1-\n>M3\nANB\n>U1\nA1-\n";

// The network program's view of the default run: SNPNAME1 needed two mutations.
const QByteArray kSta =
    "Median joining network statistics\n"
    "Maximum number of mutations at character\n"
    "rs100 : 1\nSNPNAME1 : 2\nrs500 : 1\n";
const QByteArray kFdi =
    "NETWORK_NAME;run\n"
    "LINK_TAXON1;H_1;LINK_TAXON2;H_2;LINK_IN_TORSO;FALSE;NUMBER_OF_MUTATIONS;1;"
    "MUTATION1_NAME;rs100;MUTATION1_NAME_HEIGHT;4\n"
    "LINK_TAXON1;H_2;LINK_TAXON2;H_3;LINK_IN_TORSO;FALSE;NUMBER_OF_MUTATIONS;2;"
    "MUTATION1_NAME;SNPNAME1;MUTATION1_NAME_HEIGHT;4;MUTATION2_NAME;rs500;"
    "MUTATION2_NAME_HEIGHT;4\n";
const QByteArray kFilteredRdf =
    "  ;1.0\nrs100;rs500;\n10;10;\n>M1;1;;;;;;;\nAB\n>M2;1;;;;;;;\nG-\n>M3;1;;;;;;;\nAB\n";
const QByteArray kFilteredFasta = ">M1\nAB\n>M2\nG-\n>M3\nAB\n";

// Every file below `dir`, by name relative to it.
QMap<QString, QByteArray> files_in(const QString& dir) {
    QMap<QString, QByteArray> out;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            out[QDir(dir).relativeFilePath(path)] = f.readAll();
    }
    return out;
}

// The files but the methods records, which name the shell that started the run and when.
QMap<QString, QByteArray> without_methods(QMap<QString, QByteArray> files) {
    for (auto it = files.begin(); it != files.end();)
        it = it.key().endsWith("_methods.txt") ? files.erase(it) : std::next(it);
    return files;
}

// Runs the command-line tool; its exit code (or -1 when it did not run). Its standard output
// goes to `out` when given; its warnings, without "warning: ", to `warnings`.
int run_cli(const QStringList& args, QByteArray* out = nullptr, QStringList* warnings = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(QStringLiteral(BRENN_CLI), args);
    if (!p.waitForFinished(120000))
        return -1;
    if (out)
        *out = p.readAllStandardOutput();
    for (const QString& line : QString::fromUtf8(p.readAllStandardError()).split('\n'))
        if (warnings && line.startsWith("warning: "))
            *warnings << line.mid(9);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace

class WindowEndToEndTest : public QObject {
    Q_OBJECT

  private slots:
    void plink_with_defaults();
    void plink_panel_values_reach_the_job();
    void plink_on_a_binary_trio();
    void network_annotation_mode();
    void network_filter_mode();
    void failed_jobs_show_a_notice();
    void network_warnings_as_on_the_command_line();
    void plink_warnings_as_on_the_command_line();
    void plink_from_a_vcf_file();

  private:
    // ISOGG table, PED file (the MAP file is paired) in the working folder.
    static void fill_plink_inputs(WindowFixture& f);
};

void WindowEndToEndTest::fill_plink_inputs(WindowFixture& f) {
    f.choose_isogg(f.write("isogg.txt", kIsogg));
    f.write("geno.map", kMap);
    f.dialogs().file_answers << f.write("geno.ped", kPed);
    f.click("pushButton_browse_PED_file");
    QCOMPARE(f.edit("lineEdit_MAP_file_path")->text(), f.path("geno.map"));
}

void WindowEndToEndTest::plink_with_defaults() {
    WindowFixture f;
    fill_plink_inputs(f);
    // A calling rate typed while the box was checked does not count once it is unchecked.
    f.click("checkBox_DataWithFemaleSamples");
    f.type("lineEdit_CallingRateThresholdInFemaleSample", "0.2");
    f.click("checkBox_DataWithFemaleSamples");

    QDir().mkpath(f.path("run"));
    f.dialogs().file_answers << f.path("run/out.rdf");
    bool disabled_during_run = false;
    QTimer::singleShot(
        0, [&] { disabled_during_run = !f.button("plink_pushButton_submit")->isEnabled(); });
    f.click("plink_pushButton_submit");
    QVERIFY(disabled_during_run);
    QVERIFY(f.button("plink_pushButton_submit")->isEnabled());
    QVERIFY(f.dialogs().warnings().isEmpty());  // success gives no notice, only the summary

    QCOMPARE(f.read("run/out.rdf"), kDefaultRdf);
    QCOMPARE(f.read("run/out.fasta"), kDefaultFasta);
    QCOMPARE(f.read("run/Brenn.log"), kDefaultRunLog);  // beside the RDF file
    QCOMPARE(f.read("Brenn.log"), "<missing>");         // not in the current folder

    QDir().mkpath(f.path("cli"));
    QByteArray cli_out;
    QCOMPARE(run_cli({"plink", "--isogg", f.path("isogg.txt"), "--ped", f.path("geno.ped"), "--out",
                      f.path("cli/out.rdf"), "--run-log", f.path("cli/Brenn.log")},
                     &cli_out),
             0);
    QMap<QString, QByteArray> window_files = files_in(f.path("run"));
    QCOMPARE(without_methods(window_files), without_methods(files_in(f.path("cli"))));
    QVERIFY(window_files.size() > 3);  // reports of the SNPs set aside
    QVERIFY(window_files["out_methods.txt"].contains("Run from: Brenn window, PLINK panel\n"));

    // The summary: the command line's counts word for word, every file with its full path.
    QCOMPARE(f.dialogs().summaries.size(), 1);
    const brenn::RunSummary summary = f.dialogs().summaries[0];
    QCOMPARE(f.dialogs().of_kind(DialogCall::Summary)[0].parent, &f.window());
    const QStringList cli_lines = QString::fromUtf8(cli_out).split('\n');
    QCOMPARE(summary.counts, cli_lines.mid(0, 2));
    QCOMPARE(summary.files.size(), window_files.size());
    QCOMPARE(summary.files[0], f.path("run/Brenn.log"));
    for (const QString& name : window_files.keys())
        QVERIFY2(summary.files.contains(f.path("run/" + name)), qPrintable(name));
    QCOMPARE(summary.run_log, "Run log: " + f.path("run/Brenn.log"));
    QCOMPARE(summary.output_folder, f.path("run"));
}

void WindowEndToEndTest::plink_panel_values_reach_the_job() {
    WindowFixture f;
    fill_plink_inputs(f);
    f.type("lineEdit_MissingRateThresholdInMaleSample", "0.5");
    f.click("checkBox_DataWithFemaleSamples");                  // calling rate left empty: 0.5
    f.click("checkBox_AnalyzeSamplesWithoutGenderAnnotation");  // female threshold empty: 0.9

    QDir().mkpath(f.path("run"));
    f.dialogs().file_answers << f.path("run/out.RDF");  // not ".rdf": the base is the whole name
    f.click("plink_pushButton_submit");
    QVERIFY(f.dialogs().warnings().isEmpty());
    QCOMPARE(f.read("run/out.RDF"), kPanelRdf);
    QCOMPARE(f.read("run/out.RDF.fasta"), kPanelFasta);

    QDir().mkpath(f.path("cli"));
    QCOMPARE(run_cli({"plink", "--isogg", f.path("isogg.txt"), "--ped", f.path("geno.ped"), "--out",
                      f.path("cli/out.RDF"), "--missing-rate", "0.5", "--female-call-rate", "0.5",
                      "--infer-sex", "--run-log", f.path("cli/Brenn.log")}),
             0);
    QMap<QString, QByteArray> window_files = files_in(f.path("run"));
    QCOMPARE(without_methods(window_files), without_methods(files_in(f.path("cli"))));
    for (const QString& name : window_files.keys())
        QVERIFY2(name == "Brenn.log" || name.startsWith("out.RDF"), qPrintable(name));
}

// A .bed file chosen in the PED row brings its .bim into the MAP row and names its .fam; the
// job reads the trio and writes what it writes for the same calls as PED text.
void WindowEndToEndTest::plink_on_a_binary_trio() {
    WindowFixture f;
    f.choose_isogg(f.write("isogg.txt", kIsogg));
    f.write("trio.bim", kBim);
    f.write("trio.fam", kFam);
    f.dialogs().file_answers << f.write("trio.bed", kBed);
    f.click("pushButton_browse_PED_file");
    QVERIFY(
        f.dialogs().of_kind(DialogCall::OpenFile).last().detail.contains("PLINK binary (*.bed)"));
    QCOMPARE(f.edit("lineEdit_PED_file_path")->text(), f.path("trio.bed"));
    QCOMPARE(f.edit("lineEdit_MAP_file_path")->text(), f.path("trio.bim"));
    QVERIFY(f.edit("lineEdit_PED_file_path")
                ->toolTip()
                .contains(QDir::toNativeSeparators(f.path("trio.fam"))));

    QDir().mkpath(f.path("run"));
    f.dialogs().file_answers << f.path("run/out.rdf");
    f.click("plink_pushButton_submit");
    QVERIFY(f.dialogs().warnings().isEmpty());
    QCOMPARE(f.read("run/out.rdf"), kDefaultRdf);
    QCOMPARE(f.read("run/out.fasta"), kDefaultFasta);
    QCOMPARE(f.read("run/Brenn.log"), kDefaultRunLog);

    // A PED file chosen next drops the trio's note.
    f.write("geno.map", kMap);
    f.dialogs().file_answers << f.write("geno.ped", kPed);
    f.click("pushButton_browse_PED_file");
    QCOMPARE(f.edit("lineEdit_MAP_file_path")->text(), f.path("geno.map"));
    QVERIFY(f.edit("lineEdit_PED_file_path")->toolTip().isEmpty());
}

void WindowEndToEndTest::network_annotation_mode() {
    WindowFixture f;
    f.write("Brenn.log", kDefaultRunLog);
    f.choose_isogg(f.write("isogg.txt", kIsogg));
    f.dialogs().file_answers << f.write("run.fdi", kFdi);
    f.click("pushButton_browse_FDI_file");

    QDir().mkpath(f.path("net"));
    f.dialogs().file_answers << f.path("net");
    bool disabled_during_run = false;
    QTimer::singleShot(
        0, [&] { disabled_during_run = !f.button("network_pushButton_submit")->isEnabled(); });
    f.click("network_pushButton_submit");
    QVERIFY(disabled_during_run);
    QVERIFY(f.button("network_pushButton_submit")->isEnabled());
    QVERIFY(f.dialogs().warnings().isEmpty());

    QMap<QString, QByteArray> window_files = files_in(f.path("net"));
    // The methods record says how the run was asked for, so it differs from the CLI's.
    QVERIFY(window_files.take("brenn_network_methods.txt").contains("Run from: Brenn window"));
    QCOMPARE(window_files.keys(),
             (QStringList{"brenn_No_Filter_Link.xml", "brenn_No_Filter_Report.txt"}));
    const QByteArray report = window_files["brenn_No_Filter_Report.txt"];
    for (const char* s : {"rs100", "M9", "LONGSNPNAME1", "rs500", "L1234"})
        QVERIFY2(report.contains(s), s);
    QVERIFY(!report.contains("P1"));  // rs400 is not in the run log
    QVERIFY(window_files["brenn_No_Filter_Link.xml"].contains("H_3"));

    QDir().mkpath(f.path("cli"));
    QCOMPARE(run_cli({"network", "--isogg", f.path("isogg.txt"), "--out-dir", f.path("cli"),
                      "--fdi", f.path("run.fdi"), "--run-log", f.path("Brenn.log")}),
             0);
    QMap<QString, QByteArray> cli_files = files_in(f.path("cli"));
    QVERIFY(cli_files.take("brenn_network_methods.txt").contains("Command: brenn network"));
    QCOMPARE(window_files, cli_files);
}

void WindowEndToEndTest::network_filter_mode() {
    WindowFixture f;
    f.write("Brenn.log", kDefaultRunLog);
    f.choose_isogg(f.write("isogg.txt", kIsogg));
    f.dialogs().file_answers << f.write("run.fdi", kFdi) << f.write("run.sta", kSta)
                             << f.write("in.rdf", kDefaultRdf);
    f.click("pushButton_browse_FDI_file");
    f.click("checkBox_fliterRecurrentMutation");
    QVERIFY(f.w<QCheckBox>("checkBox_fliterRecurrentMutation")->isChecked());

    QDir().mkpath(f.path("net"));
    f.write("net/brenn_Filter_New_RDF.fasta", "old\n");  // replaced after the question
    f.dialogs().file_answers << f.path("net");
    f.dialogs().question_answers << true;
    f.click("network_pushButton_submit");

    QCOMPARE(f.dialogs().of_kind(DialogCall::Question).size(), 1);
    const auto warnings = f.dialogs().warnings();
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(warnings[0].caption, QString("Notice"));
    QCOMPARE(warnings[0].detail, QString("Please reconstruct network with NEW RDF file!"));
    QCOMPARE(warnings[0].parent, &f.window());
    QVERIFY2(warnings[0].informative.endsWith(f.path("net/brenn_Filter_New_RDF.rdf")),
             qPrintable(warnings[0].informative));
    QCOMPARE(f.dialogs().summaries.size(), 1);
    QCOMPARE(f.dialogs().summaries[0].counts,
             (QStringList{"Run log: 3 SNPs", "Recurrent mutations: 1"}));

    QMap<QString, QByteArray> window_files = files_in(f.path("net"));
    QVERIFY(window_files.take("brenn_network_methods.txt").contains("Run from: Brenn window"));
    QCOMPARE(window_files.keys(),
             (QStringList{"brenn_Filter_New_RDF.fasta", "brenn_Filter_New_RDF.rdf",
                          "brenn_Filter_Report.txt"}));
    QCOMPARE(window_files["brenn_Filter_New_RDF.rdf"], kFilteredRdf);
    QCOMPARE(window_files["brenn_Filter_New_RDF.fasta"], kFilteredFasta);
    QVERIFY(window_files["brenn_Filter_Report.txt"].contains("LONGSNPNAME1"));
    // The Build Network page offers the new RDF file, with the run log that still maps it.
    QCOMPARE(f.edit("build_lineEdit_RDF_file_path")->text(),
             f.path("net/brenn_Filter_New_RDF.rdf"));
    QCOMPARE(f.edit("build_lineEdit_run_log_file_path")->text(), f.path("Brenn.log"));

    QDir().mkpath(f.path("cli"));
    QCOMPARE(run_cli({"network", "--isogg", f.path("isogg.txt"), "--out-dir", f.path("cli"),
                      "--filter", "--sta", f.path("run.sta"), "--rdf", f.path("in.rdf"),
                      "--run-log", f.path("Brenn.log")}),
             0);
    QMap<QString, QByteArray> cli_files = files_in(f.path("cli"));
    QVERIFY(cli_files.take("brenn_network_methods.txt").contains("Command: brenn network"));
    QCOMPARE(window_files, cli_files);
}

void WindowEndToEndTest::failed_jobs_show_a_notice() {
    WindowFixture f;
    // NETWORK without a run log in the current folder: the fixed notice, nothing written.
    f.choose_isogg(f.write("isogg.txt", kIsogg));
    f.dialogs().file_answers << f.write("run.fdi", kFdi) << f.path("net");
    QDir().mkpath(f.path("net"));
    f.click("pushButton_browse_FDI_file");
    f.click("network_pushButton_submit");
    auto warnings = f.dialogs().warnings();
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(warnings[0].caption, QString("Notice"));
    QCOMPARE(warnings[0].detail,
             QString("Brenn.log doesn't exist. Please utilize plink module first."));
    QCOMPARE(warnings[0].parent, &f.window());
    QVERIFY(files_in(f.path("net")).isEmpty());

    // PLINK on a PED file whose second line lacks an allele: one notice naming file and
    // line; no output touched, the earlier run log kept.
    f.write("Brenn.log", "earlier\n");
    f.write("geno.map", kMap);
    QByteArray ped = kPed;
    ped.replace("FAM M2 0 0 1 -9 G G C C", "FAM M2 0 0 1 -9 G G C");
    f.dialogs().file_answers << f.write("geno.ped", ped) << f.path("out.rdf");
    f.click("pushButton_browse_PED_file");
    f.dialogs().forget();
    f.click("plink_pushButton_submit");
    warnings = f.dialogs().warnings();
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(warnings[0].caption, QString("Notice"));
    QVERIFY2(warnings[0].detail.startsWith(f.path("geno.ped") + ":2:"),
             qPrintable(warnings[0].detail));
    QVERIFY(!QFile::exists(f.path("out.rdf")));
    QCOMPARE(f.read("Brenn.log"), QByteArray("earlier\n"));
    QVERIFY(f.button("plink_pushButton_submit")->isEnabled());
    QVERIFY(f.dialogs().summaries.isEmpty());  // a failure has its notice, no summary
}

// An FDI file of another run: the window's summary carries the command line's warning.
void WindowEndToEndTest::network_warnings_as_on_the_command_line() {
    WindowFixture f;
    f.write("Brenn.log", kDefaultRunLog);
    f.choose_isogg(f.write("isogg.txt", kIsogg));
    QByteArray foreign = kFdi;
    foreign.replace("rs100", "rs9100").replace("SNPNAME1", "rs9200").replace("rs500", "rs9500");
    f.dialogs().file_answers << f.write("other.fdi", foreign) << f.path("net");
    QDir().mkpath(f.path("net"));
    f.click("pushButton_browse_FDI_file");
    f.click("network_pushButton_submit");
    QCOMPARE(f.dialogs().summaries.size(), 1);
    const QStringList window_warnings = f.dialogs().summaries[0].warnings;
    QCOMPARE(f.dialogs().summaries[0].outcome, QString("The NETWORK job finished with 1 warning."));

    QDir().mkpath(f.path("cli"));
    QStringList cli_warnings;
    QCOMPARE(run_cli({"network", "--isogg", f.path("isogg.txt"), "--out-dir", f.path("cli"),
                      "--fdi", f.path("other.fdi"), "--run-log", f.path("Brenn.log")},
                     nullptr, &cli_warnings),
             0);
    QVERIFY(!cli_warnings.isEmpty());
    QCOMPARE(window_warnings, cli_warnings);
}

// The same data checks in both shells: the causes word for word, the fix in each shell's
// terms (an option on the command line, a control in the window).
void WindowEndToEndTest::plink_warnings_as_on_the_command_line() {
    WindowFixture f;
    f.choose_isogg(f.write("isogg.txt", kIsogg));
    // U1 has no sex code; rs400 is on chromosome 21; rs100's new name ends like LONGSNPNAME1.
    QByteArray map = kMap;
    map.replace("Y rs100", "Y XSNPNAME1").replace("Y rs400", "21 rs400");
    f.write("geno.map", map);
    f.dialogs().file_answers << f.write("geno.ped", kPed) << f.path("out.rdf");
    f.click("pushButton_browse_PED_file");
    f.click("plink_pushButton_submit");
    QCOMPARE(f.dialogs().summaries.size(), 1);
    const brenn::RunSummary summary = f.dialogs().summaries[0];
    QCOMPARE(summary.outcome, QString("The PLINK job finished with 3 warnings."));

    QDir().mkpath(f.path("cli"));
    QStringList cli_warnings;
    QCOMPARE(run_cli({"plink", "--isogg", f.path("isogg.txt"), "--ped", f.path("geno.ped"), "--out",
                      f.path("cli/out.rdf"), "--run-log", f.path("cli/Brenn.log")},
                     nullptr, &cli_warnings),
             0);
    QCOMPARE(cli_warnings.size(), 3);
    const std::pair<const char*, const char*> advice[] = {
        {": use --infer-sex", ": check 'Analyze Samples Without Gender Annotation'"},
        {": use --y-only", ": check 'Y-chromosome SNPs only' under More options…"},
    };
    for (QString& w : cli_warnings)
        for (const auto& [cli, window] : advice)
            if (w.endsWith(QString::fromUtf8(cli)))
                w = w.left(w.size() - QString::fromUtf8(cli).size()) + QString::fromUtf8(window);
    QCOMPARE(summary.warnings, cli_warnings);
}

// A VCF chosen with the PED browse leaves the MAP row empty and Submit does not ask for it;
// the sex file of "More options…" reaches the job; the files and the summary are those of
// the command line.
void WindowEndToEndTest::plink_from_a_vcf_file() {
    WindowFixture f;
    f.choose_isogg(f.write("isogg.txt", kIsogg));
    f.write("geno.map", kMap);
    f.dialogs().file_answers << f.write("geno.ped", kPed);
    f.click("pushButton_browse_PED_file");
    const QString vcf =
        f.write("calls.vcf",
                "##fileformat=VCFv4.2\n"
                "#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\tFORMAT\tM1\tM2\tW1\n"
                "Y\t100\trs100\tA\tG\t.\t.\t.\tGT\t0\t1\t0/1\n"
                "Y\t200\t.\tC\tT\t.\t.\t.\tGT\t1\t0\t./.\n"
                "Y\t300\trs300\tC\t<DEL>\t.\t.\t.\tGT\t1\t0\t./.\n");
    f.dialogs().file_answers << vcf;
    f.click("pushButton_browse_PED_file");
    QCOMPARE(f.dialogs().calls.last().detail,
             QString("PED File (*.ped);;PLINK binary (*.bed);;VCF/BCF (*.vcf *.vcf.gz *.bcf)"));
    QCOMPARE(f.edit("lineEdit_PED_file_path")->text(), vcf);
    QVERIFY(f.edit("lineEdit_MAP_file_path")->text().isEmpty());

    brenn::PlinkOptions options;
    options.sex_file = f.write("sex.txt", "W1 2\nM2 0\nNOBODY 1\n");
    f.dialogs().plink_options_answer = options;
    f.click("plink_pushButton_more_options");
    f.click("checkBox_AnalyzeSamplesWithoutGenderAnnotation");

    QDir().mkpath(f.path("run"));
    f.dialogs().file_answers << f.path("run/out.rdf");
    f.click("plink_pushButton_submit");
    QVERIFY(f.dialogs().warnings().isEmpty());
    QCOMPARE(f.dialogs().of_kind(DialogCall::SaveFile).last().proposed, QString("calls.rdf"));
    // M1 by its haploid calls, M2 (sex 0 in the file) by its call rate.
    QCOMPARE(f.read("run/out.fasta"), QByteArray(">M1\nAT\n>M2\nGC\n"));

    QDir().mkpath(f.path("cli"));
    QByteArray cli_out;
    QCOMPARE(run_cli({"plink", "--isogg", f.path("isogg.txt"), "--vcf", vcf, "--sex-file",
                      f.path("sex.txt"), "--infer-sex", "--out", f.path("cli/out.rdf"), "--run-log",
                      f.path("cli/Brenn.log")},
                     &cli_out),
             0);
    QMap<QString, QByteArray> window_files = files_in(f.path("run"));
    QCOMPARE(without_methods(window_files), without_methods(files_in(f.path("cli"))));
    const QStringList cli_lines = QString::fromUtf8(cli_out).split('\n');
    QCOMPARE(f.dialogs().summaries.last().counts, cli_lines.mid(0, 4));
    QVERIFY(cli_lines[3].startsWith("Sex-file IDs that name no sample (ignored): 1"));
}

QTEST_MAIN(WindowEndToEndTest)
#include "window_end_to_end_test.moc"

// The controls of the main page with scripted dialogs: the shared rows, the PLINK panel and the
// NETWORK panel up to the point where a job would start.
#include <QCheckBox>
#include <QFile>
#include <QTest>

#include "thresholds.h"
#include "window_fixture.h"

namespace {

const QString kThresholdWarning = "Input value is a decimal,\nranging from 0 to 1.";
const char* const kThresholdFields[] = {"lineEdit_MissingRateThresholdInMaleSample",
                                        "lineEdit_CallingRateThresholdInFemaleSample",
                                        "lineEdit_FemaleThreshold"};

bool checked(WindowFixture& f, const char* box) {
    return f.w<QCheckBox>(box)->isChecked();
}

}  // namespace

class PanelsTest : public QObject {
    Q_OBJECT

  private slots:
    void isogg_browse_enables_both_submits();
    void annotation_box_browses_at_once();
    void pairing_data();
    void pairing();
    void threshold_edits_data();
    void threshold_edits();
    void threshold_defaults_data();
    void threshold_defaults();
    void check_boxes_enable_their_fields();
    void plink_reset();
    void filter_box_data();
    void filter_box();
    void network_reset();
    void network_submit_needs_fdi_and_isogg();
    void cancelled_folder_ends_network_submit();
    void replace_question_data();
    void replace_question();
    void replace_spares_the_input_rdf();
    void plink_submit_asks_for_the_rdf_file();
};

void PanelsTest::isogg_browse_enables_both_submits() {
    WindowFixture f;
    f.choose_isogg(QString());  // cancelled
    QVERIFY(f.edit("lineEdit_ISOGG_file_path")->text().isEmpty());
    QVERIFY(!f.button("plink_pushButton_submit")->isEnabled());

    f.choose_isogg(f.path("isogg.txt"));
    QCOMPARE(f.edit("lineEdit_ISOGG_file_path")->text(), f.path("isogg.txt"));
    QVERIFY(f.button("plink_pushButton_submit")->isEnabled());
    QVERIFY(f.button("network_pushButton_submit")->isEnabled());

    const auto opens = f.dialogs().of_kind(DialogCall::OpenFile);
    QCOMPARE(opens.size(), 2);
    QCOMPARE(opens[1].parent, &f.window());
    QCOMPARE(opens[1].caption, QString("Open ISOGG File"));
    QCOMPARE(opens[1].detail, QString("ISOGG File (*.txt)"));

    // A later cancelled dialog keeps the path.
    f.choose_isogg(QString());
    QCOMPARE(f.edit("lineEdit_ISOGG_file_path")->text(), f.path("isogg.txt"));
}

void PanelsTest::annotation_box_browses_at_once() {
    WindowFixture f;
    f.click("checkBox_SNPAnnotation");  // dialog cancelled
    QVERIFY(checked(f, "checkBox_SNPAnnotation"));
    QVERIFY(f.edit("lineEdit_SNPAnnotation_file_path")->isEnabled());
    QVERIFY(f.button("pushButton_browse_SNPAnnotation_file")->isEnabled());
    QVERIFY(f.edit("lineEdit_SNPAnnotation_file_path")->text().isEmpty());
    QCOMPARE(f.dialogs().calls.size(), 1);
    QCOMPARE(f.dialogs().calls[0].caption, QString("Open SNP Annotation File"));
    QCOMPARE(f.dialogs().calls[0].detail, QString("SNP Annotation File (*.txt)"));

    f.dialogs().file_answers << f.path("ngs.txt");
    f.click("pushButton_browse_SNPAnnotation_file");
    QCOMPARE(f.edit("lineEdit_SNPAnnotation_file_path")->text(), f.path("ngs.txt"));

    f.click("checkBox_SNPAnnotation");  // unchecked: disabled, the path stays
    QVERIFY(!checked(f, "checkBox_SNPAnnotation"));
    QVERIFY(!f.edit("lineEdit_SNPAnnotation_file_path")->isEnabled());
    QVERIFY(!f.button("pushButton_browse_SNPAnnotation_file")->isEnabled());
    QCOMPARE(f.edit("lineEdit_SNPAnnotation_file_path")->text(), f.path("ngs.txt"));
    QCOMPARE(f.dialogs().calls.size(), 2);
}

// Choosing one file of a PED/MAP pair fills in the other when it exists beside it. The rule
// is the case-sensitive ".ped$" / ".map$", the dot standing for any character.
void PanelsTest::pairing_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("browse");  // "PED" or "MAP"
    QTest::addColumn<QString>("chosen");  // empty: dialog cancelled
    QTest::addColumn<QString>("ped");     // expected texts; "earlier" = unchanged, "" = emptied
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("ped_before");  // the PED row's text before the click

    QTest::newRow("ped, map beside") << QStringList{"data.ped", "data.map"} << "PED"
                                     << "data.ped"
                                     << "data.ped"
                                     << "data.map" << QString("earlier");
    QTest::newRow("ped, no map") << QStringList{"data.ped"} << "PED"
                                 << "data.ped"
                                 << "data.ped"
                                 << "" << QString("earlier");
    // A PED the user chose stays; the PED beside the MAP fills an empty PED row only.
    QTest::newRow("map, ped beside") << QStringList{"data.map", "data.ped"} << "MAP"
                                     << "data.map"
                                     << "earlier"
                                     << "data.map" << QString("earlier");
    QTest::newRow("map, ped beside, empty PED row") << QStringList{"data.map", "data.ped"} << "MAP"
                                                    << "data.map"
                                                    << "data.ped"
                                                    << "data.map" << QString();
    QTest::newRow("map, no ped") << QStringList{"data.map"} << "MAP"
                                 << "data.map"
                                 << "earlier"
                                 << "data.map" << QString("earlier");
    QTest::newRow("upper-case MAP") << QStringList{"DATA.MAP", "DATA.ped", "DATA.PED"} << "MAP"
                                    << "DATA.MAP"
                                    << "earlier"
                                    << "DATA.MAP" << QString("earlier");
    QTest::newRow("upper-case PED") << QStringList{"DATA.PED", "DATA.map", "DATA.MAP"} << "PED"
                                    << "DATA.PED"
                                    << "DATA.PED"
                                    << "" << QString("earlier");
    QTest::newRow("upper-case PED, whole name + .map")
        << QStringList{"DATA.PED", "DATA.PED.map"} << "PED"
        << "DATA.PED"
        << "DATA.PED"
        << "DATA.PED.map" << QString("earlier");
    QTest::newRow("any character before ped") << QStringList{"myped", "m.map"} << "PED"
                                              << "myped"
                                              << "myped"
                                              << "m.map" << QString("earlier");
    QTest::newRow("cancelled") << QStringList{"data.ped", "data.map"} << "PED"
                               << ""
                               << "earlier"
                               << "earlier" << QString("earlier");
}

void PanelsTest::pairing() {
    QFETCH(QStringList, files);
    QFETCH(QString, browse);
    QFETCH(QString, chosen);
    QFETCH(QString, ped);
    QFETCH(QString, map);
    QFETCH(QString, ped_before);
    WindowFixture f;
    for (const QString& name : files)
        f.write(name, "x\n");
    f.edit("lineEdit_PED_file_path")->setText(ped_before);
    f.edit("lineEdit_MAP_file_path")->setText("earlier");
    auto full = [&](const QString& name) {
        return name == "earlier" || name.isEmpty() ? name : f.path(name);
    };

    f.dialogs().file_answers << (chosen.isEmpty() ? QString() : f.path(chosen));
    f.click(browse == "PED" ? "pushButton_browse_PED_file" : "pushButton_browse_MAP_file");
    QCOMPARE(f.edit("lineEdit_PED_file_path")->text(), full(ped));
    QCOMPARE(f.edit("lineEdit_MAP_file_path")->text(), full(map));

    const DialogCall call = f.dialogs().calls.value(0);
    QCOMPARE(call.parent, &f.window());
    QCOMPARE(call.caption, QString("Open %1 File").arg(browse));
    const QString others =
        browse == "PED" ? ";;PLINK binary (*.bed);;VCF/BCF (*.vcf *.vcf.gz *.bcf)" : "";
    QCOMPARE(call.detail, QString("%1 File (*.%2)").arg(browse, browse.toLower()) + others);
}

void PanelsTest::threshold_edits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("0") << "0" << true;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0.05") << "0.05" << true;
    QTest::newRow("exponent") << "1e-05" << true;
    QTest::newRow("1.01") << "1.01" << false;
    QTest::newRow("-0.1") << "-0.1" << false;
    QTest::newRow("text") << "abc" << false;
    QTest::newRow("nan") << "nan" << false;
}

void PanelsTest::threshold_edits() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    WindowFixture f;
    f.click("checkBox_DataWithFemaleSamples");
    f.click("checkBox_AnalyzeSamplesWithoutGenderAnnotation");
    for (const char* field : kThresholdFields) {
        f.dialogs().forget();
        f.type(field, text);
        QCOMPARE(f.edit(field)->text(), accepted ? text : QString());
        const auto warnings = f.dialogs().warnings();
        QCOMPARE(warnings.size(), accepted ? 0 : 1);
        if (!accepted) {
            QCOMPARE(warnings[0].caption, QString("Warning"));
            QCOMPARE(warnings[0].detail, kThresholdWarning);
            QCOMPARE(warnings[0].parent, &f.window());
        }
        // Leaving the field finishes the edit again: an empty field is allowed.
        f.edit(field)->setFocus();
        f.edit("lineEdit_MissingRateThresholdInMaleSample" == QString(field)
                   ? "lineEdit_FemaleThreshold"
                   : "lineEdit_MissingRateThresholdInMaleSample")
            ->setFocus();
        QCOMPARE(f.dialogs().warnings().size(), accepted ? 0 : 1);
    }
}

// What Submit makes of a threshold field before the job gets it.
void PanelsTest::threshold_defaults_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("handed_on");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << ""
                           << "0.9" << 0.9;
    QTest::newRow("in range") << "0.25"
                              << "0.25" << 0.25;
    QTest::newRow("0") << "0"
                       << "0" << 0.0;
    QTest::newRow("1") << "1"
                       << "1" << 1.0;
    QTest::newRow("above 1") << "1.5"
                             << "0.9" << 0.9;
    QTest::newRow("below 0") << "-0.1"
                             << "0.9" << 0.9;
    QTest::newRow("nan") << "nan"
                         << "0.9" << 0.9;
    QTest::newRow("no number") << "abc"
                               << "abc" << 0.0;
}

void PanelsTest::threshold_defaults() {
    QFETCH(QString, text);
    QFETCH(QString, handed_on);
    QFETCH(double, value);
    const QString out = brenn::threshold_text_or_default(text, "0.9");
    QCOMPARE(out, handed_on);
    QCOMPARE(brenn::threshold_value(out), value);
}

void PanelsTest::check_boxes_enable_their_fields() {
    WindowFixture f;
    QLineEdit* calling = f.edit("lineEdit_CallingRateThresholdInFemaleSample");
    QLineEdit* female = f.edit("lineEdit_FemaleThreshold");

    f.click("checkBox_DataWithFemaleSamples");
    QVERIFY(calling->isEnabled());
    f.type("lineEdit_CallingRateThresholdInFemaleSample", "0.3");
    f.click("checkBox_DataWithFemaleSamples");
    QVERIFY(!calling->isEnabled());
    QCOMPARE(calling->text(), QString("0.3"));  // kept on screen

    f.click("checkBox_AnalyzeSamplesWithoutGenderAnnotation");
    QVERIFY(female->isEnabled());
    f.type("lineEdit_FemaleThreshold", "0.8");
    f.click("checkBox_AnalyzeSamplesWithoutGenderAnnotation");
    QVERIFY(!female->isEnabled());
    QVERIFY(female->text().isEmpty());  // emptied, so Submit hands over 0.9

    // Setting a box from code is not a click: the fields do not follow.
    f.w<QCheckBox>("checkBox_DataWithFemaleSamples")->setChecked(true);
    QVERIFY(!calling->isEnabled());
    QVERIFY(f.dialogs().calls.isEmpty());
}

void PanelsTest::plink_reset() {
    WindowFixture f;
    f.choose_isogg(f.path("isogg.txt"));
    f.dialogs().file_answers << f.path("ngs.txt");
    f.click("checkBox_SNPAnnotation");
    f.dialogs().file_answers << f.path("a.ped") << f.path("a.map");
    f.click("pushButton_browse_PED_file");
    f.click("pushButton_browse_MAP_file");
    f.type("lineEdit_MissingRateThresholdInMaleSample", "0.1");
    f.click("checkBox_DataWithFemaleSamples");
    f.type("lineEdit_CallingRateThresholdInFemaleSample", "0.2");
    f.click("checkBox_AnalyzeSamplesWithoutGenderAnnotation");
    f.type("lineEdit_FemaleThreshold", "0.7");

    f.click("plink_pushButton_reset");
    for (const char* e :
         {"lineEdit_PED_file_path", "lineEdit_MAP_file_path",
          "lineEdit_MissingRateThresholdInMaleSample",
          "lineEdit_CallingRateThresholdInFemaleSample", "lineEdit_FemaleThreshold"})
        QVERIFY2(f.edit(e)->text().isEmpty(), e);
    QVERIFY(!f.edit("lineEdit_FemaleThreshold")->isEnabled());
    QVERIFY(!f.edit("lineEdit_CallingRateThresholdInFemaleSample")->isEnabled());
    QVERIFY(f.edit("lineEdit_MissingRateThresholdInMaleSample")->isEnabled());
    QVERIFY(!checked(f, "checkBox_DataWithFemaleSamples"));
    QVERIFY(!checked(f, "checkBox_AnalyzeSamplesWithoutGenderAnnotation"));
    // The shared rows and the submit buttons stay.
    QCOMPARE(f.edit("lineEdit_ISOGG_file_path")->text(), f.path("isogg.txt"));
    QVERIFY(checked(f, "checkBox_SNPAnnotation"));
    QCOMPARE(f.edit("lineEdit_SNPAnnotation_file_path")->text(), f.path("ngs.txt"));
    QVERIFY(f.button("plink_pushButton_submit")->isEnabled());
    QVERIFY(f.button("network_pushButton_submit")->isEnabled());
}

// Checking the filter box asks for the STA file, then the RDF file; a refused dialog undoes
// the check with a notice of its own.
void PanelsTest::filter_box_data() {
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("notice");  // empty: none
    QTest::newRow("STA cancelled")
        << QStringList{""} << "Chooseing a STA file is necessary for this function.";
    QTest::newRow("RDF cancelled")
        << QStringList{"run.sta", ""}
        << "Chooseing a RDF file is necessary for this function as well.";
    QTest::newRow("both chosen") << QStringList{"run.sta", "run.rdf"} << "";
}

void PanelsTest::filter_box() {
    QFETCH(QStringList, answers);
    QFETCH(QString, notice);
    WindowFixture f;
    for (const QString& a : answers)
        f.dialogs().file_answers << (a.isEmpty() ? a : f.path(a));
    f.click("checkBox_fliterRecurrentMutation");

    const auto opens = f.dialogs().of_kind(DialogCall::OpenFile);
    QCOMPARE(opens.size(), answers.size());  // the RDF dialog only after an STA file
    QCOMPARE(opens[0].caption, QString("Open STA File"));
    QCOMPARE(opens[0].detail, QString("STA File (*.sta)"));
    if (opens.size() > 1) {
        QCOMPARE(opens[1].caption, QString("Open RDF File"));
        QCOMPARE(opens[1].detail, QString("RDF File (*.rdf)"));
    }

    const bool ok = notice.isEmpty();
    const auto warnings = f.dialogs().warnings();
    QCOMPARE(warnings.size(), ok ? 0 : 1);
    if (!ok) {
        QCOMPARE(warnings[0].caption, QString("Notice"));
        QCOMPARE(warnings[0].detail, notice);
        QCOMPARE(warnings[0].parent, nullptr);  // a box of its own
    }
    QCOMPARE(checked(f, "checkBox_fliterRecurrentMutation"), ok);
    for (const char* name : {"lineEdit_STA_file_path", "pushButton_browse_STA_file",
                             "lineEdit_RDF_file_path", "pushButton_browse_RDF_file"})
        QVERIFY2(f.w<QWidget>(name)->isEnabled() == ok, name);
    QCOMPARE(f.edit("lineEdit_STA_file_path")->text(), ok ? f.path("run.sta") : QString());
    QCOMPARE(f.edit("lineEdit_RDF_file_path")->text(), ok ? f.path("run.rdf") : QString());

    // Unchecking empties and disables both rows.
    if (ok) {
        f.click("checkBox_fliterRecurrentMutation");
        QVERIFY(f.edit("lineEdit_STA_file_path")->text().isEmpty());
        QVERIFY(f.edit("lineEdit_RDF_file_path")->text().isEmpty());
        QVERIFY(!f.edit("lineEdit_STA_file_path")->isEnabled());
        QVERIFY(!f.button("pushButton_browse_RDF_file")->isEnabled());
    }
}

void PanelsTest::network_reset() {
    WindowFixture f;
    f.choose_isogg(f.path("isogg.txt"));
    f.dialogs().file_answers << f.path("net.fdi") << f.path("run.sta") << f.path("run.rdf");
    f.click("pushButton_browse_FDI_file");
    f.click("checkBox_fliterRecurrentMutation");
    QVERIFY(checked(f, "checkBox_fliterRecurrentMutation"));

    f.click("network_pushButton_reset");
    QVERIFY(f.edit("lineEdit_FDI_file_path")->text().isEmpty());
    QVERIFY(!checked(f, "checkBox_fliterRecurrentMutation"));
    for (const char* e : {"lineEdit_STA_file_path", "lineEdit_RDF_file_path"}) {
        QVERIFY2(f.edit(e)->text().isEmpty(), e);
        QVERIFY2(!f.edit(e)->isEnabled(), e);
    }
    QVERIFY(!f.button("pushButton_browse_STA_file")->isEnabled());
    QVERIFY(!f.button("pushButton_browse_RDF_file")->isEnabled());
    QCOMPARE(f.edit("lineEdit_ISOGG_file_path")->text(), f.path("isogg.txt"));
    QVERIFY(f.button("network_pushButton_submit")->isEnabled());
}

void PanelsTest::network_submit_needs_fdi_and_isogg() {
    WindowFixture f;
    f.choose_isogg(f.path("isogg.txt"));
    f.dialogs().forget();
    f.click("network_pushButton_submit");  // no FDI file: says so, asks for no folder
    QCOMPARE(f.dialogs().calls.size(), 1);
    QCOMPARE(f.dialogs().calls[0].kind, DialogCall::Warning);
    QVERIFY(f.dialogs().calls[0].detail.contains("FDI File"));
}

// A cancelled folder dialog ends Submit: no question, no job, no notice, even in filter mode.
void PanelsTest::cancelled_folder_ends_network_submit() {
    WindowFixture f;
    f.choose_isogg(f.path("isogg.txt"));
    f.dialogs().file_answers << f.path("net.fdi") << f.path("run.sta") << f.path("run.rdf");
    f.click("pushButton_browse_FDI_file");
    f.click("checkBox_fliterRecurrentMutation");
    // Outputs named as if the folder were empty must not count either.
    f.write("brenn_Filter_Report.txt", "old\n");
    f.dialogs().forget();
    f.click("network_pushButton_submit");
    QCOMPARE(f.dialogs().calls.size(), 1);
    QCOMPARE(f.dialogs().calls[0].kind, DialogCall::Folder);
    QCOMPARE(f.dialogs().calls[0].caption, QString("Save Output"));
    QCOMPARE(f.dialogs().calls[0].parent, &f.window());
    QVERIFY(f.button("network_pushButton_submit")->isEnabled());
}

// Existing outputs in the chosen folder are replaced only after a Yes. Without a run log in
// the working folder the job that follows a Yes stops at once, writing nothing.
void PanelsTest::replace_question_data() {
    QTest::addColumn<bool>("filter");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QStringList>("removed");

    const QStringList no_filter{"brenn_No_Filter_Report.txt", "brenn_No_Filter_Link.xml",
                                "brenn_No_Filter_Annotation.txt"};
    QTest::newRow("nothing there") << false << QStringList{} << true << false << QStringList{};
    QTest::newRow("other mode's files")
        << false << QStringList{"brenn_Filter_Report.txt"} << true << false << QStringList{};
    QTest::newRow("No keeps everything") << false << no_filter << false << true << QStringList{};
    QTest::newRow("Yes replaces") << false << no_filter << true << true << no_filter;
    QTest::newRow("annotation file alone")
        << false << QStringList{"brenn_No_Filter_Annotation.txt"} << true << true
        << QStringList{"brenn_No_Filter_Annotation.txt"};

    const QStringList filter_all{"brenn_Filter_Report.txt",     "brenn_Filter_Link.xml",
                                 "brenn_Filter_Annotation.txt", "brenn_Filter_New_RDF.rdf",
                                 "brenn_Filter_New_RDF.fasta",  "brenn_Filter_New_Fasta.fasta"};
    QTest::newRow("filter, Yes") << true << filter_all << true << true
                                 << QStringList{
                                        "brenn_Filter_Report.txt", "brenn_Filter_Annotation.txt",
                                        "brenn_Filter_New_RDF.rdf", "brenn_Filter_New_RDF.fasta"};
    QTest::newRow("filter, No") << true << filter_all << false << true << QStringList{};
    QTest::newRow("filter, link alone")
        << true << QStringList{"brenn_Filter_Link.xml"} << true << true << QStringList{};
    QTest::newRow("filter, new FASTA alone")
        << true << QStringList{"brenn_Filter_New_RDF.fasta"} << true << true
        << QStringList{"brenn_Filter_New_RDF.fasta"};
    QTest::newRow("filter, new RDF alone")
        << true << QStringList{"brenn_Filter_New_RDF.rdf"} << true << true
        << QStringList{"brenn_Filter_New_RDF.rdf"};
    QTest::newRow("filter, a name no job writes")
        << true << QStringList{"brenn_Filter_New_Fasta.fasta"} << true << false << QStringList{};
}

void PanelsTest::replace_question() {
    QFETCH(bool, filter);
    QFETCH(QStringList, existing);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(QStringList, removed);
    WindowFixture f;
    f.choose_isogg(f.path("isogg.txt"));
    f.dialogs().file_answers << f.path("net.fdi");
    f.click("pushButton_browse_FDI_file");
    if (filter) {
        f.dialogs().file_answers << f.path("run.sta") << f.path("run.rdf");
        f.click("checkBox_fliterRecurrentMutation");
    }
    for (const QString& name : existing)
        f.write("out/" + name, "old\n");
    f.dialogs().forget();
    f.dialogs().file_answers << f.path("out");
    f.dialogs().question_answers << answer;

    f.click("network_pushButton_submit");
    const auto questions = f.dialogs().of_kind(DialogCall::Question);
    QCOMPARE(questions.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(questions[0].caption, QString("Notice"));
        QCOMPARE(questions[0].detail, QString("Files already exist. Replace them or not."));
        QCOMPARE(questions[0].parent, &f.window());
    }
    if (asked && !answer) {
        // No: nothing starts and nothing is shown.
        QCOMPARE(f.dialogs().calls.size(), 2);
    } else {
        // The job ran and stopped for want of a run log; no reminder follows a failed job.
        const auto warnings = f.dialogs().warnings();
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].caption, QString("Notice"));
    }
    for (const QString& name : existing)
        QVERIFY2(QFile::exists(f.path("out/" + name)) == !removed.contains(name), qPrintable(name));
    QVERIFY(f.button("network_pushButton_submit")->isEnabled());
}

// The new RDF of an earlier run, chosen as this run's input in the same folder, is not deleted
// by a Yes: the window names the clash and starts nothing.
void PanelsTest::replace_spares_the_input_rdf() {
    WindowFixture f;
    f.choose_isogg(f.path("isogg.txt"));
    f.write("out/brenn_Filter_New_RDF.rdf", "  ;1.0\n");
    f.write("out/brenn_Filter_Report.txt", "old\n");
    f.dialogs().file_answers << f.path("net.fdi") << f.path("run.sta")
                             << f.path("out/brenn_Filter_New_RDF.rdf");
    f.click("pushButton_browse_FDI_file");
    f.click("checkBox_fliterRecurrentMutation");
    f.dialogs().forget();
    f.dialogs().file_answers << f.path("out");
    f.dialogs().question_answers << true;

    f.click("network_pushButton_submit");
    QCOMPARE(f.dialogs().of_kind(DialogCall::Question).size(), 1);
    const auto warnings = f.dialogs().warnings();
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(warnings[0].caption, QString("Notice"));
    QVERIFY2(warnings[0].detail.contains("brenn_Filter_New_RDF.rdf"),
             qPrintable(warnings[0].detail));
    QVERIFY(QFile::exists(f.path("out/brenn_Filter_New_RDF.rdf")));
    QVERIFY(QFile::exists(f.path("out/brenn_Filter_Report.txt")));
    QVERIFY(f.button("network_pushButton_submit")->isEnabled());
}

void PanelsTest::plink_submit_asks_for_the_rdf_file() {
    WindowFixture f;
    f.choose_isogg(f.path("isogg.txt"));
    f.dialogs().forget();
    f.click("plink_pushButton_submit");  // no PED or MAP file: a notice, no save dialog
    QCOMPARE(f.dialogs().calls.size(), 1);
    QCOMPARE(f.dialogs().calls[0].kind, DialogCall::Warning);

    f.dialogs().file_answers << f.path("a.ped") << f.path("a.map");
    f.click("pushButton_browse_PED_file");
    f.click("pushButton_browse_MAP_file");
    f.dialogs().forget();
    f.click("plink_pushButton_submit");  // save dialog cancelled: nothing else happens
    QCOMPARE(f.dialogs().calls.size(), 1);
    const DialogCall save = f.dialogs().calls[0];
    QCOMPARE(save.kind, DialogCall::SaveFile);
    QCOMPARE(save.parent, &f.window());
    QCOMPARE(save.caption, QString("Save RDF File"));
    QCOMPARE(save.proposed, QString("a.rdf"));
    QCOMPARE(save.detail, QString("RDF File (*.rdf)"));
    QVERIFY(!QFile::exists(f.path("Brenn.log")));
    QVERIFY(f.button("plink_pushButton_submit")->isEnabled());
}

QTEST_MAIN(PanelsTest)
#include "panels_test.moc"

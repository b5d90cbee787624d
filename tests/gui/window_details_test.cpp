// The small things of the window a user meets on the way: what each number field means, the
// rows naming the kind of genotype file chosen, the options set under "More options…" shown
// on the form, the progress text that always fits, and the order Tab walks.
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "job_progress_strip.h"
#include "standard_dialogs.h"
#include "temporary_settings.h"
#include "window_fixture.h"
#include "window_settings.h"

class WindowDetailsTest : public QObject {
    Q_OBJECT

  private slots:
    void every_number_field_says_what_it_means();
    void rows_name_the_kind_of_genotype_file();
    void options_set_are_named_on_the_form();
    void progress_text_is_never_cut_off();
    void tab_visits_the_buttons_left_to_right();
    void file_dialogs_start_in_the_last_sessions_folder();
};

void WindowDetailsTest::every_number_field_says_what_it_means() {
    WindowFixture f;
    const std::pair<const char*, const char*> fields[] = {
        {"lineEdit_MissingRateThresholdInMaleSample", "0.05: up to 5 of every 100 men"},
        {"lineEdit_CallingRateThresholdInFemaleSample", "called in up to half of the women"},
        {"lineEdit_FemaleThreshold", "taken as a man"},
        {"build_lineEdit_epsilon", "10 = one mutation at weight 10"},
    };
    for (const auto& [name, words] : fields)
        QVERIFY2(f.edit(name)->toolTip().contains(QString::fromUtf8(words)), name);
}

void WindowDetailsTest::rows_name_the_kind_of_genotype_file() {
    WindowFixture f;
    const struct {
        const char* file;
        const char* ped_label;
        const char* map_label;
        bool map_row;
    } rows[] = {
        {"trio.bed", ".bed File:", ".bim File:", true},
        {"calls.vcf.gz", "VCF File:", "MAP File:", false},
        {"geno.ped", "PED File:", "MAP File:", true},
    };
    for (const auto& row : rows) {
        f.dialogs().file_answers << f.write(row.file, "x\n");
        f.click("pushButton_browse_PED_file");
        QCOMPARE(f.w<QLabel>("label_PED_file")->text(), QString(row.ped_label));
        QCOMPARE(f.w<QLabel>("label_MAP_file")->text(), QString(row.map_label));
        QCOMPARE(f.edit("lineEdit_MAP_file_path")->isEnabled(), row.map_row);
    }
    f.dialogs().file_answers << f.write("calls.bcf", "x\n");
    f.click("pushButton_browse_PED_file");
    f.click("plink_pushButton_reset");
    QCOMPARE(f.w<QLabel>("label_PED_file")->text(), QString("PED File:"));
    QVERIFY(f.edit("lineEdit_MAP_file_path")->isEnabled());
}

void WindowDetailsTest::options_set_are_named_on_the_form() {
    WindowFixture f;
    QLabel* line = f.w<QLabel>("label_optional_parameter_4");
    const QString dashes = line->text();
    brenn::PlinkOptions options;
    options.y_only = true;
    options.sex_file = f.path("sex.txt");
    f.dialogs().plink_options_answer = options;
    f.click("plink_pushButton_more_options");
    QCOMPARE(line->toolTip(), QString("More options: Y-chromosome SNPs only, sex file sex.txt"));
    QVERIFY(line->text().startsWith("More options: Y-chromosome SNPs only"));
    f.dialogs().plink_options_answer = brenn::PlinkOptions{};
    f.click("plink_pushButton_more_options");
    QCOMPARE(line->text(), dashes);
}

void WindowDetailsTest::progress_text_is_never_cut_off() {
    WindowFixture f;
    auto* strip = f.w<brenn::JobProgressStrip>("job_progress_strip");
    auto* bar = f.w<QProgressBar>("job_progressBar");
    brenn::JobControl control;
    const int handle = strip->begin("Network build", control);
    const QString steps[] = {
        "step 2 of 5: Filling missing calls",
        "step 3 of 5: round 12, 1233 taxa (456 median vectors), 7890 links, and more words "
        "than any strip can hold",
    };
    for (const QString& step : steps) {
        strip->set_progress(handle, 40, step);
        const QString shown = bar->format().replace("%p", "40");
        QVERIFY2(QFontMetrics(bar->font()).horizontalAdvance(shown) <= bar->width(),
                 qPrintable(shown));
        QVERIFY(bar->toolTip().contains(step));  // the whole text, always
    }
    strip->end(handle);
}

void WindowDetailsTest::tab_visits_the_buttons_left_to_right() {
    WindowFixture f;
    f.choose_isogg(f.write("isogg.txt", "M9;100;K\n"));
    f.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));
    const char* order[] = {"plink_pushButton_reset", "plink_pushButton_more_options",
                           "plink_pushButton_submit"};
    f.button(order[0])->setFocus();
    for (const char* next : {order[1], order[2]}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString(next));
    }
}

void WindowDetailsTest::file_dialogs_start_in_the_last_sessions_folder() {
    use_temporary_settings();
    QCOMPARE(brenn::StandardDialogs().last_folder(), QString());
    brenn::window_settings()->setValue("Dialogs/lastFolder", "/data/run7");
    QCOMPARE(brenn::StandardDialogs().last_folder(), QString("/data/run7"));
}

QTEST_MAIN(WindowDetailsTest)
#include "window_details_test.moc"

// The window's traps for a new user, one row each: every row drives the window as a user
// would (scripted dialogs, or the platform's own dialogs where the row is about them) and
// checks that the trap is gone.
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <memory>

#include "standard_dialogs.h"
#include "window_fixture.h"

namespace {

using Hazard = void (*)();

// Runs `answer` on the next modal widget to open (polling, since the dialog's own event loop
// is what runs the timer), then stops.
// Answers the next modal dialog, and again while that dialog stays open: a file dialog shown
// but not settled yet (its folder still loading) may pass over an answer.
void answer_next_modal(const std::function<void(QWidget*)>& answer) {
    struct Answered {
        bool once = false;
        QPointer<QWidget> modal;
    };
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto answered = std::make_shared<Answered>();
    QObject::connect(timer, &QTimer::timeout, [timer, answer, answered] {
        QWidget* modal = QApplication::activeModalWidget();
        if (answered->once && (answered->modal.isNull() || modal != answered->modal.data())) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        if (!modal)
            return;
        answered->once = true;
        answered->modal = modal;
        answer(modal);
    });
    timer->start();
}

void ped_without_map_empties_the_map_field() {
    WindowFixture f;
    f.write("old.map", "Y rs1 0 1\n");
    f.write("old.ped", "F I 0 0 1 -9 A A\n");
    f.dialogs().file_answers << f.path("old.ped") << f.path("new.ped");
    f.click("pushButton_browse_PED_file");
    QCOMPARE(f.edit("lineEdit_MAP_file_path")->text(), f.path("old.map"));
    f.write("new.ped", "F I 0 0 1 -9 A A\n");
    f.click("pushButton_browse_PED_file");
    QCOMPARE(f.edit("lineEdit_PED_file_path")->text(), f.path("new.ped"));
    QVERIFY(f.edit("lineEdit_MAP_file_path")->text().isEmpty());
}

void submit_that_cannot_start_names_the_empty_field() {
    WindowFixture f;
    f.choose_isogg(f.write("isogg.txt", "M9;1;K\n"));
    f.dialogs().file_answers << f.write("a.ped", "F I 0 0 1 -9 A A\n");
    f.click("pushButton_browse_PED_file");  // no a.map beside it
    f.dialogs().forget();
    f.click("plink_pushButton_submit");
    QCOMPARE(f.dialogs().calls.size(), 1);
    const DialogCall plink = f.dialogs().calls[0];
    QCOMPARE(plink.kind, DialogCall::Warning);
    QCOMPARE(plink.caption, QString("Notice"));
    QCOMPARE(plink.detail, QString("Please choose the MAP File first."));
    QVERIFY2(plink.informative.contains("\"MAP File:\""), qPrintable(plink.informative));

    f.dialogs().forget();
    f.click("network_pushButton_submit");
    QCOMPARE(f.dialogs().calls.size(), 1);
    QCOMPARE(f.dialogs().calls[0].detail, QString("Please choose the FDI File first."));
}

// The platform's own dialogs: the second starts where the first was answered.
void file_dialogs_start_in_the_folder_last_used() {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("data");
    const QString chosen = dir.filePath("data/x.txt");
    QFile(chosen).open(QIODevice::WriteOnly);
    brenn::StandardDialogs dialogs;
    QString first_start;
    answer_next_modal([&](QWidget* modal) {
        auto* d = qobject_cast<QFileDialog*>(modal);
        first_start = d->directory().absolutePath();
        d->selectFile(chosen);
        // The name field takes a selected file only while it has no focus, which the platform
        // may or may not have given it: the answer types the name in, as a user would.
        if (auto* name = d->findChild<QLineEdit*>("fileNameEdit"))
            name->setText(chosen);
        static_cast<QDialog*>(d)->accept();  // accept() is protected in QFileDialog
    });
    QCOMPARE(dialogs.open_file(nullptr, "Open ISOGG File", "ISOGG File (*.txt)"), chosen);
    QString second_start;
    answer_next_modal([&](QWidget* modal) {
        second_start = qobject_cast<QFileDialog*>(modal)->directory().absolutePath();
        qobject_cast<QFileDialog*>(modal)->reject();
    });
    QVERIFY(dialogs.open_file(nullptr, "Open PED File", "PED File (*.ped)").isEmpty());
    QCOMPARE(second_start, dir.filePath("data"));

    QString proposed;
    answer_next_modal([&](QWidget* modal) {
        auto* d = qobject_cast<QFileDialog*>(modal);
        proposed = QDir(d->directory()).filePath(d->findChild<QLineEdit*>()->text());
        d->reject();
    });
    dialogs.save_file(nullptr, "Save RDF File", "geno.rdf", "RDF File (*.rdf)");
    QCOMPARE(proposed, dir.filePath("data/geno.rdf"));
}

void rdf_save_dialog_proposes_the_ped_name() {
    WindowFixture f;
    f.choose_isogg(f.write("isogg.txt", "M9;1;K\n"));
    f.write("hapmap3.chrY.map", "Y rs1 0 1\n");
    f.dialogs().file_answers << f.write("hapmap3.chrY.ped", "F I 0 0 1 -9 A A\n");
    f.click("pushButton_browse_PED_file");
    f.click("plink_pushButton_submit");  // save dialog cancelled
    const auto saves = f.dialogs().of_kind(DialogCall::SaveFile);
    QCOMPARE(saves.size(), 1);
    QCOMPARE(saves[0].proposed, QString("hapmap3.chrY.rdf"));
}

void replace_question_lists_the_files_and_defaults_to_no() {
    WindowFixture f;
    f.choose_isogg(f.write("isogg.txt", "M9;1;K\n"));
    f.dialogs().file_answers << f.write("run.fdi", "x\n") << f.path("out");
    f.click("pushButton_browse_FDI_file");
    const QString report = f.write("out/brenn_No_Filter_Report.txt", "old\n");
    f.click("network_pushButton_submit");  // answered No
    const auto questions = f.dialogs().of_kind(DialogCall::Question);
    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions[0].detail, QString("Files already exist. Replace them or not."));
    QVERIFY2(questions[0].informative.contains(QDir::toNativeSeparators(report)),
             qPrintable(questions[0].informative));
    QVERIFY(!questions[0].informative.contains("Link"));  // not there, so not deleted
    QCOMPARE(f.read("out/brenn_No_Filter_Report.txt"), QByteArray("old\n"));

    // The platform's box: No is the default button, and Escape means No.
    brenn::StandardDialogs dialogs;
    QMessageBox::StandardButton default_button = QMessageBox::NoButton;
    answer_next_modal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        default_button = box->standardButton(box->defaultButton());
        QTest::keyClick(box, Qt::Key_Return);
    });
    QVERIFY(!dialogs.ask_yes_no(nullptr, "Notice", "Files already exist. Replace them or not.",
                                report));
    QCOMPARE(default_button, QMessageBox::No);
}

void threshold_warning_names_the_field() {
    WindowFixture f;
    f.type("lineEdit_MissingRateThresholdInMaleSample", "5");
    const auto warnings = f.dialogs().warnings();
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(warnings[0].detail, QString("Input value is a decimal,\nranging from 0 to 1."));
    QVERIFY2(warnings[0].informative.contains(
                 f.w<QLabel>("label_MissingRateThresholdInMaleSample")->text()),
             qPrintable(warnings[0].informative));
    QVERIFY(warnings[0].informative.contains("\"5\""));
}

// Filter mode whose job fails (no run log): no reminder, since no new RDF file was written.
// The reminder after a run that wrote one is checked with the whole run elsewhere.
void rebuild_reminder_only_after_a_new_rdf() {
    WindowFixture f;
    f.choose_isogg(f.write("isogg.txt", "M9;1;K\n"));
    f.dialogs().file_answers << f.write("run.sta", "x\n") << f.write("in.rdf", "x\n");
    f.click("checkBox_fliterRecurrentMutation");
    f.dialogs().file_answers << f.write("run.fdi", "x\n");
    f.click("pushButton_browse_FDI_file");
    f.dialogs().forget();
    f.dialogs().file_answers << f.path("");  // the working folder, which has no Brenn.log
    f.click("network_pushButton_submit");
    const auto warnings = f.dialogs().warnings();
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(warnings[0].detail,
             QString("Brenn.log doesn't exist. Please utilize plink module first."));
    // Below the fixed notice: which run log was looked for.
    QVERIFY2(warnings[0].informative.contains(QDir::current().absoluteFilePath("Brenn.log")),
             qPrintable(warnings[0].informative));
}

void about_shows_the_version_and_no_placeholder() {
    WindowFixture f;
    const QString about = f.w<QTextBrowser>("textBrowser")->toPlainText();
    QVERIFY2(about.contains("Version " BRENN_VERSION), qPrintable(about));
    for (const char* placeholder : {"@VERSION@", "[", "to be filled in"})
        QVERIFY2(!about.contains(QLatin1String(placeholder)), placeholder);
}

}  // namespace

Q_DECLARE_METATYPE(Hazard)

class HazardsTest : public QObject {
    Q_OBJECT

  private slots:
    void hazard_data();
    void hazard();
};

void HazardsTest::hazard_data() {
    QTest::addColumn<Hazard>("check");
    QTest::newRow("PED without MAP empties the MAP field")
        << &ped_without_map_empties_the_map_field;
    QTest::newRow("Submit that cannot start names the empty field")
        << &submit_that_cannot_start_names_the_empty_field;
    QTest::newRow("file dialogs start in the folder last used")
        << &file_dialogs_start_in_the_folder_last_used;
    QTest::newRow("RDF save dialog proposes the PED's name")
        << &rdf_save_dialog_proposes_the_ped_name;
    QTest::newRow("replace question lists the files, defaults to No")
        << &replace_question_lists_the_files_and_defaults_to_no;
    QTest::newRow("threshold warning names the field") << &threshold_warning_names_the_field;
    QTest::newRow("rebuild reminder only after a new RDF")
        << &rebuild_reminder_only_after_a_new_rdf;
    QTest::newRow("About shows the version, no placeholder")
        << &about_shows_the_version_and_no_placeholder;
}

void HazardsTest::hazard() {
    QFETCH(Hazard, check);
    check();
}

QTEST_MAIN(HazardsTest)
#include "hazards_test.moc"

// The form as the user first sees it: every widget by name, class, place, text, font and
// state; the fixed window size; the About page and the logo; the tab font fitting; the texts'
// translation context.
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QTranslator>

#include "app_resources.h"
#include "scripted_dialogs.h"
#include "tab_font.h"
#include "window_fixture.h"

namespace {

const QString kOptional =
    QString(26, '-') + QString(5, ' ') + "Optional" + QString(5, ' ') + QString(26, '-');
const QString kDashes =
    QString(21, '-') + QString(5, ' ') + QString(25, '-') + QString(4, ' ') + QString(21, '-');

// Explicit font of a widget: 0 means "takes the tab widget's size".
struct FormRow {
    const char* name;
    const char* cls;
    const char* parent;
    QRect geometry;
    QString text;
    bool enabled;
    bool read_only;
    int point_size;
};

// clang-format off
const FormRow kForm[] = {
    {"tabWidget", "QTabWidget", "centralWidget", {3, 30, 911, 461}, {}, true, false, -1},
    {"copyright_label", "QLabel", "centralWidget", {10, 490, 181, 16}, "*", true, false, -1},
    {"logo_label", "QLabel", "centralWidget", {750, 3, 151, 51}, "", true, false, -1},
    {"label_ISOGG_file", "QLabel", "Main", {10, 20, 81, 16}, "ISOGG File:", true, false, 0},
    {"lineEdit_ISOGG_file_path", "QLineEdit", "Main", {100, 20, 241, 21}, "", true, true, 0},
    {"pushButton_browse_ISOGG_file", "QPushButton", "Main", {350, 19, 75, 23}, "Browse", true, false, 11},
    {"checkBox_SNPAnnotation", "QCheckBox", "Main", {10, 50, 381, 21}, "Append Other Annotation File (e.g. NGS Data) (Optional):", true, false, 0},
    {"lineEdit_SNPAnnotation_file_path", "QLineEdit", "Main", {390, 50, 231, 21}, "", false, true, 0},
    {"pushButton_browse_SNPAnnotation_file", "QPushButton", "Main", {630, 49, 75, 23}, "Browse", false, false, 0},
    {"Plink_Module", "QGroupBox", "Main", {7, 90, 441, 331}, "PLINK ", true, false, 0},
    {"Network_Module", "QGroupBox", "Main", {460, 90, 441, 331}, "NETWORK", true, false, 0},
    {"label_PED_file", "QLabel", "Plink_Module", {10, 30, 61, 21}, "PED File:", true, false, 0},
    {"lineEdit_PED_file_path", "QLineEdit", "Plink_Module", {80, 30, 271, 23}, "", true, true, 0},
    {"pushButton_browse_PED_file", "QPushButton", "Plink_Module", {360, 30, 75, 23}, "Browse", true, false, 11},
    {"label_MAP_file", "QLabel", "Plink_Module", {10, 70, 71, 21}, "MAP File:", true, false, 0},
    {"lineEdit_MAP_file_path", "QLineEdit", "Plink_Module", {80, 70, 271, 23}, "", true, true, 0},
    {"pushButton_browse_MAP_file", "QPushButton", "Plink_Module", {360, 70, 75, 23}, "Browse", true, false, 11},
    {"label_MissingRateThresholdInMaleSample", "QLabel", "Plink_Module", {10, 110, 341, 21}, "Missing Rate Threshold In Male Samples (Default 0.05):", true, false, 0},
    {"lineEdit_MissingRateThresholdInMaleSample", "QLineEdit", "Plink_Module", {360, 110, 71, 23}, "", true, false, 0},
    {"label_optional_parameter_1", "QLabel", "Plink_Module", {10, 140, 421, 21}, kOptional, true, false, 0},
    {"checkBox_DataWithFemaleSamples", "QCheckBox", "Plink_Module", {10, 160, 311, 21}, "Data With Female Samples", true, false, 0},
    {"label_CallingRateThresholdInFemaleSample", "QLabel", "Plink_Module", {10, 190, 341, 21}, "Calling Rate Threshold In Female Samples (Default 0.5):", true, false, 0},
    {"lineEdit_CallingRateThresholdInFemaleSample", "QLineEdit", "Plink_Module", {360, 190, 71, 23}, "", false, false, 0},
    {"checkBox_AnalyzeSamplesWithoutGenderAnnotation", "QCheckBox", "Plink_Module", {10, 220, 301, 21}, "Analyze Samples Without Gender Annotation", true, false, 0},
    {"label_FemaleThreshold", "QLabel", "Plink_Module", {10, 250, 201, 21}, "Female Threshold (Default 0.9):", true, false, 0},
    {"lineEdit_FemaleThreshold", "QLineEdit", "Plink_Module", {210, 250, 71, 23}, "", false, false, 0},
    {"label_optional_parameter_4", "QLabel", "Plink_Module", {10, 270, 421, 21}, kDashes, true, false, 0},
    {"plink_pushButton_reset", "QPushButton", "Plink_Module", {70, 300, 75, 23}, "Reset", true, false, 11},
    {"plink_pushButton_submit", "QPushButton", "Plink_Module", {280, 300, 75, 23}, "Submit", false, false, 11},
    {"label_FDI_file", "QLabel", "Network_Module", {10, 70, 61, 21}, "FDI File:", true, false, 0},
    {"lineEdit_FDI_file_path", "QLineEdit", "Network_Module", {80, 70, 261, 23}, "", true, true, 0},
    {"pushButton_browse_FDI_file", "QPushButton", "Network_Module", {350, 70, 75, 23}, "Browse", true, false, 11},
    {"label_RunLog_file", "QLabel", "Network_Module", {10, 105, 71, 21}, "Run Log:", true, false, 0},
    {"lineEdit_RunLog_file_path", "QLineEdit", "Network_Module", {80, 105, 261, 23}, "", true, true, 0},
    {"pushButton_browse_RunLog_file", "QPushButton", "Network_Module", {350, 105, 75, 23}, "Browse", true, false, 11},
    {"label_optional_parameter_2", "QLabel", "Network_Module", {10, 140, 421, 21}, kOptional, true, false, 0},
    {"checkBox_fliterRecurrentMutation", "QCheckBox", "Network_Module", {10, 170, 391, 21}, "Filter Recurrent Mutations And Generate New RDF File", true, false, 0},
    {"label_STA_file", "QLabel", "Network_Module", {10, 210, 61, 21}, "STA File:", true, false, 0},
    {"lineEdit_STA_file_path", "QLineEdit", "Network_Module", {80, 210, 261, 23}, "", false, true, 0},
    {"pushButton_browse_STA_file", "QPushButton", "Network_Module", {350, 210, 75, 23}, "Browse", false, false, 11},
    {"label_RDF_file", "QLabel", "Network_Module", {10, 251, 71, 21}, "RDF File:", true, false, 0},
    {"lineEdit_RDF_file_path", "QLineEdit", "Network_Module", {80, 251, 261, 21}, "", false, false, 0},
    {"pushButton_browse_RDF_file", "QPushButton", "Network_Module", {350, 250, 75, 23}, "Browse", false, false, 0},
    {"label_optional_parameter_3", "QLabel", "Network_Module", {10, 270, 421, 21}, kDashes, true, false, 0},
    {"network_pushButton_reset", "QPushButton", "Network_Module", {50, 300, 75, 23}, "Reset", true, false, 11},
    {"network_pushButton_submit", "QPushButton", "Network_Module", {290, 300, 75, 23}, "Submit", false, false, 11},
    {"textBrowser", "QTextBrowser", "About", {8, 10, 891, 411}, "*", true, true, -1},
};
// clang-format on

QString text_of(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    return {};
}

// Records the context of every text looked up and marks the texts of "MainWindow".
class ContextRecorder : public QTranslator {
  public:
    QSet<QString> contexts;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override {
        const_cast<ContextRecorder*>(this)->contexts.insert(QString::fromLatin1(context));
        return QStringLiteral("<T>") + QString::fromUtf8(source);
    }
};

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void form_matches_table_data();
    void form_matches_table();
    void window_is_fixed_and_plain();
    void about_page_logo_and_icon();
    void tab_font_fits_the_widest_label();
    void fitting_rule_and_lower_bound();
    void texts_pass_translation_in_main_window_context();
};

void MainWindowTest::form_matches_table_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kForm)); ++i)
        QTest::newRow(kForm[i].name) << i;
}

void MainWindowTest::form_matches_table() {
    QFETCH(int, row);
    const FormRow& r = kForm[row];
    WindowFixture f;
    QWidget* w = f.w<QWidget>(r.name);
    QCOMPARE(QString(w->metaObject()->className()), QString(r.cls));
    QCOMPARE(w->parentWidget()->objectName(), QString(r.parent));
    QCOMPARE(w->geometry(), r.geometry);
    if (r.text != "*")
        QCOMPARE(text_of(w), r.text);
    QCOMPARE(w->isEnabled(), r.enabled);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        QCOMPARE(e->isReadOnly(), r.read_only);
    if (auto* t = qobject_cast<QTextBrowser*>(w))
        QCOMPARE(t->isReadOnly(), r.read_only);
    if (auto* c = qobject_cast<QCheckBox*>(w))
        QVERIFY(!c->isChecked());
    if (auto* l = qobject_cast<QLabel*>(w); l && r.text.startsWith("---"))
        QCOMPARE(l->alignment(), Qt::AlignCenter);
    const int tab_size = f.w<QTabWidget>("tabWidget")->font().pointSize();
    if (r.point_size > 0)
        QCOMPARE(w->font().pointSize(), r.point_size);
    if (r.point_size == 0)
        QCOMPARE(w->font().pointSize(), tab_size);
}

void MainWindowTest::window_is_fixed_and_plain() {
    WindowFixture f;
    MainWindow& w = f.window();
    QCOMPARE(w.objectName(), QString("MainWindow"));
    QCOMPARE(w.windowTitle(), QString("Welcome to Brenn!"));
    QCOMPARE(w.font().family(), QString("Times New Roman"));
    QCOMPARE(w.font().pointSize(), 12);
    QCOMPARE(w.size(), QSize(915, 506));
    QCOMPARE(w.minimumSize(), QSize(915, 506));
    QCOMPARE(w.maximumSize(), QSize(915, 506));
    QCOMPARE(w.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(w.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // The size hints (minimum = maximum) are what a window manager honours when the user drags
    // or maximises; the offscreen platform has no window manager, so only resizing is tried.
    w.resize(1200, 800);
    QCOMPARE(w.size(), QSize(915, 506));
    w.resize(400, 300);
    QCOMPARE(w.size(), QSize(915, 506));

    QCOMPARE(w.centralWidget()->objectName(), QString("centralWidget"));
    QVERIFY(!w.findChild<QMenuBar*>());
    QVERIFY(!w.findChild<QStatusBar*>());
    QVERIFY(!w.findChild<QToolBar*>());

    auto* tabs = f.w<QTabWidget>("tabWidget");
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->widget(0)->objectName(), QString("Main"));
    QCOMPARE(tabs->tabText(0), QString("Extract Y-SNPs"));
    QCOMPARE(tabs->widget(1)->objectName(), QString("BuildNetwork"));
    QCOMPARE(tabs->tabText(1), QString("Build Network"));
    QCOMPARE(tabs->widget(2)->objectName(), QString("Statistics"));
    QCOMPARE(tabs->tabText(2), QString("Statistics"));
    QCOMPARE(tabs->widget(3)->objectName(), QString("About"));
    QCOMPARE(tabs->tabText(3), QString("About Brenn"));
    QCOMPARE(tabs->currentIndex(), 0);

    // Nothing is chosen yet, so neither job can be started.
    QVERIFY(!f.button("plink_pushButton_submit")->isEnabled());
    QVERIFY(!f.button("network_pushButton_submit")->isEnabled());
    f.click("plink_pushButton_submit");
    f.click("network_pushButton_submit");
    QVERIFY(f.dialogs().calls.isEmpty());
}

void MainWindowTest::about_page_logo_and_icon() {
    WindowFixture f;
    const QString about = f.w<QTextBrowser>("textBrowser")->toPlainText();
    // What Brenn does today: the three genotype forms, Build Network, haplogroups.
    for (const char* needle : {"Brenn", "RDF", "FASTA", "ISOGG", "PED and MAP", ".bed, .bim, .fam",
                               "VCF/BCF", "Build Network", "median-joining", "haplogroup table",
                               "the Brenn developers", "Contact:", "Citation:"})
        QVERIFY2(about.contains(QLatin1String(needle)), needle);
    QCOMPARE(f.w<QTextBrowser>("textBrowser")->document()->defaultFont().family().isEmpty(), false);
    QVERIFY(f.w<QLabel>("copyright_label")->text().contains("Brenn developers"));
    QCOMPARE(f.w<QLabel>("copyright_label")->font().family(), QString("Times New Roman"));
    QCOMPARE(f.w<QLabel>("copyright_label")->font().pointSize(), 10);
    QCOMPARE(f.w<QLabel>("label_STA_file")->font().family(), QString("Times New Roman"));

    auto* logo = f.w<QLabel>("logo_label");
    QVERIFY(logo->text().isEmpty());
    QVERIFY(logo->hasScaledContents());
    QVERIFY(!logo->pixmap().isNull());
    const QImage image(":/img/img/logo4.png");
    QCOMPARE(image.size(), QSize(266, 89));
    QCOMPARE(logo->pixmap().size(), image.size());

    const QList<QSize> sizes = brenn::application_icon().availableSizes();
    for (int s : {16, 32, 48, 128})
        QVERIFY(sizes.contains(QSize(s, s)));
}

// Measured here, not copied from the window: the tab widget keeps 12 points when the label's
// text fits in "Times" at 12, and otherwise carries the largest smaller "Times" size that fits.
void MainWindowTest::tab_font_fits_the_widest_label() {
    WindowFixture f;
    auto* label = f.w<QLabel>("label_CallingRateThresholdInFemaleSample");
    const QFont tab_font = f.w<QTabWidget>("tabWidget")->font();
    auto width_at = [&](int size) {
        return QFontMetrics(QFont("Times", size)).horizontalAdvance(label->text());
    };
    QCOMPARE(label->width(), 341);
    if (width_at(12) <= 341) {
        QCOMPARE(tab_font.pointSize(), 12);
        QCOMPARE(tab_font.family(), QString("Times New Roman"));
        return;
    }
    int expected = 12;
    while (expected > 8 && width_at(expected) > 341)
        --expected;
    QCOMPARE(tab_font.family(), QString("Times"));
    QCOMPARE(tab_font.pointSize(), expected);
    // The buttons keep their own size; the STA label keeps its family.
    QCOMPARE(f.button("plink_pushButton_submit")->font().pointSize(), 11);
    QCOMPARE(f.button("plink_pushButton_submit")->font().family(), QString("Times"));
    QCOMPARE(f.w<QLabel>("label_STA_file")->font().pointSize(), expected);
}

void MainWindowTest::fitting_rule_and_lower_bound() {
    const QString text = "Calling Rate Threshold In Female Samples (Default 0.5):";
    auto width_at = [&](int size) {
        return QFontMetrics(QFont("Times", size)).horizontalAdvance(text);
    };
    QCOMPARE(brenn::fitting_point_size(text, width_at(12), "Times", 12, 8), std::nullopt);
    QCOMPARE(brenn::fitting_point_size(text, 100000, "Times", 12, 8), std::nullopt);
    // A box exactly as wide as the text at 10 points: 10 is the first size that fits.
    QVERIFY(width_at(11) > width_at(10));
    QCOMPARE(brenn::fitting_point_size(text, width_at(10), "Times", 12, 8), std::optional(10));
    QCOMPARE(brenn::fitting_point_size(text, width_at(10) - 1, "Times", 12, 8).value_or(99) < 10,
             true);
    // Nothing fits: the lower bound.
    QCOMPARE(brenn::fitting_point_size(text, 3, "Times", 12, 8), std::optional(8));
}

void MainWindowTest::texts_pass_translation_in_main_window_context() {
    ContextRecorder recorder;
    QCoreApplication::installTranslator(&recorder);
    {
        WindowFixture f;
        QCOMPARE(f.window().windowTitle(), QString("<T>Welcome to Brenn!"));
        QCOMPARE(f.w<QLabel>("label_PED_file")->text(), QString("<T>PED File:"));
        f.type("lineEdit_MissingRateThresholdInMaleSample", "2");
        f.choose_isogg(QString());
        f.click("checkBox_fliterRecurrentMutation");
        const auto warnings = f.dialogs().warnings();
        QCOMPARE(warnings.size(), 2);
        QCOMPARE(warnings[0].caption, QString("<T>Warning"));
        QCOMPARE(warnings[0].detail, QString("<T>Input value is a decimal,\nranging from 0 to 1."));
        QCOMPARE(warnings[1].detail,
                 QString("<T>Chooseing a STA file is necessary for this function."));
        QCOMPARE(f.dialogs().of_kind(DialogCall::OpenFile).first().caption,
                 QString("<T>Open ISOGG File"));
    }
    QCoreApplication::removeTranslator(&recorder);
    recorder.contexts.remove(QString());  // Qt's own lookups without a context
    for (const QString& c : recorder.contexts)
        if (c != "MainWindow" && c != "brenn::BuildNetworkTab" &&
            c != "brenn::StatisticsTab")                 // the form and its added pages
            QVERIFY2(c.startsWith('Q'), qPrintable(c));  // Qt's own widgets
    QVERIFY(recorder.contexts.contains("MainWindow"));
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

#include "statistics_tab.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSvgWidget>
#include <QTabWidget>
#include <QTableWidget>

#include "dialogs.h"
#include "job_progress_strip.h"
#include "job_runner.h"
#include "local_path.h"
#include "page_rows.h"
#include "statistics_thread.h"

namespace brenn {

namespace {

QLineEdit* number_field(const char* name, const QString& value, QWidget* parent) {
    QLineEdit* e = named_field(name, parent);
    e->setText(value);
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,9}")), e));
    return e;
}

QString summary_text(const StatsSummary& s) {
    QString text;
    for (const std::string& line : stats_summary_lines(s))
        text += QString::fromStdString(line) + QLatin1Char('\n');
    for (const std::string& w : s.warnings)
        text += QStringLiteral("Warning: ") + QString::fromStdString(w) + QLatin1Char('\n');
    text += QStringLiteral("Files written:\n");
    for (const std::string& f : s.files_written)
        text += QStringLiteral("  ") + from_local_path(f) + QLatin1Char('\n');
    return text;
}

}  // namespace

StatisticsTab::StatisticsTab(Dialogs& dialogs, JobProgressStrip* strip, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), strip_(strip) {
    setObjectName(QStringLiteral("Statistics"));
    auto* grid = new QGridLayout(this);
    rdf_ = add_file_row(tr("RDF File"), "RDF_file", tr("Open RDF File"), tr("RDF File (*.rdf)"));
    connect(rdf_, &QLineEdit::textChanged, this, [this](const QString& path) {
        if (out_dir_->text().isEmpty() && !path.isEmpty())
            out_dir_->setText(QFileInfo(path).absolutePath() + QStringLiteral("/statistics"));
    });
    groups_ = add_file_row(tr("Groups File"), "groups_file", tr("Open Groups File"),
                           tr("Groups (*.txt *.tsv *.panel);;All files (*)"));
    haplogroups_ =
        add_file_row(tr("Haplogroup Calls (optional)"), "haplogroup_calls_file",
                     tr("Open Haplogroup Calls"), tr("Haplogroup calls (*_haplogroups.txt)"));

    level_ = new QComboBox(this);
    level_->setObjectName(QStringLiteral("stats_comboBox_level"));
    level_->addItem(tr("Major haplogroup"));
    for (int depth = 2; depth <= 6; ++depth)
        level_->addItem(tr("Depth %1").arg(depth));
    level_->setToolTip(
        tr("Depth of the frequency table: the leading capitals, or that many "
           "runs of the ISOGG longhand (depth 2: R1)"));
    permutations_ = number_field("stats_lineEdit_permutations", QStringLiteral("1023"), this);
    seed_ = number_field("stats_lineEdit_seed", QStringLiteral("1"), this);
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(level_);
    numbers->addWidget(new QLabel(tr("Permutations"), this));
    numbers->addWidget(permutations_);
    numbers->addWidget(new QLabel(tr("Seed"), this));
    numbers->addWidget(seed_);
    grid->addWidget(new QLabel(tr("Haplogroup level"), this), grid->rowCount(), 0);
    grid->addLayout(numbers, grid->rowCount() - 1, 1, 1, 2);

    out_dir_ = named_field("stats_lineEdit_output_folder", this);
    auto* browse_dir = named_button(tr("Browse"), "stats_pushButton_browse_output_folder", this);
    const int dir_row = grid->rowCount();
    grid->addWidget(new QLabel(tr("Output Folder"), this), dir_row, 0);
    grid->addWidget(out_dir_, dir_row, 1);
    grid->addWidget(browse_dir, dir_row, 2);
    connect(browse_dir, &QPushButton::clicked, this, [this] {
        const QString path = dialogs_.folder(this, tr("Output Folder"));
        if (!path.isEmpty())
            out_dir_->setText(path);
    });

    submit_ = named_button(tr("Submit"), "stats_pushButton_submit", this);
    open_folder_ =
        named_button(tr("Open output folder"), "stats_pushButton_open_output_folder", this);
    open_folder_->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(open_folder_);
    buttons->addWidget(submit_);
    grid->addLayout(buttons, grid->rowCount(), 0, 1, 3);

    views_ = new QTabWidget(this);
    views_->setObjectName(QStringLiteral("stats_tabWidget_results"));
    summary_ = new QPlainTextEdit(views_);
    summary_->setObjectName(QStringLiteral("stats_plainTextEdit_summary"));
    summary_->setReadOnly(true);
    auto* tables = new QWidget(views_);
    auto* tables_layout = new QVBoxLayout(tables);
    table_choice_ = new QComboBox(tables);
    table_choice_->setObjectName(QStringLiteral("stats_comboBox_table"));
    table_ = new QTableWidget(tables);
    table_->setObjectName(QStringLiteral("stats_tableWidget_table"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tables_layout->addWidget(table_choice_);
    tables_layout->addWidget(table_);
    chart_ = new QSvgWidget(views_);
    chart_->setObjectName(QStringLiteral("stats_svg_frequencies"));
    scaling_ = new QSvgWidget(views_);
    scaling_->setObjectName(QStringLiteral("stats_svg_scaling"));
    views_->addTab(summary_, tr("Summary"));
    views_->addTab(tables, tr("Tables"));
    views_->addTab(chart_, tr("Frequencies"));
    views_->addTab(scaling_, tr("Scaling"));
    grid->addWidget(views_, grid->rowCount(), 0, 1, 3);

    connect(submit_, &QPushButton::clicked, this, &StatisticsTab::submit);
    connect(open_folder_, &QPushButton::clicked, this, [this] { dialogs_.open_folder(folder_); });
    connect(table_choice_, &QComboBox::currentIndexChanged, this, &StatisticsTab::show_table);
    for (QLineEdit* e : {rdf_, groups_, out_dir_, permutations_, seed_})
        connect(e, &QLineEdit::textChanged, this, &StatisticsTab::update_submit);
    update_submit();
}

StatisticsTab::~StatisticsTab() = default;

QLineEdit* StatisticsTab::add_file_row(const QString& label, const char* name,
                                       const QString& caption, const QString& filter) {
    return brenn::add_file_row(this, static_cast<QGridLayout*>(layout()), dialogs_, "stats", label,
                               name, caption, filter);
}

void StatisticsTab::set_rdf_path(const QString& path) {
    rdf_->setText(path);
}

void StatisticsTab::update_submit() {
    submit_->setEnabled(!running_ && !rdf_->text().isEmpty() && !groups_->text().isEmpty() &&
                        !out_dir_->text().isEmpty() && permutations_->text().toLongLong() > 0 &&
                        !seed_->text().isEmpty());
}

void StatisticsTab::show_table(int index) {
    table_->clear();
    if (index < 0 || index >= static_cast<int>(tables_.size()))
        return;
    const TextTable& t = tables_[static_cast<std::size_t>(index)];
    if (t.rows.empty())
        return;
    table_->setRowCount(static_cast<int>(t.rows.size()) - 1);
    table_->setColumnCount(static_cast<int>(t.rows.front().size()));
    QStringList header;
    for (const std::string& h : t.rows.front())
        header << QString::fromStdString(h);
    table_->setHorizontalHeaderLabels(header);
    for (std::size_t r = 1; r < t.rows.size(); ++r)
        for (std::size_t c = 0; c < t.rows[r].size(); ++c)
            table_->setItem(static_cast<int>(r) - 1, static_cast<int>(c),
                            new QTableWidgetItem(QString::fromStdString(t.rows[r][c])));
    table_->resizeColumnsToContents();
}

void StatisticsTab::submit() {
    StatsParams params;
    params.rdf_path = to_local_path(rdf_->text());
    params.groups_path = to_local_path(groups_->text());
    params.haplogroups_path = to_local_path(haplogroups_->text());
    params.out_dir = to_local_path(out_dir_->text());
    params.level =
        level_->currentIndex() == 0
            ? HaplogroupLevel{}
            : HaplogroupLevel{false, static_cast<std::size_t>(level_->currentIndex() + 1)};
    params.permutations = static_cast<std::size_t>(permutations_->text().toLongLong());
    params.seed = seed_->text().toULongLong();
    params.origin = {Shell::Window, "Brenn window, Statistics page"};
    StatisticsThread job(params);
    running_ = true;
    update_submit();
    open_folder_->setEnabled(false);
    summary_->setPlainText(tr("Computing the statistics…"));
    views_->setCurrentIndex(0);
    int handle = 0;
    if (strip_ != nullptr) {
        handle = strip_->begin(tr("Statistics"), job.control());
        connect(&job, &StatisticsThread::progress_changed, strip_,
                [this, handle](int percent, const QString& step) {
                    strip_->set_progress(handle, percent, step);
                });
    }
    run_and_wait(job);
    if (strip_ != nullptr)
        strip_->end(handle);
    running_ = false;
    update_submit();
    const JobStatus& status = job.status();
    const StatsSummary& s = job.summary();
    if (!status.succeeded()) {
        summary_->setPlainText(from_local_path(status.message()));
        return;
    }
    summary_->setPlainText(summary_text(s));
    tables_ = s.tables;
    table_choice_->clear();
    for (const TextTable& t : tables_)
        table_choice_->addItem(QString::fromStdString(t.name));
    const StatsOutputs& o = s.outputs;
    chart_->load(params.haplogroups_path.empty() ? QString() : from_local_path(o.frequency_svg));
    scaling_->load(s.share1 > 0 ? from_local_path(o.mds_svg) : QString());
    folder_ = out_dir_->text();
    open_folder_->setEnabled(true);
}

}  // namespace brenn

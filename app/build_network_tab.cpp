#include "build_network_tab.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "build_network_thread.h"
#include "dialogs.h"
#include "job_progress_strip.h"
#include "job_runner.h"
#include "jobs/clade_networks_summary.h"
#include "local_path.h"
#include "network_viewer.h"
#include "page_rows.h"
#include "run_summary.h"
#include "window_settings.h"

namespace brenn {

BuildNetworkTab::BuildNetworkTab(Dialogs& dialogs, JobProgressStrip* strip, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), strip_(strip) {
    setObjectName(QStringLiteral("BuildNetwork"));
    auto* grid = new QGridLayout(this);
    rdf_ = add_file_row(tr("RDF File"), "RDF_file", tr("Open RDF File"), tr("RDF File (*.rdf)"));

    epsilon_ = named_field("build_lineEdit_epsilon", this);
    epsilon_->setText(QStringLiteral("0"));
    epsilon_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,9}")), this));
    epsilon_->setToolTip(
        tr("How much longer than the shortest connection a link may be and still enter the "
           "network, in weighted mutations: 0 keeps the most parsimonious network, larger "
           "values add median vectors and cycles. 10 = one mutation at weight 10."));
    grid->addWidget(new QLabel(tr("Epsilon (weighted units)"), this), grid->rowCount(), 0);
    grid->addWidget(epsilon_, grid->rowCount() - 1, 1);

    out_dir_ = named_field("build_lineEdit_output_folder", this);
    auto* browse_dir_button =
        named_button(tr("Browse"), "build_pushButton_browse_output_folder", this);
    const int dir_row = grid->rowCount();
    grid->addWidget(new QLabel(tr("Output Folder"), this), dir_row, 0);
    grid->addWidget(out_dir_, dir_row, 1);
    grid->addWidget(browse_dir_button, dir_row, 2);

    groups_ = add_file_row(tr("Groups File (optional)"), "groups_file", tr("Open Groups File"),
                           tr("Groups (*.txt *.tsv);;All files (*)"));
    haplogroups_ =
        add_file_row(tr("Haplogroup Calls (optional)"), "haplogroup_calls_file",
                     tr("Open Haplogroup Calls"), tr("Haplogroup calls (*_haplogroups.txt)"));
    colour_by_ = new QComboBox(this);
    colour_by_->setObjectName(QStringLiteral("build_comboBox_colour_by"));
    colour_by_->addItem(tr("Group"));
    colour_by_->addItem(tr("Haplogroup"));
    colour_by_->setToolTip(tr("Which of the two colours the circles when both are chosen"));
    grid->addWidget(new QLabel(tr("Colour by"), this), grid->rowCount(), 0);
    grid->addWidget(colour_by_, grid->rowCount() - 1, 1);
    run_log_ = add_file_row(tr("Run Log (optional, labels)"), "run_log_file", tr("Open Run Log"),
                            tr("Run log (*.log);;All files (*)"));
    isogg_ = add_file_row(tr("ISOGG File (optional, labels)"), "ISOGG_file", tr("Open ISOGG File"),
                          tr("ISOGG table (*.txt);;All files (*)"));

    const auto add_field = [&](const QString& label, const char* name, const QString& hint) {
        QLineEdit* e = named_field(name, this);
        e->setPlaceholderText(hint);
        grid->addWidget(new QLabel(label, this), grid->rowCount(), 0);
        grid->addWidget(e, grid->rowCount() - 1, 1);
        return e;
    };
    per_clade_ = add_field(tr("One network per clade"), "build_lineEdit_per_clade",
                           tr("major, a depth (3: R1b) or names (R1a,R1b); empty: one network"));
    per_clade_->setToolTip(
        tr("Needs the haplogroup calls. Each clade's network goes into a "
           "folder of its own; clades.svg shows them side by side"));
    roots_ = add_field(tr("Founders (optional)"), "build_lineEdit_roots",
                       tr("CLADE=TAXON,… to date a clade from a taxon of your choice"));
    mutation_rate_ = add_field(tr("Mutation rate (optional)"), "build_lineEdit_mutation_rate",
                               tr("per base pair per year, e.g. 0.82e-9 (Adamov et al. 2015)"));
    callable_bp_ = add_field(tr("Callable length (optional)"), "build_lineEdit_callable_bp",
                             tr("base pairs the calls were made on; with the rate: years"));

    submit_ = named_button(tr("Submit"), "build_pushButton_submit", this);
    fill_ = named_button(tr("Fill NETWORK panel"), "build_pushButton_fill_network_panel", this);
    fill_->setEnabled(false);
    auto* show = named_button(tr("Show picture…"), "build_pushButton_show_picture", this);
    summary_ = new QPlainTextEdit(this);
    summary_->setObjectName(QStringLiteral("build_plainTextEdit_summary"));
    summary_->setReadOnly(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(show);
    buttons->addStretch();
    buttons->addWidget(fill_);
    buttons->addWidget(submit_);
    grid->addLayout(buttons, grid->rowCount(), 0, 1, 3);
    // Tab walks the buttons left to right, as they stand.
    setTabOrder(show, fill_);
    setTabOrder(fill_, submit_);
    grid->addWidget(summary_, grid->rowCount(), 0, 1, 3);

    connect(rdf_, &QLineEdit::textChanged, this, &BuildNetworkTab::follow_rdf);
    // Typing into a field makes it the user's own.
    connect(out_dir_, &QLineEdit::textEdited, this, [this] { out_dir_chosen_ = true; });
    connect(run_log_, &QLineEdit::textEdited, this, [this] { run_log_chosen_ = true; });
    connect(isogg_, &QLineEdit::textEdited, this, [this] { isogg_chosen_ = true; });
    connect(browse_dir_button, &QPushButton::clicked, this, &BuildNetworkTab::browse_folder);
    connect(submit_, &QPushButton::clicked, this, &BuildNetworkTab::submit);
    connect(show, &QPushButton::clicked, this, &BuildNetworkTab::browse_picture);
    connect(fill_, &QPushButton::clicked, this,
            [this] { emit fill_network_panel(fdi_, sta_, built_rdf_); });
    for (QLineEdit* e : {rdf_, epsilon_, out_dir_, groups_, haplogroups_})
        connect(e, &QLineEdit::textChanged, this, &BuildNetworkTab::update_submit);
    update_submit();
}

BuildNetworkTab::~BuildNetworkTab() = default;

// A labelled field with its Browse button on a new row of the page's grid; the button asks
// for an existing file.
QLineEdit* BuildNetworkTab::add_file_row(const QString& label, const char* name,
                                         const QString& caption, const QString& filter) {
    // A run log or ISOGG table the user chose no longer follows the RDF file.
    return brenn::add_file_row(this, static_cast<QGridLayout*>(layout()), dialogs_, "build", label,
                               name, caption, filter, [this](QLineEdit* edit) {
                                   run_log_chosen_ = run_log_chosen_ || edit == run_log_;
                                   isogg_chosen_ = isogg_chosen_ || edit == isogg_;
                               });
}

void BuildNetworkTab::show_picture(const QString& path) {
    if (!viewer_)
        viewer_ = std::make_unique<NetworkViewer>(dialogs_, this);
    if (viewer_->open(path, groups_->text())) {
        viewer_->show();
        viewer_->raise();
    }
}

void BuildNetworkTab::browse_picture() {
    const QString path =
        dialogs_.open_file(this, tr("Open Network Picture"), tr("Network picture (*.svg)"));
    if (!path.isEmpty())
        show_picture(path);
}

void BuildNetworkTab::set_rdf_path(const QString& path) {
    rdf_->setText(path);
}

void BuildNetworkTab::set_isogg_path(const QString& path) {
    if (!isogg_chosen_)
        isogg_->setText(path);
}

void BuildNetworkTab::follow_rdf(const QString& rdf) {
    if (rdf.isEmpty())
        return;
    if (!out_dir_chosen_)
        out_dir_->setText(QFileInfo(rdf).absolutePath() + QStringLiteral("/network"));
    if (!run_log_chosen_)
        run_log_->setText(QDir::toNativeSeparators(RunLogMemory::run_log_of_rdf(rdf)));
}

void BuildNetworkTab::browse_folder() {
    const QString path = dialogs_.folder(this, tr("Output Folder"));
    if (path.isEmpty())
        return;
    out_dir_->setText(path);
    out_dir_chosen_ = true;
}

void BuildNetworkTab::update_submit() {
    submit_->setEnabled(!running_ && !rdf_->text().isEmpty() && !out_dir_->text().isEmpty() &&
                        !epsilon_->text().isEmpty());
    // The choice only matters when both could colour the circles.
    colour_by_->setEnabled(!groups_->text().isEmpty() && !haplogroups_->text().isEmpty());
}

bool BuildNetworkTab::read_clades(mjn::CladeOptions& clades, bool have_calls) {
    clades.per_clade = per_clade_->text().trimmed().toStdString();
    if (!clades.per_clade.empty() && !have_calls) {
        dialogs_.warn(this, tr("Notice"), tr("One network per clade needs the haplogroup calls."),
                      tr("The clades' men are the men whose call is the clade or below it."));
        return false;
    }
    for (const QString& piece : roots_->text().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList sides = piece.trimmed().split(QLatin1Char('='));
        if (sides.size() != 2 || sides[0].isEmpty() || sides[1].isEmpty()) {
            dialogs_.warn(this, tr("Notice"), tr("Please write the founders as CLADE=TAXON."),
                          tr("'%1' is not of that form.").arg(piece.trimmed()));
            return false;
        }
        clades.roots.emplace_back(sides[0].toStdString(), sides[1].toStdString());
    }
    const QString rate = mutation_rate_->text().trimmed();
    const QString length = callable_bp_->text().trimmed();
    if (rate.isEmpty() && length.isEmpty())
        return true;
    bool rate_ok = false, length_ok = false;
    const double r = rate.toDouble(&rate_ok);
    const double l = length.toDouble(&length_ok);
    if (!rate_ok || !length_ok || r <= 0 || l <= 0) {
        dialogs_.warn(this, tr("Notice"),
                      tr("Please give both the mutation rate and the callable length as numbers "
                         "above 0, or neither."),
                      tr("Years are the age in mutations divided by rate times length; array "
                         "SNPs are ascertained, so without both no years are given."));
        return false;
    }
    clades.clock = dating::MolecularClock{r, l};
    return true;
}

void BuildNetworkTab::submit() {
    if (run_log_->text().isEmpty() != isogg_->text().isEmpty()) {
        dialogs_.warn(this, tr("Notice"),
                      tr("Please choose both the run log and the ISOGG file, or neither."),
                      tr("The links are named by ISOGG haplogroup from the two together: the run "
                         "log maps the short names back to SNPs, the ISOGG table names them."));
        return;
    }
    mjn::BuildNetworkParams params;
    params.rdf_path = to_local_path(rdf_->text());
    params.out_dir = to_local_path(out_dir_->text());
    params.epsilon = epsilon_->text().toLongLong();
    params.groups_path = to_local_path(groups_->text());
    params.origin = {Shell::Window, "Brenn window, Build Network page"};
    draw::PictureOptions& picture = params.picture_options;
    picture.haplogroups_file = to_local_path(haplogroups_->text());
    picture.run_log_file = to_local_path(run_log_->text());
    picture.isogg_file = to_local_path(isogg_->text());
    if (colour_by_->isEnabled())
        picture.colour_by =
            colour_by_->currentIndex() == 1 ? draw::ColourBy::Haplogroup : draw::ColourBy::Group;
    if (!read_clades(params.clades, !picture.haplogroups_file.empty()))
        return;
    BuildNetworkThread job(params);
    running_ = true;
    update_submit();
    fill_->setEnabled(false);
    summary_->setPlainText(tr("Building the network…"));
    int handle = 0;
    if (strip_ != nullptr) {
        handle = strip_->begin(tr("Network build"), job.control());
        // Reports still queued when the job has ended reach an ended handle and change nothing.
        connect(&job, &BuildNetworkThread::progress_changed, strip_,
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
    const mjn::CladeNetworksSummary& s = job.summary();
    // Several clades' networks give the NETWORK panel no one file to read.
    const bool one_network = status.succeeded() && s.networks.size() == 1;
    if (status.succeeded()) {
        summary_->setPlainText(QString::fromStdString(mjn::clade_networks_summary_text(params, s)));
        fdi_ = from_local_path(s.networks.front().build.outputs.fdi);
        sta_ = from_local_path(s.networks.front().build.outputs.sta);
        built_rdf_ = rdf_->text();
        if (one_network)
            RunLogMemory::remember_build(fdi_, sta_, built_rdf_);
        fill_->setEnabled(one_network);
    } else {
        summary_->setPlainText(from_local_path(status.message()));
    }
    emit run_ended(status, build_network_run_summary(params, s, status));
    if (status.succeeded() && params.picture)
        show_picture(from_local_path(s.sheet_svg.empty() ? s.networks.front().build.outputs.svg
                                                         : s.sheet_svg));
}

}  // namespace brenn

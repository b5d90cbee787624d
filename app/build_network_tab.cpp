#include "build_network_tab.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "build_network_thread.h"
#include "dialogs.h"
#include "job_runner.h"
#include "local_path.h"
#include "mjn/build_network_summary.h"
#include "network_viewer.h"

namespace brenn {

namespace {

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLineEdit* field(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

}  // namespace

BuildNetworkTab::BuildNetworkTab(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs) {
    setObjectName(QStringLiteral("BuildNetwork"));
    rdf_ = field("build_lineEdit_RDF_file_path", this);
    epsilon_ = field("build_lineEdit_epsilon", this);
    epsilon_->setText(QStringLiteral("0"));
    epsilon_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,9}")), this));
    out_dir_ = field("build_lineEdit_output_folder", this);
    auto* browse_rdf_button = button(tr("Browse"), "build_pushButton_browse_RDF_file", this);
    auto* browse_dir_button = button(tr("Browse"), "build_pushButton_browse_output_folder", this);
    submit_ = button(tr("Submit"), "build_pushButton_submit", this);
    fill_ = button(tr("Fill NETWORK panel"), "build_pushButton_fill_network_panel", this);
    fill_->setEnabled(false);
    auto* show = button(tr("Show picture…"), "build_pushButton_show_picture", this);
    summary_ = new QPlainTextEdit(this);
    summary_->setObjectName(QStringLiteral("build_plainTextEdit_summary"));
    summary_->setReadOnly(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("RDF File"), this), 0, 0);
    grid->addWidget(rdf_, 0, 1);
    grid->addWidget(browse_rdf_button, 0, 2);
    grid->addWidget(new QLabel(tr("Epsilon (weighted units)"), this), 1, 0);
    grid->addWidget(epsilon_, 1, 1);
    grid->addWidget(new QLabel(tr("Output Folder"), this), 2, 0);
    grid->addWidget(out_dir_, 2, 1);
    grid->addWidget(browse_dir_button, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(show);
    buttons->addStretch();
    buttons->addWidget(fill_);
    buttons->addWidget(submit_);
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->addWidget(summary_, 4, 0, 1, 3);

    connect(browse_rdf_button, &QPushButton::clicked, this, &BuildNetworkTab::browse_rdf);
    connect(browse_dir_button, &QPushButton::clicked, this, &BuildNetworkTab::browse_folder);
    connect(submit_, &QPushButton::clicked, this, &BuildNetworkTab::submit);
    connect(show, &QPushButton::clicked, this, &BuildNetworkTab::browse_picture);
    connect(fill_, &QPushButton::clicked, this,
            [this] { emit fill_network_panel(fdi_, sta_, built_rdf_); });
    for (QLineEdit* e : {rdf_, epsilon_, out_dir_})
        connect(e, &QLineEdit::textChanged, this, &BuildNetworkTab::update_submit);
    update_submit();
}

BuildNetworkTab::~BuildNetworkTab() = default;

void BuildNetworkTab::show_picture(const QString& path) {
    if (!viewer_)
        viewer_ = std::make_unique<NetworkViewer>(dialogs_, this);
    if (viewer_->open(path)) {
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
    if (out_dir_->text().isEmpty())
        out_dir_->setText(QFileInfo(path).absolutePath() + QStringLiteral("/network"));
}

void BuildNetworkTab::browse_rdf() {
    const QString path = dialogs_.open_file(this, tr("Open RDF File"), tr("RDF File (*.rdf)"));
    if (!path.isEmpty())
        set_rdf_path(path);
}

void BuildNetworkTab::browse_folder() {
    const QString path = dialogs_.folder(this, tr("Output Folder"));
    if (!path.isEmpty())
        out_dir_->setText(path);
}

void BuildNetworkTab::update_submit() {
    submit_->setEnabled(!running_ && !rdf_->text().isEmpty() && !out_dir_->text().isEmpty() &&
                        !epsilon_->text().isEmpty());
}

void BuildNetworkTab::submit() {
    mjn::BuildNetworkParams params;
    params.rdf_path = to_local_path(rdf_->text());
    params.out_dir = to_local_path(out_dir_->text());
    params.epsilon = epsilon_->text().toLongLong();
    BuildNetworkThread job(params);
    running_ = true;
    update_submit();
    fill_->setEnabled(false);
    summary_->setPlainText(tr("Building the network…"));
    run_and_wait(job);
    running_ = false;
    update_submit();
    if (!job.status().succeeded()) {
        summary_->setPlainText(QString::fromStdString(job.status().message()));
        dialogs_.warn(this, tr("Notice"), QString::fromStdString(job.status().message()));
        return;
    }
    summary_->setPlainText(
        QString::fromStdString(mjn::build_network_summary_text(params, job.summary())));
    fdi_ = from_local_path(job.summary().outputs.fdi);
    sta_ = from_local_path(job.summary().outputs.sta);
    built_rdf_ = rdf_->text();
    fill_->setEnabled(true);
    if (params.picture)
        show_picture(from_local_path(job.summary().outputs.svg));
}

}  // namespace brenn

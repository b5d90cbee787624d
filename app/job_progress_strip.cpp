#include "job_progress_strip.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace brenn {

namespace {

QString tr_window(const char* text) {
    return QCoreApplication::translate("MainWindow", text);
}

constexpr int kGap = 12;        // from the last tab and to the logo
constexpr int kMaxWidth = 440;  // a longer bar tells nothing more
constexpr int kBarFrame = 12;   // what the style's frame and margins take of the bar's width
constexpr int kSmallestFontSize = 7;

}  // namespace

JobProgressStrip::JobProgressStrip(QTabWidget* tabs, const QWidget* right_limit, QWidget* parent)
    : QWidget(parent),
      tabs_(tabs),
      right_limit_(right_limit),
      bar_(new QProgressBar),
      cancel_(new QPushButton(tr_window("Cancel"))) {
    setObjectName(QStringLiteral("job_progress_strip"));
    bar_->setObjectName(QStringLiteral("job_progressBar"));
    cancel_->setObjectName(QStringLiteral("job_pushButton_cancel"));
    // The buttons of the form are 11 points; the bar's text is the tab bar's.
    QFont button_font = cancel_->font();
    button_font.setPointSize(11);
    cancel_->setFont(button_font);
    bar_->setFont(tabs->font());
    bar_->setTextVisible(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->addWidget(bar_, 1);
    layout->addWidget(cancel_);
    connect(cancel_, &QPushButton::clicked, this, &JobProgressStrip::cancel_top);
    hide();
}

// The tab bar's width depends on the tabs and the font, both known only once the form is set
// up (and a later tab makes it wider), so the strip is placed each time it shows.
void JobProgressStrip::place() {
    const QTabBar* bar = tabs_->tabBar();
    const int left = tabs_->x() + bar->x() + bar->width() + kGap;
    const int right = std::min(right_limit_->x() - kGap, left + kMaxWidth);
    setGeometry(left, tabs_->y(), std::max(right - left, 0), std::max(bar->height(), 24));
    raise();
}

int JobProgressStrip::begin(const QString& text, JobControl& control) {
    if (hold_)
        control.set_boundary_hook(hold_);
    jobs_.push_back({next_handle_, -1, text, QString(), &control, false});
    show_top();
    return next_handle_++;
}

void JobProgressStrip::set_progress(int handle, int percent, const QString& step) {
    for (Job& job : jobs_)
        if (job.handle == handle) {
            job.percent = percent;
            job.step = step;
        }
    show_top();
}

void JobProgressStrip::end(int handle) {
    std::erase_if(jobs_, [handle](const Job& job) { return job.handle == handle; });
    show_top();
}

void JobProgressStrip::show_top() {
    if (jobs_.empty()) {
        hide();
        return;
    }
    const Job& job = jobs_.back();
    if (job.percent < 0) {
        bar_->setRange(0, 0);  // busy
    } else {
        bar_->setRange(0, 100);
        bar_->setValue(job.percent);
    }
    // "PLINK job: 40% (step 2 of 3: Tallying the genotypes)": the percentage is the whole
    // job's, so it never jumps back when a new step starts.
    QString text = job.name;
    if (job.percent >= 0)
        text += QStringLiteral(": %p%");
    QString brief = text;
    if (!job.step.isEmpty()) {
        text += job.percent >= 0 ? QStringLiteral(" (%1)").arg(job.step)
                                 : QStringLiteral(": %1").arg(job.step);
        // "step 2 of 3", without what the step does
        const QString counted = job.step.section(QLatin1Char(':'), 0, 0);
        brief += job.percent >= 0 ? QStringLiteral(" (%1)").arg(counted)
                                  : QStringLiteral(": %1").arg(counted);
    }
    if (job.cancelling) {
        text = tr_window("Cancelling %1").arg(text);
        brief = tr_window("Cancelling %1").arg(brief);
    }
    const bool was_hidden = isHidden();
    if (was_hidden)
        place();
    show_fitting(text, brief, job.percent);
    bar_->setToolTip(QString(text).replace(QStringLiteral("%p"), QString::number(job.percent)));
    cancel_->setEnabled(!job.cancelling);
    if (was_hidden)
        show();
}

// The bar's text is never cut off: it is set a point smaller at a time, down to
// kSmallestFontSize, until it fits; when even that is too wide the step's description goes
// (the tool tip keeps the whole text).
void JobProgressStrip::show_fitting(const QString& text, const QString& brief, int percent) {
    const int room = width() - cancel_->sizeHint().width() - layout()->spacing() - kBarFrame;
    const auto width_of = [percent](const QString& format, const QFont& font) {
        return QFontMetrics(font).horizontalAdvance(
            QString(format).replace(QStringLiteral("%p"), QString::number(percent)));
    };
    QFont font = tabs_->font();
    for (int size = font.pointSize(); size >= kSmallestFontSize; --size) {
        font.setPointSize(size);
        if (width_of(text, font) <= room) {
            bar_->setFont(font);
            bar_->setFormat(text);
            return;
        }
    }
    bar_->setFont(font);
    bar_->setFormat(brief);
}

void JobProgressStrip::cancel_all() {
    for (Job& job : jobs_)
        if (!job.cancelling) {
            job.cancelling = true;
            job.control->request_cancel();
        }
    show_top();
}

void JobProgressStrip::cancel_top() {
    if (jobs_.empty() || jobs_.back().cancelling)
        return;
    jobs_.back().cancelling = true;
    jobs_.back().control->request_cancel();
    show_top();
}

int strip_percent(const JobProgress& progress) {
    return static_cast<int>(100.0 * progress.fraction());
}

QString strip_step_text(const JobProgress& progress) {
    return tr_window("step %1 of %2: %3")
        .arg(progress.step_number)
        .arg(progress.step_count)
        .arg(QString::fromStdString(progress.step));
}

}  // namespace brenn

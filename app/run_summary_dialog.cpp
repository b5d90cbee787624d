#include "run_summary_dialog.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "dialogs.h"

namespace brenn {

namespace {

QString tr_window(const char* text) {
    return QCoreApplication::translate("MainWindow", text);
}

QString paragraph(const QString& text) {
    return QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped());
}

QString list(const QStringList& items) {
    QString html = QStringLiteral("<ul style=\"margin-left:12px; -qt-list-indent:0;\">");
    for (const QString& item : items)
        html += QStringLiteral("<li>%1</li>").arg(item.toHtmlEscaped());
    return html + QStringLiteral("</ul>");
}

}  // namespace

QString RunSummaryDialog::html_of(const RunSummary& summary) {
    QString html = QStringLiteral("<p><b>%1</b></p>").arg(summary.outcome.toHtmlEscaped());
    if (!summary.warnings.isEmpty()) {
        // Warnings come first: they say why a run that "finished" may still be of no use.
        html += QStringLiteral("<p style=\"color:#a04000;\"><b>%1</b></p>")
                    .arg(tr_window("Warnings:").toHtmlEscaped());
        html += list(summary.warnings);
    }
    for (const QString& line : summary.counts)
        html += paragraph(line);
    html += QStringLiteral("<p><b>%1</b></p>")
                .arg((summary.files.isEmpty() ? tr_window("Files written: none")
                                              : tr_window("Files written:"))
                         .toHtmlEscaped());
    if (!summary.files.isEmpty())
        html += list(summary.files);
    html += paragraph(summary.run_log);
    return html;
}

RunSummaryDialog::RunSummaryDialog(Dialogs& dialogs, const RunSummary& summary, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("RunSummaryDialog"));
    setWindowTitle(summary.title);
    auto* text = new QTextBrowser;
    text->setObjectName(QStringLiteral("summary_text"));
    text->setHtml(html_of(summary));
    text->setLineWrapMode(QTextEdit::WidgetWidth);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QPushButton* open =
        buttons->addButton(tr_window("Open output folder"), QDialogButtonBox::ActionRole);
    open->setObjectName(QStringLiteral("pushButton_open_output_folder"));
    open->setEnabled(!summary.output_folder.isEmpty());
    const QString folder = summary.output_folder;
    connect(open, &QPushButton::clicked, this, [&dialogs, folder] { dialogs.open_folder(folder); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    buttons->button(QDialogButtonBox::Close)->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
    // Tall enough for the whole account when it is short (several warnings push the run log
    // below a fixed height); a long one scrolls.
    constexpr int kWidth = 680;
    text->document()->setTextWidth(kWidth - 40);
    const int content = static_cast<int>(text->document()->size().height());
    resize(kWidth, std::clamp(content + 90, 400, 620));
}

}  // namespace brenn

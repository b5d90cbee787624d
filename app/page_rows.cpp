#include "page_rows.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs.h"

namespace brenn {

QPushButton* named_button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLineEdit* named_field(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QLineEdit* add_file_row(QWidget* page, QGridLayout* grid, Dialogs& dialogs,
                        const QByteArray& prefix, const QString& label, const char* name,
                        const QString& caption, const QString& filter,
                        std::function<void(QLineEdit*)> chosen) {
    const QByteArray field_name = prefix + "_lineEdit_" + name + "_path";
    const QByteArray button_name = prefix + "_pushButton_browse_" + name;
    QLineEdit* edit = named_field(field_name.constData(), page);
    QPushButton* browse = named_button(QObject::tr("Browse"), button_name.constData(), page);
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(label, page), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(browse, row, 2);
    QObject::connect(browse, &QPushButton::clicked, page,
                     [page, &dialogs, edit, caption, filter, chosen = std::move(chosen)] {
                         const QString path = dialogs.open_file(page, caption, filter);
                         if (path.isEmpty())
                             return;
                         edit->setText(path);
                         if (chosen)
                             chosen(edit);
                     });
    return edit;
}

}  // namespace brenn

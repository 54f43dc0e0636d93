#include "ui/kit/PlainMessageBox.h"

#include "ui/kit/SystemFont.h"

#include <QLabel>
#include <QMessageBox>

namespace sorvella {

namespace {

// Room for a sentence per line rather than a few words.
constexpr int messageWidth = 320;

} // namespace

QMessageBox *makePlainMessageBox(const QString &title, const QString &message, QWidget *parent)
{
    auto *box = new QMessageBox(parent);
    box->setIcon(QMessageBox::NoIcon);
    box->setWindowTitle(title);
    box->setTextFormat(Qt::PlainText);
    box->setText(title);
    box->setInformativeText(message);
    // The text format above does not reach the message line.
    if (auto *informative = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"))) {
        informative->setTextFormat(Qt::PlainText);
        informative->setMinimumWidth(messageWidth);
    }
    if (auto *heading = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        heading->setFont(systemFont(defaultSystemFontSize, QFont::Bold));
    return box;
}

} // namespace sorvella

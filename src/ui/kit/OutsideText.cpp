#include "ui/kit/OutsideText.h"

#include <QTextDocument>
#include <QWidget>

namespace sorvella {

QString OutsideText::asMnemonicText(const QString &text)
{
    QString escaped = text;
    return escaped.replace(u'&', QStringLiteral("&&"));
}

QString OutsideText::shownMnemonicText(const QString &mnemonicText)
{
    // As Qt draws it: a lone "&" marks the next character, "&&" is one "&".
    QString shown;
    shown.reserve(mnemonicText.size());
    for (qsizetype i = 0; i < mnemonicText.size(); ++i) {
        if (mnemonicText.at(i) == u'&' && i + 1 < mnemonicText.size())
            ++i;
        shown.append(mnemonicText.at(i));
    }
    return shown;
}

QString OutsideText::asToolTip(const QString &text)
{
    // Text Qt would show as plain anyway stays as it is.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text;
}

void OutsideText::setToolTip(QWidget *widget, const QString &text)
{
    widget->setToolTip(asToolTip(text));
    widget->setAccessibleDescription(text);
}

} // namespace sorvella

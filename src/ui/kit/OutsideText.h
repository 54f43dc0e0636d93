#pragma once

#include <QString>

class QWidget;

namespace sorvella {

// Outside text (names, paths) put where Qt reads more into it than the
// characters: "&" in an action's, a menu's or a button's text marks a
// mnemonic, and a tooltip that looks like markup is shown as rich text.
struct OutsideText final
{
    OutsideText() = delete;

    // Text for a QAction, a QMenu title or a button: every "&" stays a
    // character and no shortcut is made from it.
    static QString asMnemonicText(const QString &text);
    // The characters Qt shows for a mnemonic text, for controls that paint their own label.
    static QString shownMnemonicText(const QString &mnemonicText);
    // A tooltip that shows the text as plain characters, however much it looks like markup.
    static QString asToolTip(const QString &text);
    // Gives the widget that tooltip, and assistive technology, which reads a
    // tooltip as the widget's description, the plain text.
    static void setToolTip(QWidget *widget, const QString &text);
};

} // namespace sorvella

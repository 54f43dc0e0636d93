/*
 * Shows the selected application as a borderless label with a symbol and offers a menu for
 * choosing another. The menu is filled anew each time it is about to open, and picking an entry
 * calls select() on the state. The label follows through the state's signals instead of being set
 * by the menu. Size hints and painting share the same symbol size, spacing and font, and have to
 * be changed together.
 */
#include "ui/library/LibraryTargetMenuButton.h"

#include "state/AppState.h"
#include "ui/kit/ButtonStyle.h"
#include "ui/kit/FocusRing.h"
#include "ui/kit/OutsideText.h"
#include "ui/kit/Symbol.h"
#include "ui/kit/SystemFont.h"

#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <QtMath>

using namespace Qt::StringLiterals;

namespace sorvella {

namespace {

constexpr int labelSize = 12;
constexpr qreal symbolSpacing = 4.0;
constexpr int buttonHeight = 28;

// A disabled action serves as plain text in the menu, since it cannot be triggered. It is returned
// so that the caller can name it.
QAction *addNote(QMenu *menu, const QString &text)
{
    QAction *note = menu->addAction(text);
    note->setEnabled(false);
    return note;
}

} // namespace

LibraryTargetMenuButton::LibraryTargetMenuButton(AppState *state, QWidget *parent)
    : QToolButton(parent)
    , m_state(state)
    , m_menu(new QMenu(this))
{
    setObjectName(u"libraryTargetMenuButton"_s);
    m_menu->setObjectName(u"libraryTargetMenu"_s);
    setFont(systemFont(labelSize, QFont::DemiBold));
    setToolTip(u"选择图库图标要应用到哪个应用"_s);
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
    setMenu(m_menu);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMaximumWidth(maximumButtonWidth);
    // Borderless: the ring takes the corners of the other buttons.
    FocusRing::attach(this, ButtonStyle::cornerRadius);

    // Filling the menu at this point means application changes need no menu update while it is
    // closed.
    connect(m_menu, &QMenu::aboutToShow, this, &LibraryTargetMenuButton::rebuildMenu);
    connect(m_state, &AppState::appsChanged, this, &LibraryTargetMenuButton::showSelectedApp);
    connect(m_state, &AppState::selectedAppIDChanged, this, &LibraryTargetMenuButton::showSelectedApp);
    showSelectedApp();
}

void LibraryTargetMenuButton::rebuildMenu()
{
    // Deletes the menu's own actions and, with them, their connections, so entries do not pile up
    // from one opening to the next.
    m_menu->clear();
    const QList<AppIconRecord> apps = m_state->libraryTargetApps();
    if (apps.isEmpty()) {
        addNote(m_menu, u"尚未扫描到应用"_s)->setObjectName(u"libraryTargetNoApps"_s);
        return;
    }
    // The smaller number is taken because first() must not be asked for more elements than the
    // list has.
    for (const AppIconRecord &app : apps.first(qMin<qsizetype>(apps.size(), listedLimit))) {
        const QString entryText = app.name + u" · "_s + title(app.compatibility);
        // Qt reads "&" in an action's text as a mnemonic mark, and an application name can contain
        // one, so the text is converted first.
        QAction *entry = m_menu->addAction(OutsideText::asMnemonicText(entryText));
        // The record is captured by value because the list it comes from ends with this method,
        // long before an entry is triggered.
        connect(entry, &QAction::triggered, m_state, [state = m_state, app] { state->select(app); });
    }
    // States how many were left out: listedLimit plus 3 applications make the note say 3. At
    // exactly the limit there is no note.
    if (apps.size() > listedLimit) {
        m_menu->addSeparator();
        addNote(m_menu, u"另有 "_s + QString::number(apps.size() - listedLimit) + u" 个应用，可在应用页搜索后选择"_s)
            ->setObjectName(u"libraryTargetOverflow"_s);
    }
}

void LibraryTargetMenuButton::showSelectedApp()
{
    const std::optional<AppIconRecord> app = m_state->selectedApp();
    setText(app ? OutsideText::asMnemonicText(app->name) : u"选择目标应用"_s);
    updateGeometry();
    update();
}

qreal LibraryTargetMenuButton::naturalLabelWidth() const
{
    // Measures the text as it is drawn, not the form with mnemonic marks that text() holds.
    const QString shown = OutsideText::shownMnemonicText(text());
    return labelSize + symbolSpacing + QFontMetricsF(font()).horizontalAdvance(shown);
}

QSize LibraryTargetMenuButton::sizeHint() const
{
    // Rounded up so that a fraction of a pixel does not cause eliding: a name 100.3 wide needs
    // 116.3 and gets 117, unless the maximum is smaller.
    return {qMin(maximumButtonWidth, qCeil(naturalLabelWidth())), buttonHeight};
}

QSize LibraryTargetMenuButton::minimumSizeHint() const
{
    // The narrowest useful label is the symbol, the gap and a lone ellipsis, which is what eliding
    // can shrink the name to.
    return {qCeil(labelSize + symbolSpacing + QFontMetricsF(font()).horizontalAdvance(QString(QChar(0x2026)))),
            buttonHeight};
}

// The base class is not called, so the style draws no frame or menu arrow; what appears here is
// the symbol and the text.
void LibraryTargetMenuButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Naming the active group keeps the colour the same in an inactive window.
    const QColor colour = palette().color(QPalette::Active, QPalette::ButtonText);
    const QFontMetricsF metrics(font());
    const qreal textRoom = qMax(0.0, width() - labelSize - symbolSpacing);
    const QString shown = metrics.elidedText(OutsideText::shownMnemonicText(text()), Qt::ElideRight, textRoom);
    const qreal used = labelSize + symbolSpacing + metrics.horizontalAdvance(shown);
    // The label keeps to the trailing edge of the button.
    const qreal left = qMax(0.0, width() - used);
    Symbol::paint(painter, QRectF(left, 0, labelSize, height()), u"scope"_s, labelSize, colour);
    painter.setFont(font());
    painter.setPen(colour);
    // Drawing at a point sets the baseline, not the top, so the ascent is added to the centred
    // top: height 28, font height 16 and ascent 12 give 18.
    const qreal baseline = (height() - metrics.height()) / 2.0 + metrics.ascent();
    painter.drawText(QPointF(left + labelSize + symbolSpacing, baseline), shown);
}

} // namespace sorvella

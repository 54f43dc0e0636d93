/*
 * Draws application rows straight from the model's records and turns mouse events into presses of
 * the row's button. Painting goes through two caches, one of icons and one of button pictures, so
 * repainting an unchanged row reuses them. editorEvent() records a press and ends it on release;
 * while one is recorded, eventFilter() also looks at the viewport's events. Both work on the
 * pressed id and the inside flag, which paint() reads to draw the button down.
 */
#include "ui/main/AppListRowDelegate.h"

#include "ui/kit/ButtonStyle.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/FocusRing.h"
#include "ui/kit/IconPixmap.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/StatusBadge.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SystemFont.h"
#include "ui/main/AppListColumns.h"
#include "ui/main/AppListModel.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace sorvella {

namespace {

constexpr int iconTextSpacing = 12;
constexpr qreal nameIdentifierSpacing = 3;
// Icons of the rows in view and of recent scrolling; the rest are drawn again when they come back.
constexpr int iconCacheBytes = 24 * 1024 * 1024;

QColor selectedFill()
{
    QColor fill = DesignToken::primaryWeak();
    fill.setAlphaF(0.75f);
    return fill;
}

// The parameter top is the upper edge of the line, while drawText() wants the baseline, hence the
// added ascent. Text wider than the box ends in an ellipsis.
void drawLine(QPainter *painter, const QRectF &box, qreal top, const QString &text, const QFont &font,
              const QColor &colour)
{
    const QFontMetricsF metrics(font);
    painter->setFont(font);
    painter->setPen(colour);
    painter->drawText(QPointF(box.left(), top + metrics.ascent()),
                      metrics.elidedText(text, Qt::ElideRight, box.width()));
}

// One line of text centred vertically in the cell.
void drawCellText(QPainter *painter, const QRect &cell, const QString &text, const QFont &font, const QColor &colour)
{
    const qreal height = QFontMetricsF(font).height();
    drawLine(painter, QRectF(cell), cell.top() + (cell.height() - height) / 2.0, text, font, colour);
}

} // namespace

AppListRowDelegate::AppListRowDelegate(const AppListModel *model, QAbstractItemView *view)
    : QStyledItemDelegate(view)
    , m_model(model)
    , m_view(view)
    , m_buttonPainter(std::make_unique<StyledButton>(SecondaryButtonStyle()))
    , m_icons(iconCacheBytes)
    , m_nameFont(systemFont(13, QFont::Bold))
    , m_detailFont(systemFont(12))
{
    // These must be the titles that buttonTitle() returns: buttonRect() looks the size up by
    // title, and an unknown one would give an invalid QSize. The width is capped at the action
    // column.
    for (const QString &title : {QStringLiteral("替换"), QStringLiteral("查看")}) {
        m_buttonPainter->setText(title);
        const QSize natural = m_buttonPainter->sizeHint();
        m_buttonSizes.insert(title, QSize(qMin(natural.width(), AppListColumns::action), natural.height()));
    }
    // A drag can leave the pressed row, and editorEvent() is then asked about another row or none,
    // so the viewport's own events are watched as well.
    view->viewport()->installEventFilter(this);
}

AppListRowDelegate::~AppListRowDelegate() = default;

QString AppListRowDelegate::buttonTitle(const AppIconRecord &app)
{
    return app.isProtected() ? QStringLiteral("查看") : QStringLiteral("替换");
}

void AppListRowDelegate::press(const AppIconRecord &app)
{
    if (!app.isProtected())
        Q_EMIT replaceRequested(app);
}

QRect AppListRowDelegate::buttonRect(const QRect &row, const AppIconRecord &app) const
{
    // The button sits at the left of the action column, centred vertically. In a cell 62 high, a
    // button 30 high starts (62 - 30) / 2 = 16 below the top.
    const QRect cell = AppListColumns::cells(row).action;
    const QSize size = m_buttonSizes.value(buttonTitle(app));
    return QRect(QPoint(cell.left(), cell.top() + (cell.height() - size.height()) / 2), size);
}

QSize AppListRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // No width of its own: the list stretches every row to its viewport.
    return {1, rowHeight};
}

QPixmap AppListRowDelegate::rowIcon(const AppIconRecord &app, qreal ratio) const
{
    // An entry counts only while both the icon and the pixel ratio match. A changed icon or a move
    // to a screen with another ratio makes a new entry, which replaces the old one under the same
    // id.
    if (const CachedIcon *cached = m_icons.object(app.id); cached && cached->icon == app.icon && cached->ratio == ratio)
        return cached->pixmap;
    auto *entry = new CachedIcon{app.icon, ratio, iconPixmap(app.icon, QSizeF(iconSize, iconSize), iconRadius, ratio)};
    // Copied before insert(): the cache owns the entry from then on and deletes it at once if its
    // cost exceeds the whole limit.
    const QPixmap pixmap = entry->pixmap;
    // The cost is four bytes a pixel. A pixmap of 76 by 76 pixels costs 76 * 76 * 4 = 23104, so
    // the 24 MiB limit holds 1089 of them.
    const qsizetype bytes = qsizetype(pixmap.width()) * pixmap.height() * 4;
    m_icons.insert(app.id, entry, bytes);
    return pixmap;
}

QPixmap AppListRowDelegate::buttonPixmap(const QString &title, QSize size, bool pressed, qreal ratio) const
{
    // The size is not part of the key, because paint() takes it from buttonRect(), where it
    // depends on the title alone.
    const QString key = title + QString::number(pressed) + QString::number(ratio);
    if (const auto found = m_buttons.constFind(key); found != m_buttons.constEnd())
        return *found;
    // Allocated in device pixels; with the ratio set on it, painting then works in logical units.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    m_buttonPainter->setText(title);
    m_buttonPainter->resize(size);
    m_buttonPainter->setDown(pressed);
    {
        // The inner scope ends the painter before the pixmap is copied into the cache and
        // returned.
        QPainter painter(&pixmap);
        m_buttonPainter->render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
    }
    m_buttonPainter->setDown(false);
    m_buttons.insert(key, pixmap);
    return pixmap;
}

void AppListRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The record is read from m_model by row number alone, so a row past its end must not get
    // further.
    if (!index.isValid() || index.row() >= m_model->rowCount())
        return;
    const AppIconRecord &app = m_model->app(index.row());
    const QRect row = option.rect;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    if (option.state & QStyle::State_Selected)
        painter->fillRect(row, selectedFill());
    Shapes::paintRowSeparator(*painter, QRectF(row));

    const AppListColumns::Cells cells = AppListColumns::cells(row);
    if (cells.app.width() > 0) {
        // The clip keeps the icon and both texts inside the app column when it is narrower than
        // they are. The inner restore() lifts it before the other columns are drawn.
        painter->save();
        painter->setClipRect(cells.app);
        const QPointF iconAt(cells.app.left(), cells.app.top() + (cells.app.height() - iconSize) / 2.0);
        painter->drawPixmap(iconAt, rowIcon(app, ratio));
        const qreal nameHeight = QFontMetricsF(m_nameFont).height();
        // Name and identifier are centred as one block. With line heights of 16 and 15 the block
        // is 16 + 3 + 15 = 34, so in a cell 62 high it starts 14 below the top.
        const qreal textHeight = nameHeight + nameIdentifierSpacing + QFontMetricsF(m_detailFont).height();
        const QRectF textBox(cells.app.left() + iconSize + iconTextSpacing, cells.app.top(),
                             cells.app.width() - iconSize - iconTextSpacing, cells.app.height());
        if (textBox.width() > 0) {
            const qreal top = textBox.top() + (textBox.height() - textHeight) / 2.0;
            drawLine(painter, textBox, top, app.name, m_nameFont, option.palette.color(QPalette::Active, QPalette::Text));
            drawLine(painter, textBox, top + nameHeight + nameIdentifierSpacing, app.bundleIdentifier, m_detailFont,
                     DesignToken::muted());
        }
        painter->restore();
    }

    drawCellText(painter, cells.path, app.path, m_detailFont, DesignToken::muted());

    // The badge has its natural size and shrinks only where the status column is smaller.
    const QSize badge = StatusBadge::naturalSize(app.compatibility).boundedTo(cells.status.size());
    StatusBadge::paint(*painter,
                       QRectF(cells.status.left(), cells.status.top() + (cells.status.height() - badge.height()) / 2.0,
                              badge.width(), badge.height()),
                       app.compatibility);

    drawCellText(painter, cells.theme, app.displayTheme(), m_detailFont, DesignToken::muted());

    const QRect button = buttonRect(row, app);
    // Drawn down only for the row whose press is recorded, and only while the inside flag is set.
    const bool pressed = !app.isProtected() && m_pressedInside && m_pressedID == app.id;
    painter->drawPixmap(button.topLeft(), buttonPixmap(buttonTitle(app), button.size(), pressed, ratio));
    // Return and Space press the focused row's button: the ring says so.
    if ((option.state & QStyle::State_HasFocus) && !app.isProtected() && m_view && FocusRing::isShown(m_view))
        FocusRing::paint(*painter, QRectF(button), ButtonStyle::cornerRadius);
    painter->restore();
}

// Replaces the recorded press, then repaints the rows named by the old and the new id. An empty id
// stands for no press, and an id gone from the model gives -1; neither is repainted.
void AppListRowDelegate::setPressed(const QString &id, bool inside)
{
    const QString previous = std::exchange(m_pressedID, id);
    m_pressedInside = inside;
    if (!m_view)
        return;
    for (const QString &changed : {previous, id}) {
        const int row = changed.isEmpty() ? -1 : m_model->rowOf(changed);
        if (row >= 0)
            m_view->update(m_model->index(row));
    }
}

// Worked out afresh on every call, since scrolling or a new list can move the row. There is no
// rectangle once the id has left the model.
std::optional<QRect> AppListRowDelegate::pressedButtonRect() const
{
    if (m_pressedID.isEmpty() || !m_view)
        return std::nullopt;
    const int row = m_model->rowOf(m_pressedID);
    if (row < 0)
        return std::nullopt;
    return buttonRect(m_view->visualRect(m_model->index(row)), m_model->app(row));
}

bool AppListRowDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    const QEvent::Type type = event->type();
    // Only these types go on, which also makes the cast to QMouseEvent below valid.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton || !index.isValid() || index.row() >= m_model->rowCount())
        return false;
    // A copy, not a reference: press() emits a signal, and the record must stay valid even if the
    // model's rows are replaced meanwhile.
    const AppIconRecord app = m_model->app(index.row());
    const bool onButton = buttonRect(option.rect, app).contains(mouse->position().toPoint());
    // The protected row's button is disabled: the click is the row's.
    if (app.isProtected() || !onButton) {
        // A release off a live button drops the recorded press without a click.
        if (type == QEvent::MouseButtonRelease)
            setPressed({}, false);
        return false;
    }
    // The second press of a double click arrives as MouseButtonDblClick, so it starts a press too
    // and two fast clicks act twice. Reporting it as handled keeps the view from also emitting
    // activated().
    if (type != QEvent::MouseButtonRelease) {
        setPressed(app.id, true);
        // The press also selects the row; only the release acts.
        return type == QEvent::MouseButtonDblClick;
    }
    // A click needs the release on the same row that took the press. The answer is read before
    // setPressed() clears it, and the press is cleared before press() runs, so receivers of its
    // signal find none pending.
    const bool clicked = m_pressedID == app.id && m_pressedInside;
    setPressed({}, false);
    if (clicked)
        press(app);
    return true;
}

bool AppListRowDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // Without a recorded press the filter takes no part, and ordinary pointer moves reach the
    // view.
    if (m_pressedID.isEmpty() || !m_view || watched != m_view->viewport())
        return QStyledItemDelegate::eventFilter(watched, event);
    // Whether the pointer is on the pressed button; asked only of pointer events.
    const auto onButton = [this, event] {
        const std::optional<QRect> button = pressedButtonRect();
        return button && button->contains(static_cast<QMouseEvent *>(event)->position().toPoint());
    };
    switch (event->type()) {
    case QEvent::MouseMove: {
        const bool inside = onButton();
        if (inside != m_pressedInside)
            setPressed(m_pressedID, inside);
        // Dragging from a button must not drag the selection over other rows.
        return true;
    }
    // A release on the button is left to editorEvent(), which needs the press still recorded to
    // count a click.
    case QEvent::MouseButtonRelease:
        if (!onButton())
            setPressed({}, false);
        return false;
    case QEvent::Leave:
        setPressed(m_pressedID, false);
        return false;
    default:
        return false;
    }
}

} // namespace sorvella

/*
 * Shows a long list of entries through a small set of real card widgets. Each change of entries,
 * size or font first recomputes the row height and scroll range, then places the cards; plain
 * scrolling only places them. Placement asks LibraryGridGeometry for the visible indexes, reuses
 * or builds a card for each, and retires those that left the view. Cards are keyed by entry id
 * together with the future of their thumbnail, so that a pending decode can be cancelled when its
 * card goes.
 */
#include "ui/library/LibraryCardGrid.h"

#include "ui/kit/DesignToken.h"
#include "ui/library/IconLibraryCard.h"
#include "ui/library/LibraryThumbnailLoader.h"

#include <QEvent>
#include <QScrollBar>
#include <QSet>

#include <algorithm>

namespace sorvella {

namespace {

constexpr int scrollStep = 24;

} // namespace

LibraryCardGrid::LibraryCardGrid(LibraryThumbnailLoader *thumbnails, CardWiring wiring, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_thumbnails(thumbnails)
    , m_wiring(std::move(wiring))
{
    setObjectName(QStringLiteral("libraryGrid"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(scrollStep);
    QPalette fill = viewport()->palette();
    // Both roles get the same colour, so the fill is the same whichever of them the viewport
    // paints its background with.
    fill.setColor(QPalette::Base, DesignToken::detail());
    fill.setColor(QPalette::Window, DesignToken::detail());
    viewport()->setPalette(fill);
    viewport()->setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The cards are children of the viewport and are deleted later by the base class, when m_cards no
// longer exists, so their decodes are cancelled here.
LibraryCardGrid::~LibraryCardGrid()
{
    for (BuiltCard &built : m_cards)
        LibraryThumbnailLoader::cancel(built.thumbnail);
}

// The range comes first because a shorter list can pull the scroll value back, and placeCards()
// reads that value.
void LibraryCardGrid::setItems(const QList<IconLibraryItem> &items)
{
    m_items = items;
    updateScrollRange();
    placeCards();
}

void LibraryCardGrid::setSelectedAppName(const std::optional<QString> &name)
{
    // Stored as well as passed on, since cards built later by scrolling take the name from here.
    m_selectedAppName = name;
    for (const BuiltCard &built : std::as_const(m_cards))
        built.card->setSelectedAppName(name);
}

// Walks the entries instead of m_cards, because a hash has no useful order.
QList<IconLibraryCard *> LibraryCardGrid::builtCards() const
{
    QList<IconLibraryCard *> cards;
    for (const IconLibraryItem &item : m_items) {
        if (IconLibraryCard *card = cardFor(item.id))
            cards.append(card);
    }
    return cards;
}

// Gives null for an entry out of view. Don't hold the pointer across scrolling or a refresh: a
// card that leaves the view is scheduled for deletion.
IconLibraryCard *LibraryCardGrid::cardFor(const QUuid &id) const
{
    const auto found = m_cards.constFind(id);
    return found == m_cards.constEnd() ? nullptr : found->card;
}

LibraryGridGeometry LibraryCardGrid::layoutGeometry() const
{
    return {viewport()->width(), m_rowHeight, int(m_items.size())};
}

// Uses one unshown card, made from the first entry at hand, to measure the height shared by all
// rows. The geometry here gets a row height of 0, which the column width does not depend on.
int LibraryCardGrid::rowHeight()
{
    if (m_items.isEmpty())
        return 0;
    const int columnWidth = LibraryGridGeometry{viewport()->width(), 0, int(m_items.size())}.columnWidth();
    if (!m_measuringCard) {
        m_measuringCard = std::make_unique<IconLibraryCard>(m_items.first(), m_selectedAppName);
        // Forgets the old width, so a new measuring card is measured even if the columns have not
        // changed.
        m_measuredWidth = -1;
    }
    if (columnWidth != m_measuredWidth) {
        m_measuredWidth = columnWidth;
        m_measuredHeight = m_measuringCard->heightForWidth(columnWidth);
    }
    return m_measuredHeight;
}

void LibraryCardGrid::updateScrollRange()
{
    // Must be set before layoutGeometry(), which copies m_rowHeight into the geometry.
    m_rowHeight = rowHeight();
    const LibraryGridGeometry grid = layoutGeometry();
    const int viewportHeight = viewport()->height();
    verticalScrollBar()->setPageStep(viewportHeight);
    // Content of 660 pixels in a viewport of 500 gives a range of 0 to 160; shorter content gives
    // 0 to 0. A new range can clamp the value or toggle the scroll bar, which re-enters
    // placeCards() through the scroll or resize handler.
    verticalScrollBar()->setRange(0, qMax(0, grid.contentHeight() - viewportHeight));
}

// Entry ids must be unique: two visible entries with the same id would share one card, left at the
// later cell.
void LibraryCardGrid::placeCards()
{
    const LibraryGridGeometry grid = layoutGeometry();
    const int top = verticalScrollBar()->value();
    const LibraryGridGeometry::Range shown = grid.visibleRange(top, viewport()->height());

    QSet<QUuid> wanted;
    wanted.reserve(shown.last - shown.first);
    for (int index = shown.first; index < shown.last; ++index) {
        const IconLibraryItem &item = m_items.at(index);
        wanted.insert(item.id);
        auto found = m_cards.find(item.id);
        if (found == m_cards.end())
            found = m_cards.insert(item.id, buildCard(item));
        IconLibraryCard *card = found->card;
        // Also done for a reused card, whose entry may have changed, for example its name, while
        // the id stayed the same.
        card->setItem(item);
        // Turns content into viewport coordinates: a cell at y 654 lands at y 54 when scrolled
        // down by 600.
        card->setGeometry(grid.cellRect(index).translated(0, -top));
        card->show();
    }
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        retire(*it);
        it = m_cards.erase(it);
    }
}

LibraryCardGrid::BuiltCard LibraryCardGrid::buildCard(const IconLibraryItem &item)
{
    BuiltCard built;
    built.card = new IconLibraryCard(item, m_selectedAppName, viewport());
    // Calling an empty std::function would throw, so a grid without wiring skips this.
    if (m_wiring)
        m_wiring(built.card);
    if (const std::optional<QImage> kept = m_thumbnails->kept(item.fileName)) {
        built.card->showPicture(*kept);
    } else {
        // The callback holds a bare card pointer. The future is therefore stored with the card,
        // for retire() to cancel before the deletion; with a kept picture it stays
        // default-constructed.
        IconLibraryCard *card = built.card;
        built.thumbnail = m_thumbnails->load(item.fileName, card, [card](const QImage &picture) {
            card->showPicture(picture);
        });
    }
    return built;
}

void LibraryCardGrid::retire(BuiltCard &built)
{
    LibraryThumbnailLoader::cancel(built.thumbnail);
    // Hidden at once, because deletion waits for the event loop and the card would otherwise stay
    // visible at its old place.
    built.card->hide();
    // Later: the card may be running the very action that removed it.
    built.card->deleteLater();
}

void LibraryCardGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
    placeCards();
}

// The distances are ignored: placeCards() derives absolute positions from the scroll bar's value,
// so no error can add up.
void LibraryCardGrid::scrollContentsBy(int, int)
{
    placeCards();
}

void LibraryCardGrid::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    updateScrollRange();
    placeCards();
}

void LibraryCardGrid::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The cached height belongs to the old font. Dropping the card makes rowHeight() build and
        // measure a new one at an unchanged width too.
        m_measuringCard.reset();
        updateScrollRange();
        placeCards();
    }
}

} // namespace sorvella

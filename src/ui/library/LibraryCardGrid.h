#pragma once

#include "model/IconLibraryItem.h"
#include "ui/library/LibraryGridGeometry.h"

#include <QAbstractScrollArea>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QList>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace sorvella {

class IconLibraryCard;
class LibraryThumbnailLoader;

// The scrolling grid of library cards. Only the cards of the rows in view
// exist; they are kept by entry identity while they stay in view, so a card
// with an open menu or sheet survives a refresh, and their thumbnails are
// decoded on worker threads as they appear.
class LibraryCardGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // Connects a newly built card's signals to their actions.
    using CardWiring = std::function<void(IconLibraryCard *)>;

    // The loader must outlive the grid.
    LibraryCardGrid(LibraryThumbnailLoader *thumbnails, CardWiring wiring, QWidget *parent = nullptr);
    ~LibraryCardGrid() override;

    void setItems(const QList<IconLibraryItem> &items);
    const QList<IconLibraryItem> &items() const { return m_items; }
    void setSelectedAppName(const std::optional<QString> &name);

    // The cards that exist now, in grid order.
    QList<IconLibraryCard *> builtCards() const;
    IconLibraryCard *cardFor(const QUuid &id) const;
    LibraryGridGeometry layoutGeometry() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct BuiltCard
    {
        IconLibraryCard *card = nullptr;
        QFuture<QImage> thumbnail;
    };

    // Height of a card at the current column width, measured once per width.
    int rowHeight();
    void updateScrollRange();
    void placeCards();
    BuiltCard buildCard(const IconLibraryItem &item);
    static void retire(BuiltCard &built);

    LibraryThumbnailLoader *m_thumbnails;
    CardWiring m_wiring;
    QList<IconLibraryItem> m_items;
    std::optional<QString> m_selectedAppName;
    QHash<QUuid, BuiltCard> m_cards;
    // Never shown: tells the height of a card at a column width.
    std::unique_ptr<IconLibraryCard> m_measuringCard;
    int m_measuredWidth = -1;
    int m_measuredHeight = 0;
    int m_rowHeight = 0; // 0 while there is no item
};

} // namespace sorvella

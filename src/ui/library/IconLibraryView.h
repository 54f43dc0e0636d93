#pragma once

#include "ui/library/EmptyLibraryKind.h"

#include <QWidget>

#include <memory>

class QStackedLayout;

namespace sorvella {

class AppState;
class EmptyLibraryView;
class IconLibraryToolbar;
class LibraryCardGrid;
class LibraryThumbnailLoader;

// The library section: the toolbar over either an empty state or the grid of
// the entries that match the search, refreshed in place whenever the library,
// its search, its sort or the selected application changes.
class IconLibraryView : public QWidget
{
    Q_OBJECT

public:
    explicit IconLibraryView(AppState *state, QWidget *parent = nullptr);
    ~IconLibraryView() override;

    IconLibraryToolbar *toolbar() const { return m_toolbar; }
    LibraryCardGrid *grid() const { return m_grid; }
    EmptyLibraryView *emptyView(EmptyLibraryKind kind) const;
    // The empty state or the grid, whichever is shown below the toolbar.
    QWidget *currentContent() const;

private:
    void showContent();
    void showSelectedAppName();

    AppState *m_state;
    // Thumbnails are kept while the screen lives; it outlives the grid of cards.
    std::unique_ptr<LibraryThumbnailLoader> m_thumbnails;
    IconLibraryToolbar *m_toolbar;
    QStackedLayout *m_content;
    EmptyLibraryView *m_noItems;
    EmptyLibraryView *m_noResults;
    LibraryCardGrid *m_grid;
};

} // namespace sorvella

/*
 * Stacks the toolbar over three pages, of which one is visible: no entries, no matches, or the
 * card grid. Changes to the library, its search or its sort lead to showContent(), which chooses
 * the page and hands the filtered entries to the grid. Application changes take a separate path
 * that only updates the name on the cards. Card signals go directly to the state, whose own
 * signals bring the result back here.
 */
#include "ui/library/IconLibraryView.h"

#include "state/AppState.h"
#include "ui/kit/WaitCursor.h"
#include "ui/library/EmptyLibraryView.h"
#include "ui/library/IconLibraryCard.h"
#include "ui/library/IconLibraryToolbar.h"
#include "ui/library/LibraryCardGrid.h"
#include "ui/library/LibraryThumbnailLoader.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace sorvella {

namespace {

// Every card action goes straight to the state's operation, with the card's entry.
void wireToState(IconLibraryCard *card, AppState *state)
{
    // Applying goes through a lambda to hold the wait cursor for the length of the call; the other
    // actions pass the signal's arguments straight on.
    QObject::connect(card, &IconLibraryCard::applyRequested, state, [state](const IconLibraryItem &item) {
        const WaitCursor busy;
        state->applyLibraryIcon(item);
    });
    QObject::connect(card, &IconLibraryCard::renameRequested, state, &AppState::renameLibraryIcon);
    QObject::connect(card, &IconLibraryCard::revealRequested, state, &AppState::revealLibraryIcon);
    QObject::connect(card, &IconLibraryCard::exportRequested, state, &AppState::exportLibraryIcon);
    QObject::connect(card, &IconLibraryCard::deleteRequested, state, &AppState::deleteLibraryIcon);
}

} // namespace

// The loader is declared before the grid, so it already exists when the grid's initialiser takes
// its pointer. The wiring lambda captures the state instead of the view, and the grid runs it once
// for each card it builds.
IconLibraryView::IconLibraryView(AppState *state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_thumbnails(std::make_unique<LibraryThumbnailLoader>(state->libraryFolderPath()))
    , m_toolbar(new IconLibraryToolbar(state))
    , m_content(new QStackedLayout)
    , m_noItems(new EmptyLibraryView(state, EmptyLibraryKind::noItems))
    , m_noResults(new EmptyLibraryView(state, EmptyLibraryKind::noResults))
    , m_grid(new LibraryCardGrid(m_thumbnails.get(), [state](IconLibraryCard *card) { wireToState(card, state); }))
{
    setObjectName(QStringLiteral("iconLibraryView"));
    m_content->addWidget(m_noItems);
    m_content->addWidget(m_noResults);
    m_content->addWidget(m_grid);

    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(m_toolbar);
    stack->addLayout(m_content, 1);

    connect(m_state, &AppState::libraryItemsChanged, this, &IconLibraryView::showContent);
    connect(m_state, &AppState::librarySearchTextChanged, this, &IconLibraryView::showContent);
    connect(m_state, &AppState::librarySortChanged, this, &IconLibraryView::showContent);
    connect(m_state, &AppState::appsChanged, this, &IconLibraryView::showSelectedAppName);
    connect(m_state, &AppState::selectedAppIDChanged, this, &IconLibraryView::showSelectedAppName);
    // Setting the name before the entries lets the first cards be built with it instead of being
    // updated afterwards.
    showSelectedAppName();
    showContent();
}

// C++ destroys members before the QWidget base deletes its children. Without the explicit delete,
// the loader would be gone while the grid still held its pointer.
IconLibraryView::~IconLibraryView()
{
    // The cards go first, dropping their queued decodes while the loader's
    // threads still exist; the loader then waits for the running ones.
    delete m_grid;
    m_thumbnails.reset();
}

EmptyLibraryView *IconLibraryView::emptyView(EmptyLibraryKind kind) const
{
    return kind == EmptyLibraryKind::noItems ? m_noItems : m_noResults;
}

QWidget *IconLibraryView::currentContent() const
{
    return m_content->currentWidget();
}

void IconLibraryView::showContent()
{
    // The search plays no part here: an empty library is always the import state.
    if (m_state->libraryItems().isEmpty()) {
        m_content->setCurrentWidget(m_noItems);
        return;
    }
    const QList<IconLibraryItem> items = m_state->filteredLibraryItems();
    // Reached only with a library that has entries: 12 entries and no match show this page, while
    // 0 entries have already returned above.
    if (items.isEmpty()) {
        m_content->setCurrentWidget(m_noResults);
        return;
    }
    // The grid keeps its former entries while an empty page is up, so it is refilled before it is
    // raised.
    m_grid->setItems(items);
    m_content->setCurrentWidget(m_grid);
}

void IconLibraryView::showSelectedAppName()
{
    const std::optional<AppIconRecord> app = m_state->selectedApp();
    // The name is wrapped in an optional because a plain QString and nullopt have no common type
    // for the conditional.
    m_grid->setSelectedAppName(app ? std::optional(app->name) : std::nullopt);
}

} // namespace sorvella

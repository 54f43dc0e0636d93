#pragma once

#include "ui/kit/Band.h"

class QComboBox;

namespace sorvella {

class AppState;
class LibraryCountCapsule;
class LibrarySearchField;
class LibraryTargetMenuButton;
class StyledButton;

// The band at the top of the library screen: the library-wide actions, the
// search box, the sort picker, the match count and the target application.
// It keeps nothing of its own: everything is read from and written to the state.
class IconLibraryToolbar : public Band
{
    Q_OBJECT

public:
    explicit IconLibraryToolbar(AppState *state, QWidget *parent = nullptr);

    StyledButton *collectButton() const { return m_collect; }
    LibrarySearchField *searchField() const { return m_search; }
    LibraryCountCapsule *countCapsule() const { return m_count; }
    LibraryTargetMenuButton *targetMenuButton() const { return m_target; }

private:
    QWidget *buildTitleBlock();
    QWidget *buildSortPicker();
    void showCollectEnabled();
    void showCounts();
    void showSort();

    AppState *m_state;
    StyledButton *m_collect;
    LibrarySearchField *m_search;
    QComboBox *m_sort;
    LibraryCountCapsule *m_count;
    LibraryTargetMenuButton *m_target;
};

} // namespace sorvella

/*
 * Lays out the library's two control rows and ties them to AppState in both directions. User
 * actions call the state, and the state's change signals run the show methods, which read it
 * afresh to update the collect button, the counts and the sort picker. The search field and the
 * target button receive the state themselves and do their own wiring. The constructor has to fill
 * the sort picker before it first selects an entry in it.
 */
#include "ui/library/IconLibraryToolbar.h"

#include "state/AppState.h"
#include "ui/kit/ButtonStyle.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SystemFont.h"
#include "ui/kit/WaitCursor.h"
#include "ui/library/LibraryCountCapsule.h"
#include "ui/library/LibraryDimming.h"
#include "ui/library/LibrarySearchField.h"
#include "ui/library/LibraryTargetMenuButton.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace sorvella {

namespace {

constexpr int sortPickerWidth = 132;

// No parent is passed: the button gets its owner when its row joins the toolbar's layout, so one
// left out of the rows would have none.
StyledButton *actionButton(const ButtonStyle &style, const QString &text, const QString &objectName)
{
    auto *button = new StyledButton(style, text);
    button->setObjectName(objectName);
    return button;
}

} // namespace

IconLibraryToolbar::IconLibraryToolbar(AppState *state, QWidget *parent)
    : Band(parent)
    , m_state(state)
    , m_collect(actionButton(dimmedWhenDisabled(SecondaryButtonStyle()), u"收藏当前应用图标"_s, u"libraryCollectButton"_s))
    , m_search(new LibrarySearchField(state))
    , m_sort(new QComboBox)
    , m_count(new LibraryCountCapsule)
    , m_target(new LibraryTargetMenuButton(state))
{
    setObjectName(u"libraryToolbar"_s);
    auto *import = actionButton(PrimaryButtonStyle(), u"导入图标"_s, u"libraryImportButton"_s);
    auto *openFolder = actionButton(SecondaryButtonStyle(), u"打开图库目录"_s, u"libraryOpenFolderButton"_s);

    auto *firstRow = new QHBoxLayout;
    firstRow->setSpacing(12);
    firstRow->addWidget(buildTitleBlock(), 0, Qt::AlignTop);
    firstRow->addStretch(1);
    firstRow->addWidget(import, 0, Qt::AlignTop);
    firstRow->addWidget(m_collect, 0, Qt::AlignTop);
    firstRow->addWidget(openFolder, 0, Qt::AlignTop);

    auto *secondRow = new QHBoxLayout;
    secondRow->setSpacing(10);
    // The field and the spacer after the count share the spare width at equal stretch until the
    // field reaches its own maximum of 320; from there the spacer takes the rest.
    secondRow->addWidget(m_search, 1, Qt::AlignVCenter);
    secondRow->addWidget(buildSortPicker(), 0, Qt::AlignVCenter);
    secondRow->addWidget(m_count, 0, Qt::AlignVCenter);
    secondRow->addStretch(1);
    secondRow->addWidget(m_target, 0, Qt::AlignVCenter | Qt::AlignRight);

    // This layout is installed on the toolbar, so adding the two rows to it makes their widgets
    // children of the toolbar, which then owns them.
    auto *band = new QVBoxLayout(this);
    band->setContentsMargins(18, 14, 18, 14);
    band->setSpacing(12);
    band->addLayout(firstRow);
    band->addLayout(secondRow);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // Capturing the toolbar works because the button is its child and cannot click after it is
    // gone. With the state as context, the connection also ends if the state is destroyed first.
    connect(import, &QPushButton::clicked, m_state, [this] {
        // It needs a name to live until the import returns; an unnamed temporary would be
        // destroyed before the call began.
        const WaitCursor busy;
        m_state->importLibraryIcons();
    });
    connect(m_collect, &QPushButton::clicked, m_state, [this] {
        const WaitCursor busy;
        m_state->collectSelectedAppIconIntoLibrary();
    });
    connect(openFolder, &QPushButton::clicked, m_state, &AppState::openLibraryFolder);
    // The activated signal comes from a user's choice and not from setCurrentIndex, so showSort()
    // does not write back to the state. A row outside the list of cases falls back to newest.
    connect(m_sort, &QComboBox::activated, m_state, [this](int index) {
        m_state->setLibrarySort(allCases<IconLibrarySort>().value(index, IconLibrarySort::newest));
    });

    connect(m_state, &AppState::appsChanged, this, &IconLibraryToolbar::showCollectEnabled);
    connect(m_state, &AppState::selectedAppIDChanged, this, &IconLibraryToolbar::showCollectEnabled);
    connect(m_state, &AppState::libraryItemsChanged, this, &IconLibraryToolbar::showCounts);
    connect(m_state, &AppState::librarySearchTextChanged, this, &IconLibraryToolbar::showCounts);
    connect(m_state, &AppState::librarySortChanged, this, &IconLibraryToolbar::showSort);
    // The connections bring only later changes, so the starting values are read here. showSort()
    // relies on the entries added by buildSortPicker() above.
    showCollectEnabled();
    showCounts();
    showSort();
}

QWidget *IconLibraryToolbar::buildTitleBlock()
{
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(new ElidedLabel(u"本地图标库"_s, systemFont(18, QFont::Bold)));
    column->addWidget(new ElidedLabel(u"导入常用图标后，可以反复应用到当前选中的应用。"_s, systemFont(13),
                                      DesignToken::muted()));
    return block;
}

// Moves the existing m_sort into a new box beside its label. It is meant to run once, since a
// second call would append every sort entry again.
QWidget *IconLibraryToolbar::buildSortPicker()
{
    auto *picker = new QWidget;
    auto *row = new QHBoxLayout(picker);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *label = new QLabel(u"排序"_s);
    label->setBuddy(m_sort);
    m_sort->setObjectName(u"librarySortPicker"_s);
    m_sort->setAccessibleName(u"排序"_s);
    // Rows must keep the order of allCases, because row and value are converted by position both
    // ways: the second case is row 1 here, in showSort() and in the activated handler.
    for (IconLibrarySort sort : allCases<IconLibrarySort>())
        m_sort->addItem(title(sort), rawText(sort));
    // Makes the size hint independent of the longest title; the stretch below then gives the combo
    // box whatever the label leaves of the 132 pixels.
    m_sort->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_sort->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->addWidget(label);
    row->addWidget(m_sort, 1);
    picker->setFixedWidth(sortPickerWidth);
    return picker;
}

void IconLibraryToolbar::showCollectEnabled()
{
    m_collect->setEnabled(m_state->selectedApp().has_value());
}

// With 12 entries of which 3 match, this passes 3 and 12. A new sort order changes neither number,
// so the sort signal is not connected to it.
void IconLibraryToolbar::showCounts()
{
    m_count->setCounts(m_state->filteredLibraryItems().size(), m_state->libraryItems().size());
}

// A sort value missing from allCases would give index -1, which leaves the picker with no current
// entry.
void IconLibraryToolbar::showSort()
{
    m_sort->setCurrentIndex(int(allCases<IconLibrarySort>().indexOf(m_state->librarySort())));
}

} // namespace sorvella

/*
 * Drives the whole library screen the way a user would and checks the outcome in the widgets, the
 * application state and the files on disk. The fixture creates the screen on first use, so a test
 * can prepare applications, files or search text beforehand. Clicks and menu actions go through
 * the real widgets into the state, and the screen is then expected to follow. File panels take
 * their answers in advance, so an answer must be set before the click that asks for it. Thumbnails
 * arrive later and dialogs finish closing later, so both are waited for.
 */
#include "ui/library/EmptyLibraryView.h"
#include "ui/library/IconLibraryCard.h"
#include "ui/library/IconLibraryPreviewSheet.h"
#include "ui/library/IconLibraryToolbar.h"
#include "ui/library/IconLibraryView.h"
#include "ui/library/LibraryCardGrid.h"
#include "ui/library/LibraryCountCapsule.h"
#include "ui/library/LibrarySearchField.h"
#include "ui/library/LibraryTargetMenuButton.h"
#include "ui/library/LibraryThumbnailTile.h"
#include "ui/library/RenameLibraryItemSheet.h"

#include "ui/kit/ElidedLabel.h"
#include "ui/kit/OperationLogDateFormatter.h"
#include "ui/kit/StyledButton.h"
#include "ui/AccessibilityAudit.h"
#include "ui/WidgetPicture.h"

#include "state/StateFixture.h"
#include "support/BlockedPipeWatch.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sorvella {
namespace {

using testing::namelessAccessibleItems;
using testing::savePicture;

class LibraryScreenTest : public testing::StateFixture
{
protected:
    // The loop is bounded so that a dialog which refuses to close cannot hang the test run.
    ~LibraryScreenTest() override
    {
        // Any dialog still open belongs to the screen; close it before the screen goes.
        for (int i = 0; i < 8 && QApplication::activeModalWidget(); ++i)
            QApplication::activeModalWidget()->close();
        m_view.reset();
    }

    // Builds the screen on the first call and returns the same one afterwards. After
    // m_view.reset() the next call makes a new screen over the same state, and every widget
    // pointer taken from the old one is invalid. Waiting for exposure matters because the tests
    // send mouse and key events and grab pictures.
    IconLibraryView &view()
    {
        if (!m_view) {
            m_view = std::make_unique<IconLibraryView>(&state());
            m_view->resize(900, 640);
            m_view->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        }
        return *m_view;
    }

    // Imports solid squares through the toolbar's button, one file per name.
    void importIcons(const QList<std::pair<QString, QColor>> &files)
    {
        QStringList paths;
        for (const auto &[name, colour] : files)
            paths.append(png(u"imports/"_s + name + u".png"_s, colour));
        // The answer has to be in place before the click, since the import asks for its files
        // while the click is being handled. The entry is later found under the file's base name,
        // so imports/Alpha.png becomes the card Alpha.
        panels.answerFiles(paths);
        clickButton(u"libraryImportButton"_s);
    }

    template <typename T = QWidget>
    T *find(const QString &objectName)
    {
        // A missing widget records a failure but does not stop the test, so the result may be null
        // and has to be checked before it is used.
        T *widget = view().findChild<T *>(objectName);
        EXPECT_NE(widget, nullptr) << objectName.toStdString();
        return widget;
    }

    void clickButton(const QString &objectName)
    {
        if (auto *button = find<QAbstractButton>(objectName))
            QTest::mouseClick(button, Qt::LeftButton);
    }

    QString countText() { return view().toolbar()->countCapsule()->text(); }

    // Returns an empty string while the grid is the current content, so comparing with a title
    // also proves that an empty state is showing.
    QString shownTitle()
    {
        auto *empty = qobject_cast<EmptyLibraryView *>(view().currentContent());
        return empty ? empty->title() : QString();
    }

    // Searches only the cards the grid has built. An entry outside the visible rows has none and
    // is reported as a failure, even though the library holds it.
    IconLibraryCard *card(const QString &displayName)
    {
        for (IconLibraryCard *built : view().grid()->builtCards()) {
            if (built->item().displayName == displayName)
                return built;
        }
        ADD_FAILURE() << "no card named " << displayName.toStdString();
        return nullptr;
    }

    static QStringList menuTexts(QMenu *menu)
    {
        QStringList texts;
        // Separators become a dash so that one list comparison covers their position as well as
        // the order of the texts.
        for (const QAction *action : menu->actions())
            texts.append(action->isSeparator() ? u"—"_s : action->text());
        return texts;
    }

    static void trigger(IconLibraryCard *card, const QString &text)
    {
        for (QAction *action : card->actionsMenu()->actions()) {
            if (action->text() == text) {
                action->trigger();
                // Leaves at once after the trigger, so the loop touches no further action once the
                // chosen one has changed the card or its menu.
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << text.toStdString();
    }

    template <typename T>
    static T *openDialog()
    {
        // Gives null both when no modal dialog is open and when the open one is of another type,
        // so callers assert on the result before using it.
        return qobject_cast<T *>(QApplication::activeModalWidget());
    }

    // Chooses the card's menu item and returns the dialog it opened.
    template <typename T>
    static T *openFrom(IconLibraryCard *card, const QString &menuItem)
    {
        // Works only because the dialogs open without a nested event loop: trigger() must return
        // while the dialog is still on screen.
        trigger(card, menuItem);
        return openDialog<T>();
    }

    // The card of a single imported picture.
    IconLibraryCard *importedCard(const QString &name, const QColor &colour = Qt::red)
    {
        importIcons({{name, colour}});
        return card(name);
    }

    // True means only that loading has ended, with a picture or with a missing file. The caller
    // still has to check which of the two it was.
    static bool waitForThumbnail(IconLibraryCard *card)
    {
        return QTest::qWaitFor(
            [card] { return card->thumbnail()->content() != LibraryThumbnailTile::Content::pending; }, 10000);
    }

    std::unique_ptr<IconLibraryView> m_view;
};

TEST_F(LibraryScreenTest, AnEmptyLibraryOffersTheImportAndTheFirstImportBringsTheGrid)
{
    EXPECT_EQ(shownTitle(), u"还没有导入图标"_s);
    auto *importButton = find<StyledButton>(u"libraryEmptyImportButton"_s);
    ASSERT_NE(importButton, nullptr);
    EXPECT_EQ(importButton->text(), u"导入图标"_s);
    EXPECT_EQ(view().emptyView(EmptyLibraryKind::noItems)->message(),
              u"支持 PNG、JPG、TIFF 和 ICNS。导入后可在这里预览并应用到当前选中的应用。"_s);
    EXPECT_EQ(countText(), u"0 / 0"_s);
    savePicture(view().grab().toImage(), u"library-empty"_s);
    // The audit returns the items it objects to, so an empty list is the passing result.
    EXPECT_EQ(namelessAccessibleItems(&view()), QStringList());

    // The button in the empty state leads to the same file panel as the one in the toolbar, so it
    // takes its files from the same prepared answer.
    panels.answerFiles({png(u"imports/Teal.png"_s, Qt::darkCyan)});
    QTest::mouseClick(importButton, Qt::LeftButton);

    EXPECT_EQ(view().currentContent(), view().grid());
    EXPECT_EQ(countText(), u"1 / 1"_s);
    ASSERT_EQ(view().grid()->builtCards().size(), 1);
    // One entry sits in the leading cell of the first row.
    const IconLibraryCard *only = view().grid()->builtCards().first();
    EXPECT_EQ(only->geometry().topLeft(), QPoint(18, 18));
}

TEST_F(LibraryScreenTest, TheEmptyStateMessageKeepsEveryLineAtAnyWidth)
{
    // The workspace column is at least 520 points wide.
    for (const int width : {900, 600, 520}) {
        view().resize(width, 640);
        // Lets the layout settle at the new width; the sizes read below would otherwise be those
        // of the previous pass.
        QApplication::processEvents();
        auto *message = view().emptyView(EmptyLibraryKind::noItems)->findChild<QLabel *>(u"libraryEmptyMessage"_s);
        ASSERT_NE(message, nullptr);
        EXPECT_LE(message->width(), 420) << width;
        // The text wraps, so a narrower label needs more height. A label lower than
        // heightForWidth() would cut off its last lines.
        EXPECT_GE(message->height(), message->heightForWidth(message->width())) << width;
        // Centred in the width below the toolbar.
        const QRect column(message->parentWidget()->geometry());
        const int room = view().emptyView(EmptyLibraryKind::noItems)->width();
        // Also shows that the screen really took the width asked for, down to 520, instead of
        // being held wider by a minimum size.
        EXPECT_EQ(room, width);
        // Compares the left margin with the right one. Since right() is the last point inside, the
        // right margin is room - right - 1. One point of difference is allowed for an odd
        // remainder: 101 spare points split into 50 and 51.
        EXPECT_LE(std::abs(column.left() - (room - column.right() - 1)), 1) << width;
    }
}

TEST_F(LibraryScreenTest, AnEmptyLibraryWithASearchTextStillOffersTheImport)
{
    // The text is set before the screen exists, so the search field has to pick it up while it is
    // being built. With no entries at all, the offer to import takes precedence over the state for
    // a search without matches.
    state().setLibrarySearchText(u"zzz"_s);
    EXPECT_EQ(shownTitle(), u"还没有导入图标"_s);
    EXPECT_EQ(find<QLineEdit>(u"librarySearchField"_s)->text(), u"zzz"_s);
}

TEST_F(LibraryScreenTest, ASearchThatMatchesNothingShowsItsStateAndClearingBringsTheGridBack)
{
    importIcons({{u"Alpha"_s, Qt::red}});
    auto *field = find<QLineEdit>(u"librarySearchField"_s);
    auto *clear = view().toolbar()->searchField()->clearButton();
    EXPECT_FALSE(clear->isVisible());

    field->setFocus();
    QTest::keyClicks(field, u"zzz"_s);

    EXPECT_EQ(state().librarySearchText(), u"zzz"_s);
    EXPECT_EQ(shownTitle(), u"没有匹配的图标"_s);
    EXPECT_EQ(view().emptyView(EmptyLibraryKind::noResults)->message(), u"换一个关键词，或清空搜索后查看全部本地图标。"_s);
    // The first number counts the entries that match the search and the second counts the whole
    // library.
    EXPECT_EQ(countText(), u"0 / 1"_s);
    EXPECT_TRUE(clear->isVisible());
    // Refreshing the screen while typing keeps the field's focus and cursor.
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->cursorPosition(), 3);
    savePicture(view().grab().toImage(), u"library-no-results"_s);
    EXPECT_EQ(namelessAccessibleItems(&view()), QStringList());

    auto *clearSearch = find<StyledButton>(u"libraryEmptyClearSearchButton"_s);
    ASSERT_NE(clearSearch, nullptr);
    EXPECT_EQ(clearSearch->text(), u"清空搜索"_s);
    // This button belongs to the empty state, not to the search field. Clearing through it must
    // empty the state's text, the field and the field's own clear button together.
    QTest::mouseClick(clearSearch, Qt::LeftButton);

    EXPECT_EQ(state().librarySearchText(), QString());
    EXPECT_EQ(field->text(), QString());
    EXPECT_FALSE(clear->isVisible());
    EXPECT_EQ(view().currentContent(), view().grid());
    EXPECT_EQ(countText(), u"1 / 1"_s);
}

TEST_F(LibraryScreenTest, TheSearchFieldFollowsTheStateAndItsClearButtonKeepsTheFocus)
{
    importIcons({{u"Alpha"_s, Qt::red}, {u"Beta"_s, Qt::blue}, {u"Alpine"_s, Qt::green}});
    auto *field = find<QLineEdit>(u"librarySearchField"_s);
    field->setFocus();
    // Lower-case typing has to match Alpha and Alpine but not Beta, so the search ignores case.
    QTest::keyClicks(field, u"al"_s);
    EXPECT_EQ(countText(), u"2 / 3"_s);
    EXPECT_EQ(view().grid()->builtCards().size(), 2);

    // A change made elsewhere shows in the field.
    state().setLibrarySearchText(u"Beta"_s);
    EXPECT_EQ(field->text(), u"Beta"_s);
    EXPECT_EQ(countText(), u"1 / 3"_s);

    QTest::mouseClick(view().toolbar()->searchField()->clearButton(), Qt::LeftButton);
    EXPECT_EQ(state().librarySearchText(), QString());
    // The click lands on another widget, yet the field must keep the focus so that the user can
    // type the next search straight away.
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(countText(), u"3 / 3"_s);

    // Deleting the typed text by hand hides the clear button as well.
    QTest::keyClicks(field, u"B"_s);
    EXPECT_TRUE(view().toolbar()->searchField()->clearButton()->isVisible());
    // Backspace empties the field without the clear button, so that button's visibility has to
    // follow the text rather than its own click.
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_FALSE(view().toolbar()->searchField()->clearButton()->isVisible());
}

TEST_F(LibraryScreenTest, TheSortPickerReordersTheGridBothWays)
{
    // The import order differs both from the order by name and from its reverse, so the sorted
    // result below cannot come about by accident.
    importIcons({{u"b-second"_s, Qt::red}, {u"a-first"_s, Qt::blue}, {u"c-third"_s, Qt::green}});
    auto *picker = find<QComboBox>(u"librarySortPicker"_s);
    ASSERT_NE(picker, nullptr);
    QStringList options;
    for (int i = 0; i < picker->count(); ++i)
        options.append(picker->itemText(i));
    EXPECT_EQ(options, (QStringList{u"最新导入"_s, u"最早导入"_s, u"名称"_s, u"文件名"_s}));
    EXPECT_EQ(picker->parentWidget()->width(), 132);

    picker->setCurrentIndex(2);
    // QComboBox emits activated only when a user chooses an entry, not for setCurrentIndex(), so
    // the signal is sent by hand. Index 2 is the third option, which sorts by name.
    Q_EMIT picker->activated(2);
    EXPECT_EQ(state().librarySort(), IconLibrarySort::name);
    QStringList order;
    for (const IconLibraryCard *built : view().grid()->builtCards())
        order.append(built->item().displayName);
    EXPECT_EQ(order, (QStringList{u"a-first"_s, u"b-second"_s, u"c-third"_s}));

    // The opposite direction: a change made in the state has to move the picker to its second
    // option.
    state().setLibrarySort(IconLibrarySort::oldest);
    EXPECT_EQ(picker->currentText(), u"最早导入"_s);
}

TEST_F(LibraryScreenTest, WithoutScannedApplicationsNothingCanBeTargetedOrCollected)
{
    importIcons({{u"Alpha"_s, Qt::red}});
    auto *target = view().toolbar()->targetMenuButton();
    EXPECT_EQ(target->text(), u"选择目标应用"_s);
    EXPECT_EQ(target->toolTip(), u"选择图库图标要应用到哪个应用"_s);
    // The menu is not opened here. Sending aboutToShow by hand makes it bring its entries up to
    // date, as opening it would.
    Q_EMIT target->targetMenu()->aboutToShow();
    ASSERT_EQ(target->targetMenu()->actions().size(), 1);
    EXPECT_EQ(target->targetMenu()->actions().first()->text(), u"尚未扫描到应用"_s);
    EXPECT_FALSE(target->targetMenu()->actions().first()->isEnabled());

    auto *collect = view().toolbar()->collectButton();
    EXPECT_FALSE(collect->isEnabled());
    // A disabled button is drawn at half opacity, so the check covers its look as well as its
    // behaviour.
    EXPECT_EQ(collect->drawnOpacity(), 0.5);

    IconLibraryCard *alpha = card(u"Alpha"_s);
    ASSERT_NE(alpha, nullptr);
    EXPECT_FALSE(alpha->applyButton()->isEnabled());
    EXPECT_EQ(alpha->applyButton()->drawnOpacity(), 0.5);
    EXPECT_EQ(alpha->applyButton()->toolTip(), u"请先选择一个应用"_s);
}

TEST_F(LibraryScreenTest, TheTargetMenuListsSixtyApplicationsAndNotesTheRest)
{
    struct Case
    {
        int apps;
        int entries;
        QString note; // empty: no separator and no note
    };
    const QList<Case> cases{{1, 1, {}},
                            {60, 60, {}},
                            {61, 60, u"另有 1 个应用，可在应用页搜索后选择"_s},
                            {75, 60, u"另有 15 个应用，可在应用页搜索后选择"_s}};
    // The same menu object serves all cases; only its actions change, so they are fetched again
    // after each aboutToShow.
    QMenu *menu = view().toolbar()->targetMenuButton()->targetMenu();
    for (const Case &c : cases) {
        QList<AppIconRecord> apps;
        // The records are made in descending order, so finding App 001 first proves that the menu
        // sorts them. The numbers are padded to three digits because App 10 would otherwise sort
        // before App 2.
        for (int i = c.apps; i > 0; --i) {
            AppIconRecord record;
            record.name = u"App %1"_s.arg(i, 3, 10, QLatin1Char('0'));
            record.bundleIdentifier = u"com.example.app%1"_s.arg(i);
            record.path = u"/Applications/"_s + record.name + u".app"_s;
            record.id = record.bundleIdentifier + u'|' + record.path;
            // Odd numbers are supported, which is why App 001 carries the text for a replaceable
            // icon.
            record.compatibility = i % 2 ? CompatibilityStatus::supported : CompatibilityStatus::needsPermission;
            apps.append(record);
        }
        state().setApps(apps);
        Q_EMIT menu->aboutToShow();

        const QList<QAction *> actions = menu->actions();
        // The closing note is disabled and the separator is skipped, so only the applications that
        // can be chosen are counted.
        const qsizetype entries = std::count_if(actions.cbegin(), actions.cend(), [](const QAction *action) {
            return !action->isSeparator() && action->isEnabled();
        });
        EXPECT_EQ(entries, c.entries) << c.apps;
        // Sorted by name, each with its status.
        EXPECT_EQ(actions.first()->text(), u"App 001 · 可替换"_s) << c.apps;
        if (c.note.isEmpty()) {
            EXPECT_EQ(actions.size(), c.entries) << c.apps;
        } else {
            // With 75 applications the menu holds 60 entries, a separator and the note, 62 actions
            // in all, and the note counts the remaining 75 - 60 = 15.
            ASSERT_EQ(actions.size(), c.entries + 2) << c.apps;
            EXPECT_TRUE(actions.at(c.entries)->isSeparator());
            EXPECT_EQ(actions.last()->text(), c.note);
            EXPECT_FALSE(actions.last()->isEnabled());
        }
    }

    // Choosing an entry selects that application for the whole window.
    Q_EMIT menu->aboutToShow();
    // The state still holds the 75 applications of the last case, so position 1 in the sorted menu
    // is App 002.
    menu->actions().at(1)->trigger();
    ASSERT_TRUE(state().selectedApp());
    EXPECT_EQ(state().selectedApp()->name, u"App 002"_s);
    EXPECT_EQ(view().toolbar()->targetMenuButton()->text(), u"App 002"_s);
}

TEST_F(LibraryScreenTest, ACardMenuListsItsActionsInOrderWithTheDeleteApart)
{
    IconLibraryCard *alpha = importedCard(u"Alpha"_s, Qt::red);
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(menuTexts(alpha->actionsMenu()),
              (QStringList{u"预览"_s, u"重命名"_s, u"在 Finder 中显示"_s, u"导出图标"_s, u"—"_s, u"删除"_s}));
    auto *menuButton = alpha->findChild<StyledButton *>(u"libraryCardMenuButton"_s);
    ASSERT_NE(menuButton, nullptr);
    EXPECT_EQ(menuButton->toolTip(), u"更多操作"_s);
    EXPECT_EQ(menuButton->menu(), alpha->actionsMenu());

    // Reveal and export go to the state with the card's entry.
    trigger(alpha, u"在 Finder 中显示"_s);
    EXPECT_EQ(revealer->revealed.size(), 1);
    const QString exported = temp.filePath(u"exported.png"_s);
    // The save panel's answer must be set before the export is triggered, because the panel asks
    // for it during the trigger.
    panels.answer(exported);
    trigger(alpha, u"导出图标"_s);
    EXPECT_TRUE(QFileInfo::exists(exported));

    // popup() returns at once, unlike exec(), so the open menu can be examined and then closed
    // from the test.
    alpha->actionsMenu()->popup(alpha->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(namelessAccessibleItems(alpha->actionsMenu()), QStringList());
    alpha->actionsMenu()->close();
}

TEST_F(LibraryScreenTest, DeletingAsksFirstAndCancellingKeepsTheEntry)
{
    // The name looks like the start of an HTML tag, which a label with automatic format detection
    // could swallow. It has no closing tag because the slash would split the file name into a
    // folder and a file.
    IconLibraryCard *alpha = importedCard(u"<b>Alpha"_s, Qt::red);
    ASSERT_NE(alpha, nullptr);

    auto *box = openFrom<QMessageBox>(alpha, u"删除"_s);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(alpha->isConfirmingDelete());
    EXPECT_EQ(box->text(), u"删除图库图标？"_s);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->informativeText(), u"将从本地图标库移除 <b>Alpha，不会影响已经应用到应用上的图标记录。"_s);
    // QMessageBox shows the informative text in a label of its own, found here under the object
    // name Qt gives it, so its format is checked apart from that of the main text.
    EXPECT_EQ(box->findChild<QLabel *>(u"qt_msgbox_informativelabel"_s)->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(namelessAccessibleItems(box), QStringList());
    savePicture(box->grab().toImage(), u"library-delete-confirmation"_s);
    // Nothing is removed before the answer.
    EXPECT_EQ(state().libraryItems().size(), 1);

    QTest::mouseClick(box->findChild<QPushButton *>(u"libraryDeleteCancelButton"_s), Qt::LeftButton);
    // The card leaves its confirming state only once the event loop has finished with the closed
    // dialog, hence the wait instead of a direct check.
    EXPECT_TRUE(QTest::qWaitFor([alpha] { return !alpha->isConfirmingDelete(); }));
    EXPECT_EQ(state().libraryItems().size(), 1);
    EXPECT_EQ(view().grid()->builtCards(), QList<IconLibraryCard *>{alpha});

    // The menu item asks again, and this time the entry goes.
    box = openFrom<QMessageBox>(alpha, u"删除"_s);
    ASSERT_NE(box, nullptr);
    // The card is not used after this click, because deleting its entry takes it out of the grid.
    QTest::mouseClick(box->findChild<QPushButton *>(u"libraryDeleteConfirmButton"_s), Qt::LeftButton);
    EXPECT_TRUE(state().libraryItems().isEmpty());
    EXPECT_EQ(shownTitle(), u"还没有导入图标"_s);
    EXPECT_EQ(state().successMessage(), u"已从图标库删除 <b>Alpha。"_s);
}

TEST_F(LibraryScreenTest, RenamingSavesTheTrimmedNameAndKeepsTheCard)
{
    IconLibraryCard *alpha = importedCard(u"Alpha"_s, Qt::red);
    ASSERT_NE(alpha, nullptr);

    auto *sheet = openFrom<RenameLibraryItemSheet>(alpha, u"重命名"_s);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->nameField()->text(), u"Alpha"_s);

    // A name of blanks only counts as empty once trimmed. The click on the disabled button must
    // have no effect, so the card is still renaming and the sheet stays open.
    sheet->nameField()->setText(u"   "_s);
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    EXPECT_EQ(sheet->saveButton()->drawnOpacity(), 0.5);
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(alpha->isRenaming());

    sheet->nameField()->setText(u"  新名  "_s);
    EXPECT_TRUE(sheet->saveButton()->isEnabled());
    EXPECT_EQ(sheet->saveButton()->drawnOpacity(), 1.0);
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);

    ASSERT_EQ(state().libraryItems().size(), 1);
    EXPECT_EQ(state().libraryItems().first().displayName, u"新名"_s);
    // The first sheet has to be finished before the menu item is used again below, so that the
    // second call finds a new dialog.
    EXPECT_TRUE(QTest::qWaitFor([alpha] { return !alpha->isRenaming(); }));
    // The same card shows the new name.
    EXPECT_EQ(view().grid()->builtCards(), QList<IconLibraryCard *>{alpha});
    EXPECT_EQ(alpha->findChild<ElidedLabel *>(u"libraryCardName"_s)->text(), u"新名"_s);

    // Cancelling renames nothing.
    sheet = openFrom<RenameLibraryItemSheet>(alpha, u"重命名"_s);
    ASSERT_NE(sheet, nullptr);
    sheet->nameField()->setText(u"另一个"_s);
    QTest::mouseClick(sheet->findChild<QPushButton *>(u"libraryRenameCancelButton"_s), Qt::LeftButton);
    // Waiting first makes sure that the cancelled sheet is done before the name is compared; a
    // late save would otherwise go unnoticed.
    EXPECT_TRUE(QTest::qWaitFor([alpha] { return !alpha->isRenaming(); }));
    EXPECT_EQ(state().libraryItems().first().displayName, u"新名"_s);
}

TEST_F(LibraryScreenTest, ApplyingSetsTheSelectedApplicationsIconOnDisk)
{
    const QString editor = app(u"Applications/Editor.app"_s, u"com.example.Editor"_s, Qt::red);
    // The scan alone is enough to make Editor the target: the test selects nothing, yet the cards
    // and the toolbar name it.
    scan();
    IconLibraryCard *blue = importedCard(u"Blue"_s, Qt::blue);
    ASSERT_NE(blue, nullptr);
    EXPECT_TRUE(blue->applyButton()->isEnabled());
    EXPECT_EQ(blue->applyButton()->drawnOpacity(), 1.0);
    EXPECT_EQ(blue->applyButton()->toolTip(), u"应用到 Editor"_s);
    EXPECT_EQ(view().toolbar()->targetMenuButton()->text(), u"Editor"_s);
    EXPECT_TRUE(view().toolbar()->collectButton()->isEnabled());

    QTest::mouseClick(blue->applyButton(), Qt::LeftButton);

    // The icon is read back from the application on disk, so a success message without a written
    // icon would not pass.
    EXPECT_TRUE(hasCustomIcon(editor));
    EXPECT_EQ(shownColor(editor), QColor(Qt::blue));
    EXPECT_EQ(state().successMessage(), u"已将图标库中的 Blue 应用到 Editor。"_s);

    // A selected identifier that matches no application leaves the cards without a target.
    state().setSelectedAppID(u"gone"_s);
    EXPECT_FALSE(blue->applyButton()->isEnabled());
    EXPECT_EQ(blue->applyButton()->toolTip(), u"请先选择一个应用"_s);
    EXPECT_FALSE(view().toolbar()->collectButton()->isEnabled());
}

TEST_F(LibraryScreenTest, CollectingStoresTheSelectedApplicationsIcon)
{
    app(u"Applications/Editor.app"_s, u"com.example.Editor"_s, Qt::red);
    scan();
    clickButton(u"libraryCollectButton"_s);
    ASSERT_EQ(state().libraryItems().size(), 1);
    EXPECT_EQ(countText(), u"1 / 1"_s);
    IconLibraryCard *collected = card(u"Editor"_s);
    ASSERT_NE(collected, nullptr);
    // The entry shows the application's name, while its original file name is built from the
    // bundle identifier.
    EXPECT_EQ(collected->item().originalFileName, u"com.example.Editor.png"_s);
}

TEST_F(LibraryScreenTest, CardsShowTheirPicturesAndAMissingFileGetsTheWarning)
{
    importIcons({{u"Green"_s, Qt::green}, {u"Gone"_s, Qt::blue}});
    IconLibraryCard *gone = card(u"Gone"_s);
    ASSERT_NE(gone, nullptr);
    ASSERT_TRUE(QFile::remove(state().libraryFolderPath() + u'/' + gone->item().fileName));
    // A fresh screen reads the files anew.
    m_view.reset();

    IconLibraryCard *green = card(u"Green"_s);
    gone = card(u"Gone"_s);
    ASSERT_NE(green, nullptr);
    ASSERT_NE(gone, nullptr);
    ASSERT_TRUE(waitForThumbnail(green));
    ASSERT_TRUE(waitForThumbnail(gone));
    EXPECT_EQ(green->thumbnail()->content(), LibraryThumbnailTile::Content::picture);
    // The picture is one solid colour, so a single pixel well inside the edge is enough to
    // recognise it.
    EXPECT_EQ(green->thumbnail()->picture().pixelColor(10, 10), QColor(Qt::green));
    // The entry without its file keeps its card and every action.
    EXPECT_EQ(gone->thumbnail()->content(), LibraryThumbnailTile::Content::missing);
    // Five actions and the separator, the same menu that a card with a picture has.
    EXPECT_EQ(menuTexts(gone->actionsMenu()).size(), 6);
    EXPECT_EQ(gone->findChild<ElidedLabel *>(u"libraryCardImportedAt"_s)->text(),
              u"导入 "_s + OperationLogDateFormatter::shortText(gone->item().importedAt));
}

TEST_F(LibraryScreenTest, EntriesThatArePipesOrLieOutsideTheLibraryShowTheWarningAndHoldNothingUp)
{
    const QString library = state().libraryFolderPath();
    QDir().mkpath(library);
    // A real picture just outside the library folder. The entries that lead to it must be refused
    // for where it lies, not because the file is absent.
    png(u"support/outside.png"_s, Qt::blue);
    png(u"support/LibraryIcons/library-green.png"_s, Qt::green);
    // Opening a named pipe for reading blocks until something opens it for writing, so a plain
    // read of this entry would hold up a worker thread.
    testing::BundleFactory::makeNamedPipe(library + u"/library-pipe.png"_s);
    ASSERT_TRUE(QFile::link(png(u"elsewhere/linked.png"_s, Qt::blue), library + u"/library-link.png"_s));
    // The watch has to be in place before the screen is built, because building it starts the
    // reads.
    const testing::BlockedPipeWatch watch({library + u"/library-pipe.png"_s});
    const struct
    {
        QString name;
        QString fileName;
        LibraryThumbnailTile::Content shown;
    } entries[] = {
        {u"Green"_s, u"library-green.png"_s, LibraryThumbnailTile::Content::picture},
        {u"Pipe"_s, u"library-pipe.png"_s, LibraryThumbnailTile::Content::missing},
        {u"Up"_s, u"../outside.png"_s, LibraryThumbnailTile::Content::missing},
        {u"Absolute"_s, temp.filePath(u"support/outside.png"_s), LibraryThumbnailTile::Content::missing},
        {u"Link"_s, u"library-link.png"_s, LibraryThumbnailTile::Content::missing},
    };
    QList<IconLibraryItem> items;
    for (const auto &entry : entries) {
        IconLibraryItem item;
        item.id = QUuid::createUuid();
        item.displayName = entry.name;
        item.originalFileName = u"x.png"_s;
        item.fileName = entry.fileName;
        item.importedAt = QDateTime(QDate(2026, 3, 1), QTime(9, 30, 0), Qt::UTC);
        items.append(item);
    }
    // The index is written directly because an import chooses its own file names and could not
    // produce these entries. The file has to exist before scan(), after which the entries are
    // expected as cards.
    temp.writeFile(u"support/library-icons.json"_s, encodeJson(listToJson(items)));
    scan();

    for (const auto &entry : entries) {
        SCOPED_TRACE(entry.name.toStdString());
        IconLibraryCard *shown = card(entry.name);
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(waitForThumbnail(shown));
        EXPECT_EQ(shown->thumbnail()->content(), entry.shown);
    }
    // Leaving the screen waits for its reads.
    m_view.reset();
    // Asked only after the screen has gone, so a read that was still running when the last card
    // settled is covered too.
    EXPECT_FALSE(watch.releasedReaders());
}

TEST_F(LibraryScreenTest, ThePreviewShowsTheCardsPictureAtItsFullHeight)
{
    IconLibraryCard *teal = importedCard(u"Teal"_s, Qt::darkCyan);
    ASSERT_NE(teal, nullptr);
    // The tile in the sheet is checked right after opening, without a wait of its own, so the card
    // must already have its picture.
    ASSERT_TRUE(waitForThumbnail(teal));

    auto *sheet = openFrom<IconLibraryPreviewSheet>(teal, u"预览"_s);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->tile()->content(), LibraryThumbnailTile::Content::picture);
    EXPECT_EQ(sheet->tile()->picture(), teal->thumbnail()->picture());
    EXPECT_EQ(namelessAccessibleItems(sheet), QStringList());

    QTest::mouseClick(sheet->findChild<QPushButton *>(u"libraryPreviewCloseButton"_s), Qt::LeftButton);
    // The card's previewing state ends only after the event loop has handled the closed sheet.
    EXPECT_TRUE(QTest::qWaitFor([teal] { return !teal->isPreviewing(); }));
}

TEST_F(LibraryScreenTest, TheGridWithItemsIsAccessibleAndPictured)
{
    app(u"Applications/Editor.app"_s, u"com.example.Editor"_s, Qt::red);
    scan();
    // Five entries fill one row of four columns and begin a second, so the saved picture shows
    // both a full and a partly filled row.
    importIcons({{u"Coral"_s, QColor(240, 110, 90)},
                 {u"Ocean"_s, QColor(40, 120, 200)},
                 {u"Forest"_s, QColor(40, 150, 80)},
                 {u"A rather long icon name that is cut to one line"_s, QColor(200, 160, 40)},
                 {u"Violet"_s, QColor(130, 80, 200)}});
    for (IconLibraryCard *built : view().grid()->builtCards())
        ASSERT_TRUE(waitForThumbnail(built));
    QApplication::processEvents();

    EXPECT_EQ(view().grid()->layoutGeometry().columnCount(), 4);
    EXPECT_EQ(namelessAccessibleItems(&view()), QStringList());
    savePicture(view().grab().toImage(), u"library-grid"_s);

    // The narrowest workspace still holds the toolbar and two columns.
    view().resize(520, 640);
    QApplication::processEvents();
    // A minimum size larger than 520 would keep the window wider than asked, so the unchanged
    // width shows that the toolbar fits.
    EXPECT_EQ(view().width(), 520);
    // The insets leave 484 of the 520 points. Two columns need 340 and three would need 3 * 164 +
    // 2 * 12 = 516, so two fit.
    EXPECT_EQ(view().grid()->layoutGeometry().columnCount(), 2);
    savePicture(view().grab().toImage(), u"library-grid-narrow"_s);
}

} // namespace
} // namespace sorvella

/*
 * Renders controls in an active window and reads pixels to check when the focus ring is drawn. A
 * table of cases builds the controls; the loop stages each one, finds its ringed shape in the
 * stage's coordinates, and compares pictures taken without focus, after Tab focus and after mouse
 * focus. The unfocused picture is the baseline for the other two, so it has to come first, once
 * the window is active and the automatic focus has been cleared. The second test follows one
 * button through a window switch, a click and its deletion.
 */
#include "ui/AppListFixture.h"
#include "ui/WidgetPicture.h"
#include "ui/kit/ButtonStyle.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/ThemeCard.h"
#include "ui/library/IconLibraryCard.h"
#include "ui/library/LibraryTargetMenuButton.h"
#include "ui/main/AppListModel.h"
#include "ui/main/AppListRowDelegate.h"
#include "ui/main/AppListView.h"
#include "ui/main/FilterBarView.h"
#include "ui/main/SidebarView.h"

#include <QApplication>
#include <QListView>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

namespace sorvella {
namespace {

using namespace Qt::StringLiterals;
using testing::Backdrop;
using testing::sameColour;

// Keeps what is staged apart from what is focused, since a card is laid out whole while the ring
// belongs to a button inside it. The shape is a function and not a rectangle because the geometry
// is settled only when the stage has laid the content out, after the case was built.
struct Control
{
    QWidget *content; // what the stage holds
    QWidget *focused; // the control that takes the focus
    // Where its ringed shape lies, in the focused control's coordinates.
    std::function<QRect()> shape;
};

// The builder runs inside the loop, so a control is made right before it is staged, at the width
// its case asks for.
struct RingCase
{
    const char *name;
    int stageWidth;
    std::function<Control(AppState &)> build;
};

Control whole(QWidget *content, QWidget *focused)
{
    return {content, focused, [focused] { return focused->rect(); }};
}

// The wrapper is what gets staged, but the ring is still looked for around the control itself.
Control onRow(QWidget *control)
{
    return whole(testing::atLeadingEdge(control), control);
}

StyledButton *symbolButton()
{
    auto *button = new StyledButton(IconButtonStyle());
    button->setSymbolName(u"ellipsis"_s);
    return button;
}

IconLibraryCard *libraryCard()
{
    return new IconLibraryCard(IconLibraryItem{QUuid::createUuid(), u"图标"_s, u"a.png"_s, u"a.png"_s, {}},
                               u"Alpha"_s);
}

class FocusRingTest : public testing::AppListFixture
{
};

TEST_F(FocusRingTest, AControlFocusedFromTheKeyboardIsRingedAndOneFocusedByTheMouseIsNot)
{
    const RingCase cases[] = {
        {"primary button", 300, [](AppState &) { return onRow(new StyledButton(PrimaryButtonStyle(), u"应用"_s)); }},
        {"secondary button", 300, [](AppState &) { return onRow(new StyledButton(SecondaryButtonStyle(), u"导出"_s)); }},
        {"dashed button", 300, [](AppState &) { return onRow(new StyledButton(DashedButtonStyle(), u"重新应用"_s)); }},
        {"symbol button", 300, [](AppState &) { return onRow(symbolButton()); }},
        {"filter chip", 300, [](AppState &) { return onRow(new FilterButton(u"全部 4"_s)); }},
        {"sidebar row", 224, [](AppState &) {
             auto *row = new SidebarRow(SidebarSection::themes);
             return whole(row, row);
         }},
        {"library card's apply button", 200, [](AppState &) {
             IconLibraryCard *card = libraryCard();
             return whole(card, card->applyButton());
         }},
        {"library card's menu button", 200, [](AppState &) {
             IconLibraryCard *card = libraryCard();
             return whole(card, card->findChild<StyledButton *>(u"libraryCardMenuButton"_s));
         }},
        {"theme card's apply button", 360, [](AppState &) {
             auto *card = new ThemeCard(IconTheme::samples().first(), 3, 1, false, {}, {}, {});
             return whole(card, card->findChild<StyledButton *>(u"applyButton"_s));
         }},
        {"library target menu", 300, [](AppState &state) { return onRow(new LibraryTargetMenuButton(&state)); }},
        {"application row", 900, [](AppState &state) {
             auto *list = new AppListView(&state);
             list->setFixedHeight(300);
             QListView *rows = list->listView();
             // Both pointers are copied into the function, as it runs after this builder has
             // returned.
             return Control{list, rows, [list, rows] {
                                const int row = rows->currentIndex().row();
                                // The rectangle is derived from visualRect, which is in viewport
                                // coordinates, while the focused widget is the list view around
                                // that viewport; hence the mapping of its corner below.
                                const QRect button = list->delegate()->buttonRect(
                                    rows->visualRect(rows->currentIndex()), list->model()->app(row));
                                return QRect(rows->viewport()->mapTo(rows, button.topLeft()), button.size());
                            }};
         }},
    };
    // The application row case measures the button of the list's current index, so an application
    // is selected before the cases are built.
    state().select(record(u"com.example.alpha"_s));

    for (const RingCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Control control = c.build(state());
        // findChild gives null when no child has that object name; stopping here keeps the shape
        // function from being called on it.
        ASSERT_TRUE(control.focused);
        Backdrop stage(control.content, c.stageWidth, DesignToken::background(), 10);
        stage.host()->show();
        // hasFocus is true only in the active window, so the focus checks below depend on this
        // wait.
        QApplication::setActiveWindow(stage.host());
        ASSERT_TRUE(QTest::qWaitForWindowActive(stage.host()));

        // Moves the shape into the coordinates of the picture. For a shape whose left edge is at
        // 10, the ring is read at x = 9 and the surroundings at x = 7, both at the shape's middle
        // height.
        const QRect shape(control.focused->mapTo(stage.host(), control.shape().topLeft()), control.shape().size());
        // Just outside the shape's left edge, and one point further out than the ring reaches.
        const QPoint onRing(shape.left() - 1, shape.center().y());
        const QPoint beyond(shape.left() - 3, shape.center().y());
        // The window gives its first control the focus as it becomes active.
        control.focused->clearFocus();
        const QImage unfocused = stage.picture();

        control.focused->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(control.focused->hasFocus());
        const QImage keyboard = stage.picture(u"focus-ring-"_s + QString::fromLatin1(c.name).replace(u' ', u'-'));
        // The ring is expected as primary colour at half strength over what was there before, so
        // it is blended with the unfocused pixel and not with an assumed background.
        const QColor expected = testing::blend(DesignToken::primary(), 0.5, unfocused.pixelColor(onRing));
        EXPECT_TRUE(sameColour(keyboard.pixelColor(onRing), expected, 8))
            << keyboard.pixelColor(onRing).name().toStdString() << " instead of " << expected.name().toStdString();
        EXPECT_TRUE(sameColour(keyboard.pixelColor(beyond), unfocused.pixelColor(beyond), 2));

        // Setting the focus on a widget that already has it sends no new focus event, so it is
        // dropped first; otherwise the mouse reason would not reach the control.
        control.focused->clearFocus();
        control.focused->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(control.focused->hasFocus());
        // Whole pictures are compared without tolerance: focus by mouse may not change a single
        // pixel.
        EXPECT_EQ(stage.picture(), unfocused);
    }
}

TEST_F(FocusRingTest, AClickTakesTheRingAwayAndTheFocusComingBackToTheWindowKeepsIt)
{
    auto *button = new StyledButton(SecondaryButtonStyle(), u"导出"_s);
    Backdrop stage(testing::atLeadingEdge(button), 300, DesignToken::background(), 10);
    stage.host()->show();
    QApplication::setActiveWindow(stage.host());
    ASSERT_TRUE(QTest::qWaitForWindowActive(stage.host()));
    // The window gives its first control the focus as it becomes active.
    button->clearFocus();
    const QImage unfocused = stage.picture();
    button->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage ringed = stage.picture();
    // Without a visible difference here, the later comparisons with either picture would prove
    // nothing.
    ASSERT_NE(ringed, unfocused);

    // Another window takes the focus, and gives it back.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(stage.picture(), unfocused);
    // Qt hands the focus back with a reason of its own for window activation, neither Tab nor
    // mouse. The ring can return only if the button goes by how it was focused before.
    QApplication::setActiveWindow(stage.host());
    ASSERT_TRUE(QTest::qWaitForWindowActive(stage.host()));
    ASSERT_TRUE(button->hasFocus());
    EXPECT_EQ(stage.picture(), ringed);

    // The button already holds the focus, so the click brings no focus-in event; the ring has to
    // go because of the press itself.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(stage.picture(), unfocused);

    // A ringed control that goes takes its ring with it.
    const qsizetype widgets = stage.host()->findChildren<QWidget *>().size();
    button->clearFocus();
    // Backtab is the other keyboard reason, and must give the same picture as Tab.
    button->setFocus(Qt::BacktabFocusReason);
    ASSERT_EQ(stage.picture(), ringed);
    delete button;
    EXPECT_EQ(stage.host()->findChildren<QWidget *>().size(), widgets - 1);
}

} // namespace
} // namespace sorvella

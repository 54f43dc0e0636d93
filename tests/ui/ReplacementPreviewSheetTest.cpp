/*
 * Tests the sheet that shows an application's current icon beside the chosen image before the icon
 * is replaced. choose() sends an image through the state and returns the pending value, present()
 * opens a sheet for it, and clicks on the buttons then cancel or confirm. The buttons work on the
 * state, which clears its pending value, and the connection made in present() closes the sheet in
 * answer. The tests therefore check the sheet, the state and what has reached the disk.
 */
#include "ui/AccessibilityAudit.h"
#include "ui/AppListFixture.h"
#include "ui/WidgetPicture.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/StyledButton.h"
#include "ui/main/IconReplacementPreviewSheet.h"
#include "ui/main/ReplacementPreviewWell.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace sorvella {
namespace {

using namespace Qt::StringLiterals;
using testing::AppListFixture;

class ReplacementPreviewSheetTest : public AppListFixture
{
protected:
    // Chooses the image for the application through the panel, as the row's button does.
    PendingIconReplacement choose(const QString &bundleIdentifier, const QString &imagePath)
    {
        // The panel's answer must be set first, because the state asks for the file during the
        // next call.
        panels.answer(imagePath);
        state().chooseReplacementIcon(record(bundleIdentifier));
        EXPECT_TRUE(state().pendingIconReplacement());
        // ASSERT_TRUE cannot be used in a function that returns a value. A missing pending value
        // is therefore reported above and replaced by an empty one, so that the test does not read
        // an empty optional.
        return state().pendingIconReplacement().value_or(PendingIconReplacement({}, {}, {}));
    }
    // The sheet as the window's presenter shows it: closed once the pending value is cleared.
    std::unique_ptr<IconReplacementPreviewSheet> present(const PendingIconReplacement &pending)
    {
        auto sheet = std::make_unique<IconReplacementPreviewSheet>(&state(), pending);
        IconReplacementPreviewSheet *shown = sheet.get();
        // The sheet is the connection's context object, so the connection ends with it and a later
        // change of the state cannot reach a destroyed sheet. The raw pointer is captured because
        // the unique_ptr itself moves to the caller.
        QObject::connect(&state(), &AppState::pendingIconReplacementChanged, shown, [this, shown] {
            if (!state().pendingIconReplacement())
                shown->close();
        });
        sheet->open();
        QApplication::processEvents();
        return sheet;
    }
    // A wide image: red, green and blue thirds of 400, 800 and 400 pixels.
    QString widePng() const
    {
        // The middle square of this image covers x from 600 to 1000. Green reaches from 400 to
        // 1200, which leaves 200 pixels on either side, so scaling cannot blend red or blue into
        // the edges.
        QImage image(1600, 400, QImage::Format_ARGB32);
        QPainter painter(&image);
        painter.fillRect(0, 0, 400, 400, Qt::red);
        painter.fillRect(400, 0, 800, 400, Qt::green);
        painter.fillRect(1200, 0, 400, 400, Qt::blue);
        painter.end();
        const QString path = temp.filePath(u"wide.png"_s);
        EXPECT_TRUE(image.save(path));
        return path;
    }
};

TEST_F(ReplacementPreviewSheetTest, ShowsTheCurrentIconBesideTheImageAsItWillBeApplied)
{
    const PendingIconReplacement pending = choose(u"com.example.alpha"_s, widePng());
    const auto sheet = present(pending);
    EXPECT_EQ(sheet->size(), QSize(600, 420));
    EXPECT_EQ(child<ElidedLabel>(*sheet, u"sheetTitle"_s)->text(), u"预览替换图标"_s);
    EXPECT_EQ(child<ElidedLabel>(*sheet, u"sheetTarget"_s)->text(), u"将应用到：Alpha"_s);
    EXPECT_EQ(child<StyledButton>(*sheet, u"cancelReplacementButton"_s)->text(), u"取消"_s);
    EXPECT_EQ(child<StyledButton>(*sheet, u"confirmReplacementButton"_s)->text(), u"确认替换"_s);

    EXPECT_EQ(sheet->currentWell()->image(), pending.app.icon);
    const IconImage applied = sheet->replacementWell()->image();
    // The logical size is 512 while the largest bitmap has 1024 pixels a side, two pixels to each
    // unit.
    EXPECT_EQ(applied.size(), QSizeF(512, 512));
    ASSERT_EQ(applied.bitmaps().size(), 7);
    // Filled square and cropped at both ends: only the green middle is left.
    const QImage largest = applied.largestBitmap();
    EXPECT_EQ(largest.size(), QSize(1024, 1024));
    // The four corners and the middle: an empty border or an uncropped end would show up in a
    // corner.
    for (const QPoint at : {QPoint(0, 0), QPoint(1023, 0), QPoint(512, 512), QPoint(0, 1023), QPoint(1023, 1023)})
        EXPECT_EQ(largest.pixelColor(at), QColor(Qt::green)) << at.x() << "," << at.y();
    EXPECT_EQ(sheet->replacementWell()->well()->size(), QSize(204, 204));

    EXPECT_EQ(testing::namelessAccessibleItems(sheet.get()), QStringList());
    testing::savePicture(sheet->grab().toImage(), u"replacement-preview-sheet"_s);
}

TEST_F(ReplacementPreviewSheetTest, CancelDiscardsThePendingImageAndLeavesEverythingElse)
{
    const auto sheet = present(choose(u"com.example.beta"_s, png(u"yellow.png"_s, Qt::yellow)));
    // The click is handled before mouseClick returns, and the pending value's signal closes the
    // sheet within it, so the results can be checked at once.
    QTest::mouseClick(child<StyledButton>(*sheet, u"cancelReplacementButton"_s), Qt::LeftButton);
    EXPECT_FALSE(state().pendingIconReplacement());
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_FALSE(hasCustomIcon(betaPath));
    EXPECT_FALSE(storedRecord(u"com.example.beta"_s));
    EXPECT_TRUE(state().operationLog().isEmpty());
    EXPECT_FALSE(state().successMessage());
}

TEST_F(ReplacementPreviewSheetTest, ConfirmSetsTheIconOnTheBundle)
{
    const auto sheet = present(choose(u"com.example.beta"_s, png(u"yellow.png"_s, Qt::yellow)));
    QTest::mouseClick(child<StyledButton>(*sheet, u"confirmReplacementButton"_s), Qt::LeftButton);
    // macOS keeps a bundle's custom icon in a file inside it whose name is Icon followed by a
    // carriage return, hence the \r.
    EXPECT_TRUE(QFileInfo::exists(betaPath + u"/Icon\r"_s));
    EXPECT_EQ(shownColor(betaPath), QColor(Qt::yellow));
    EXPECT_FALSE(state().pendingIconReplacement());
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_TRUE(state().successMessage());
    EXPECT_EQ(record(u"com.example.beta"_s).compatibility, CompatibilityStatus::mayNeedRefresh);
}

TEST_F(ReplacementPreviewSheetTest, ConfirmForABundleThatCannotBeWrittenClosesWithTheError)
{
    const auto sheet = present(choose(u"com.example.locked"_s, png(u"yellow.png"_s, Qt::yellow)));
    QTest::mouseClick(child<StyledButton>(*sheet, u"confirmReplacementButton"_s), Qt::LeftButton);
    EXPECT_FALSE(hasCustomIcon(lockedPath));
    // A failed write clears the pending value too. That is what closes the sheet, and the error
    // remains in the state for the window to show.
    EXPECT_FALSE(state().pendingIconReplacement());
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_TRUE(state().lastErrorMessage());
    // A record left behind here would claim a replacement that never reached the bundle.
    EXPECT_FALSE(storedRecord(u"com.example.locked"_s));
}

TEST_F(ReplacementPreviewSheetTest, TheSheetLeavesClosingToThePresenter)
{
    // Built without present(), so nothing here closes the sheet when the pending value is cleared.
    // It stays open after the click, and a sheet that closed itself would fail.
    IconReplacementPreviewSheet sheet(&state(), choose(u"com.example.alpha"_s, png(u"yellow.png"_s, Qt::yellow)));
    sheet.open();
    QTest::mouseClick(child<StyledButton>(sheet, u"cancelReplacementButton"_s), Qt::LeftButton);
    EXPECT_FALSE(state().pendingIconReplacement());
    EXPECT_TRUE(sheet.isVisible());
}

TEST_F(ReplacementPreviewSheetTest, AnApplicationNameIsShownAsTyped)
{
    PendingIconReplacement pending = choose(u"com.example.alpha"_s, png(u"yellow.png"_s, Qt::yellow));
    // Only the test's copy gets this name. The sheet has to take its text from the value handed to
    // it and not from the state, which still says Alpha.
    pending.app.name = u"<b>x</b> 一个很长很长很长很长很长很长很长很长很长很长很长很长的应用名称"_s;
    const auto sheet = present(pending);
    const ElidedLabel *target = child<ElidedLabel>(*sheet, u"sheetTarget"_s);
    EXPECT_EQ(target->text(), u"将应用到："_s + pending.app.name);
    // text() returns what was set, while the visible lines show what is drawn; tags read as
    // formatting would be gone from them.
    EXPECT_TRUE(target->visibleLines().first().startsWith(u"将应用到：<b>x</b>"_s));
    // A long name wraps instead of being cut.
    EXPECT_GT(target->visibleLines().size(), 1);
    EXPECT_FALSE(target->isElided());
    // Everything stays whole inside the fixed sheet: no caption under its well, no button cut.
    for (const ReplacementPreviewWell *column : {sheet->currentWell(), sheet->replacementWell()}) {
        const QWidget *caption = child<QWidget>(*column, u"previewCaption"_s);
        EXPECT_GE(caption->geometry().top(), column->well()->geometry().bottom());
    }
    const QWidget *confirm = child<QWidget>(*sheet, u"confirmReplacementButton"_s);
    // A widget's own geometry is relative to its parent, so the button's corner is mapped into the
    // sheet before its lower edge is compared with the sheet's height.
    EXPECT_LE(QRect(confirm->mapTo(sheet.get(), QPoint()), confirm->size()).bottom(), sheet->height());
    testing::savePicture(sheet->grab().toImage(), u"replacement-preview-sheet-long-name"_s);
}

} // namespace
} // namespace sorvella

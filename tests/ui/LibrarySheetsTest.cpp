/*
 * Checks the preview sheet and the rename sheet of the icon library as windows of their own, with
 * no card around them. The preview tests build a fresh sheet for each picture, wait until it is
 * exposed, then measure its geometry, read its labels and sample painted pixels. The rename tests
 * use one sheet per test, type into its name field and count its save and cancel signals with
 * spies. Close and Save are expected to emit a signal and leave the sheet visible, since closing
 * is left to the owner.
 */
#include "ui/library/IconLibraryPreviewSheet.h"
#include "ui/library/LibraryThumbnailTile.h"
#include "ui/library/PreviewInfoRow.h"
#include "ui/library/RenameLibraryItemSheet.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/OperationLogDateFormatter.h"
#include "ui/kit/StyledButton.h"
#include "ui/AccessibilityAudit.h"
#include "ui/WidgetPicture.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sorvella {
namespace {

using testing::namelessAccessibleItems;
using testing::savePicture;

// The id is new on each call while the other fields stay fixed, so two calls give different items
// with the same import time. The preview test relies on this when it takes the expected date from
// a second item.
IconLibraryItem libraryItem(const QString &displayName = u"Ocean"_s)
{
    IconLibraryItem item;
    item.id = QUuid::createUuid();
    item.displayName = displayName;
    item.originalFileName = u"ocean-blue.png"_s;
    item.fileName = u"library-0123456789ab.png"_s;
    item.importedAt = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 0), Qt::UTC);
    return item;
}

// A picture of the given size: a blue body with a one-pixel red frame, so a crop would show.
QImage framedPicture(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(40, 120, 200));
    QPainter painter(&image);
    painter.setPen(Qt::red);
    // A one-pixel pen paints the right and bottom edges one pixel beyond the rectangle's size, so
    // the rectangle is made one smaller. For a 64 x 64 picture it is 63 x 63 and the last red
    // column is 63; without this the right and bottom frame would fall outside the image.
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
}

// Every descendant lies inside the sheet at its full size.
void expectNothingCut(const QWidget &sheet)
{
    for (const QWidget *child : sheet.findChildren<QWidget *>()) {
        // Hidden children are skipped, because a layout gives them no place and their geometry
        // says nothing about what is cut.
        if (!child->isVisible())
            continue;
        // A child's position is relative to its own parent, so it is mapped to the sheet before
        // nested widgets can be compared with the sheet's rectangle.
        const QRect area(child->mapTo(&sheet, QPoint(0, 0)), child->size());
        EXPECT_TRUE(sheet.rect().contains(area)) << child->metaObject()->className() << " "
                                                 << child->objectName().toStdString();
        // Wrapped text needs more height the narrower it gets, so such a widget is measured at its
        // actual width; the others only have to reach their minimum hint.
        if (child->hasHeightForWidth())
            EXPECT_GE(child->height(), child->heightForWidth(child->width())) << child->objectName().toStdString();
        else
            EXPECT_GE(child->height(), child->minimumSizeHint().height()) << child->objectName().toStdString();
    }
}

class LibraryPreviewSheetTest : public ::testing::Test
{
protected:
    std::unique_ptr<IconLibraryPreviewSheet> show(const IconLibraryItem &item, const QImage &image)
    {
        auto sheet = std::make_unique<IconLibraryPreviewSheet>(item, image, false);
        sheet->show();
        // Geometry and grabs are only meaningful once the window is exposed. This is an EXPECT
        // because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
        return sheet;
    }
};

TEST_F(LibraryPreviewSheetTest, TheSheetIsAsTallAsItsContentNeedsAndAtLeastTheStandardSize)
{
    const auto sheet = show(libraryItem(), framedPicture({64, 64}));
    EXPECT_EQ(sheet->width(), 560);
    EXPECT_GE(sheet->height(), 332);
    // Header, the 280-point tile and the insets need more than 332 points.
    EXPECT_GT(sheet->height(), 332);
    EXPECT_EQ(sheet->tile()->size(), QSize(280, 280));
    expectNothingCut(*sheet);
    const QRect tile(sheet->tile()->mapTo(sheet.get(), QPoint(0, 0)), sheet->tile()->size());
    // QRect::bottom() is top + height - 1, hence the extra 1. A tile from y = 100 has its bottom
    // at 379, and in a sheet 398 high that leaves 398 - 379 - 1 = 18 points below it.
    EXPECT_EQ(sheet->height() - tile.bottom() - 1, 18);

    EXPECT_EQ(sheet->findChild<PreviewInfoRow *>(u"libraryPreviewStoredFile"_s)->value(), u"library-0123456789ab.png"_s);
    // The card's short date form, without the card's prefix.
    EXPECT_EQ(sheet->findChild<PreviewInfoRow *>(u"libraryPreviewImportedAt"_s)->value(),
              OperationLogDateFormatter::shortText(libraryItem().importedAt));
    EXPECT_EQ(namelessAccessibleItems(sheet.get()), QStringList());
    savePicture(sheet->grab().toImage(), u"library-preview-sheet"_s);
}

TEST_F(LibraryPreviewSheetTest, APictureIsFittedIntoTheTileWithoutCroppingOrStretching)
{
    struct Case
    {
        QSize picture;
        QSizeF shown; // inside the 244-point well
    };
    // The expected scale is the smaller of 244 / width and 244 / height. 400 x 100 gets 0.61 and
    // becomes 244 x 61; 90 x 180 is bound by its height and becomes 122 x 244; 64 x 64 is enlarged
    // to fill the well.
    const QList<Case> cases{{{64, 64}, {244, 244}}, {{400, 100}, {244, 61}}, {{90, 180}, {122, 244}}};
    for (const Case &c : cases) {
        const auto sheet = show(libraryItem(), framedPicture(c.picture));
        const QRectF drawn = sheet->tile()->pictureRect();
        EXPECT_EQ(drawn.size(), c.shown) << c.picture.width() << "x" << c.picture.height();
        // The centre is half of the 280-point tile, and the 18 points below are the margin around
        // the well, (280 - 244) / 2.
        EXPECT_EQ(drawn.center(), QPointF(140, 140));
        EXPECT_GE(drawn.left(), 18);
        EXPECT_GE(drawn.top(), 18);
    }
}

TEST_F(LibraryPreviewSheetTest, AMissingPictureShowsTheWarningAndLongTextsStopAfterTwoLines)
{
    const QString longName = u"一个非常非常长的图标显示名称，长到在预览里两行也放不下，所以第二行的末尾会被省略号截断"_s;
    IconLibraryItem item = libraryItem(longName);
    // 132 characters without a space, so the value has to break inside a word and still overflows
    // its second line.
    item.fileName = u"library-"_s + QString(120, u'f') + u".png"_s;
    // A null image stands for a picture that could not be loaded.
    const auto sheet = show(item, QImage());

    EXPECT_EQ(sheet->tile()->content(), LibraryThumbnailTile::Content::missing);
    const QImage picture = sheet->tile()->grab().toImage();
    // The point (20, 20) lies just inside the 18-point margin, away from the warning sign in the
    // middle.
    EXPECT_TRUE(testing::sameColour(picture.pixelColor(20, 20), DesignToken::panelAlt()));
    bool warningShown = false;
    // The exact strokes of the sign are not assumed: the middle row is searched from x = 120 to
    // 159 until one pixel is close to the warning colour.
    for (int x = 120; x < 160 && !warningShown; ++x)
        warningShown = testing::sameColour(picture.pixelColor(x, 140), DesignToken::warning(), 12);
    EXPECT_TRUE(warningShown);

    auto *name = sheet->findChild<ElidedLabel *>(u"libraryPreviewName"_s);
    EXPECT_EQ(name->visibleLines().size(), 2);
    EXPECT_TRUE(name->isElided());
    // The accessible name keeps the whole text even though the drawn text is cut.
    EXPECT_EQ(name->accessibleName(), longName);
    auto *storedFile = sheet->findChild<PreviewInfoRow *>(u"libraryPreviewStoredFile"_s);
    EXPECT_EQ(storedFile->valueLabel()->visibleLines().size(), 2);
    EXPECT_TRUE(storedFile->valueLabel()->isElided());
    expectNothingCut(*sheet);
    savePicture(sheet->grab().toImage(), u"library-preview-sheet-missing"_s);
}

TEST_F(LibraryPreviewSheetTest, CloseAsksAndLeavesTheClosingToTheCard)
{
    const auto sheet = show(libraryItem(), framedPicture({32, 32}));
    QSignalSpy closing(sheet.get(), &IconLibraryPreviewSheet::closeRequested);
    QTest::mouseClick(sheet->findChild<QPushButton *>(u"libraryPreviewCloseButton"_s), Qt::LeftButton);
    EXPECT_EQ(closing.size(), 1);
    EXPECT_TRUE(sheet->isVisible());
}

class LibraryRenameSheetTest : public ::testing::Test
{
protected:
    LibraryRenameSheetTest()
    {
        sheet.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    }

    QPushButton *cancelButton() { return sheet.findChild<QPushButton *>(u"libraryRenameCancelButton"_s); }

    // The sheet must stay declared before the spies: members are built in this order, and each spy
    // connects to the sheet in its initialiser.
    RenameLibraryItemSheet sheet{u"Ocean"_s};
    QSignalSpy saves{&sheet, &RenameLibraryItemSheet::saveRequested};
    QSignalSpy cancels{&sheet, &RenameLibraryItemSheet::cancelRequested};
};

TEST_F(LibraryRenameSheetTest, StartsWithTheCurrentNameAndFitsItsContent)
{
    EXPECT_EQ(sheet.nameField()->text(), u"Ocean"_s);
    EXPECT_EQ(sheet.nameField()->placeholderText(), u"输入图标名称"_s);
    EXPECT_EQ(sheet.width(), 360);
    EXPECT_TRUE(sheet.saveButton()->isEnabled());
    expectNothingCut(sheet);
    EXPECT_EQ(namelessAccessibleItems(&sheet), QStringList());
    savePicture(sheet.grab().toImage(), u"library-rename-sheet"_s);
}

TEST_F(LibraryRenameSheetTest, SavesOnlyATrimmedNameThatIsNotEmpty)
{
    struct Case
    {
        QString typed;
        QString saved; // empty: saving is not possible
    };
    // The empty results cover the ideographic space and the line separator as well as ASCII white
    // space. Only the ends are trimmed, so the space inside the sixth name stays.
    const QList<Case> cases{{u""_s, {}},
                            {u"   "_s, {}},
                            {u" \t\n\r\n "_s, {}},
                            {u"\u3000\u2028"_s, {}},
                            {u"  新名  "_s, u"新名"_s},
                            {u"\n新 名\t"_s, u"新 名"_s},
                            {u"Ocean"_s, u"Ocean"_s}};
    for (const Case &c : cases) {
        // All cases share one sheet, so earlier signals are dropped to make the count belong to
        // this case.
        saves.clear();
        sheet.nameField()->setText(c.typed);
        const bool possible = !c.saved.isEmpty();
        EXPECT_EQ(sheet.saveButton()->isEnabled(), possible) << c.typed.toStdString();
        EXPECT_EQ(sheet.saveButton()->drawnOpacity(), possible ? 1.0 : 0.5) << c.typed.toStdString();
        // The click is sent even when the button is disabled, which shows that no signal gets
        // through.
        QTest::mouseClick(sheet.saveButton(), Qt::LeftButton);
        if (possible) {
            // This has to stop the test on failure, because first() on an empty list is undefined.
            ASSERT_EQ(saves.size(), 1) << c.typed.toStdString();
            EXPECT_EQ(saves.first().first().toString(), c.saved);
        } else {
            EXPECT_TRUE(saves.isEmpty()) << c.typed.toStdString();
        }
    }
    EXPECT_TRUE(cancels.isEmpty());
    // The card closes the sheet, not the sheet itself.
    EXPECT_TRUE(sheet.isVisible());
}

TEST_F(LibraryRenameSheetTest, CancelSavesNothingAndTheReturnKeySubmitsNothing)
{
    // The field holds a name that could be saved, so a silent Return key is not explained by a
    // disabled save button.
    sheet.nameField()->setText(u"新名"_s);
    sheet.nameField()->setFocus();
    QTest::keyClick(sheet.nameField(), Qt::Key_Return);
    EXPECT_TRUE(saves.isEmpty());
    EXPECT_TRUE(sheet.isVisible());

    QTest::mouseClick(cancelButton(), Qt::LeftButton);
    EXPECT_EQ(cancels.size(), 1);
    EXPECT_TRUE(saves.isEmpty());
}

} // namespace
} // namespace sorvella

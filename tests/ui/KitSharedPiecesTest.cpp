/*
 * Tests the small pieces that several views share: a widget list that reuses widgets by key, a
 * text capsule, a rounded icon, a transparent scroll area and the scoped wait cursor. The list is
 * checked through object identity, layout order and the number of widgets left under the host. The
 * painted pieces are staged on a Backdrop and judged by single pixels chosen inside or outside
 * their shape. The cursor test reads the application's override cursor, which is global, and so
 * has to leave it as it was found.
 */
#include "ui/kit/DesignToken.h"
#include "ui/kit/KeyedWidgetList.h"
#include "ui/kit/RoundedIconView.h"
#include "ui/kit/SystemFont.h"
#include "ui/kit/TextCapsule.h"
#include "ui/kit/VerticalScrollArea.h"
#include "ui/kit/WaitCursor.h"
#include "ui/WidgetPicture.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QtMath>

#include <gtest/gtest.h>

namespace sorvella {
namespace {

using namespace Qt::StringLiterals;
using testing::Backdrop;
using testing::blend;
using testing::sameColour;

struct Entry
{
    QString key;
    QString text;
};

// A column of labels kept by key; a label whose text starts with "!" cannot
// be brought up to date and is made anew.
class LabelColumn
{
public:
    LabelColumn()
        : m_labels(new QVBoxLayout(&m_host))
    {
    }

    // Passes the list its three callbacks: one reads the key, one makes a label and counts it, one
    // updates a label in place. Returning false from the last asks for a new label instead, so
    // made grows for new keys and for refused updates, but not for reused labels.
    void show(const QList<Entry> &entries)
    {
        m_labels.show(
            entries, [](const Entry &entry) { return entry.key; },
            [this](const Entry &entry) {
                ++made;
                return new QLabel(entry.text, &m_host);
            },
            [](QLabel *label, const Entry &entry) {
                if (entry.text.startsWith(u'!'))
                    return false;
                label->setText(entry.text);
                return true;
            });
    }

    QList<QLabel *> labels() const { return m_labels.widgets(); }
    // Reads the order on screen from the layout, whereas labels() asks the list, so a test can
    // compare the two. The cast relies on the layout holding nothing but labels.
    QStringList texts() const
    {
        QStringList texts;
        for (int index = 0; index < m_labels.layout()->count(); ++index)
            texts.append(static_cast<QLabel *>(m_labels.layout()->itemAt(index)->widget())->text());
        return texts;
    }
    // Counts the host's children whether or not they are in the layout, which exposes a label that
    // was made and then forgotten.
    qsizetype childLabels() const { return m_host.findChildren<QLabel *>().size(); }

    int made = 0;

private:
    // Declared before the list because the constructor builds the list's layout on it.
    QWidget m_host;
    KeyedWidgetList<QString, QLabel> m_labels;
};

TEST(KeyedWidgetListTest, KeepsWidgetsByKeyAcrossNewLists)
{
    LabelColumn column;
    column.show({{u"a"_s, u"A"_s}, {u"b"_s, u"B"_s}, {u"c"_s, u"C"_s}});
    const QList<QLabel *> first = column.labels();
    ASSERT_EQ(first.size(), 3);
    // A QPointer turns null when its object is deleted, so it can tell a reused label from a
    // deleted one without touching freed memory.
    const QPointer<QLabel> a = first[0], b = first[1], c = first[2];

    // Reordered, one updated, one gone, one new: the kept widgets are the same objects.
    column.show({{u"c"_s, u"C2"_s}, {u"d"_s, u"D"_s}, {u"a"_s, u"A"_s}});
    EXPECT_EQ(column.texts(), (QStringList{u"C2"_s, u"D"_s, u"A"_s}));
    EXPECT_EQ(column.labels().first(), c);
    EXPECT_EQ(column.labels().last(), a);
    // No event loop has run since, so the label must be deleted right away and not by deleteLater.
    EXPECT_TRUE(b.isNull());
    // Three labels from the first list and one for "d"; "a" and "c" were reused.
    EXPECT_EQ(column.made, 4);

    // A widget that cannot take its new value is replaced in its place.
    column.show({{u"c"_s, u"!C3"_s}, {u"a"_s, u"A"_s}});
    EXPECT_TRUE(c.isNull());
    EXPECT_EQ(column.texts(), (QStringList{u"!C3"_s, u"A"_s}));
    EXPECT_EQ(column.labels()[1], a);

    column.show({});
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(column.childLabels(), 0);
}

TEST(KeyedWidgetListTest, AKeyListedTwiceShowsOnceAndLeavesNoStrayWidget)
{
    LabelColumn column;
    // The first entry of a key wins: "A" is shown and "A again" is dropped.
    column.show({{u"a"_s, u"A"_s}, {u"a"_s, u"A again"_s}, {u"b"_s, u"B"_s}});
    EXPECT_EQ(column.texts(), (QStringList{u"A"_s, u"B"_s}));
    column.show({{u"b"_s, u"B"_s}, {u"a"_s, u"A"_s}, {u"a"_s, u"A"_s}});
    EXPECT_EQ(column.texts(), (QStringList{u"B"_s, u"A"_s}));
    // Every label left under the host is one the layout shows.
    EXPECT_EQ(column.childLabels(), 2);
}

TEST(TextCapsuleTest, IsAsWideAsItsTextAndNamedByIt)
{
    auto *capsule = new TextCapsule(systemFont(11, QFont::Bold), 22, 8);
    capsule->setContent(u"真实资源"_s, DesignToken::primaryText(), DesignToken::primaryWeak());
    // Rounded up because an advance can be fractional, and a width cut down to whole points would
    // clip the last glyph. The 16 below is the padding of 8 on both sides.
    const int textWidth = qCeil(QFontMetricsF(capsule->font()).horizontalAdvance(u"真实资源"_s));
    EXPECT_EQ(capsule->sizeHint(), QSize(textWidth + 16, 22));
    EXPECT_EQ(capsule->minimumSizeHint(), capsule->sizeHint());
    EXPECT_EQ(capsule->accessibleName(), u"真实资源"_s);

    // A second call must replace the name and the fill, not just the text.
    capsule->setContent(u"占位生成"_s, DesignToken::warning(), DesignToken::warningWeak());
    EXPECT_EQ(capsule->accessibleName(), u"占位生成"_s);
    EXPECT_EQ(capsule->fillColor(), DesignToken::warningWeak());

    Backdrop stage(testing::atLeadingEdge(capsule), 200, DesignToken::panel());
    const QImage picture = stage.picture();
    // Four points from the left is within the padding of 8, so the pixel is clear of the text; at
    // middle height the rounded end reaches furthest out.
    const QRect area = stage.rectOf(capsule);
    // Filled inside its rounded end, the backdrop at its corner.
    EXPECT_TRUE(sameColour(picture.pixelColor(area.left() + 4, area.center().y()), DesignToken::warningWeak()));
    EXPECT_TRUE(sameColour(picture.pixelColor(area.topLeft()), DesignToken::panel(), 2));
}

TEST(RoundedIconViewTest, DrawsTheIconClippedAndAtItsOpacity)
{
    // Twice the size of the view, so the icon also has to be scaled down.
    QImage red(64, 64, QImage::Format_ARGB32);
    red.fill(Qt::red);
    auto *view = new RoundedIconView(QSize(32, 32), 7);
    view->setIcon(IconImage::fromImage(red));
    Backdrop stage(testing::atLeadingEdge(view), 100, Qt::white);

    QImage picture = stage.picture();
    // The centre is icon; the corner at (0, 0) lies outside the radius of 7 and must still show
    // the stage.
    EXPECT_TRUE(sameColour(picture.pixelColor(16, 16), Qt::red));
    EXPECT_TRUE(sameColour(picture.pixelColor(0, 0), Qt::white, 2));

    view->setOpacity(0.65);
    picture = stage.picture();
    // Red at 0.65 over white comes to about (255, 89, 89).
    EXPECT_TRUE(sameColour(picture.pixelColor(16, 16), blend(Qt::red, 0.65, Qt::white), 2));
    EXPECT_EQ(view->opacity(), 0.65);
}

TEST(VerticalScrollAreaTest, TheSurfaceBehindShowsThroughItsContent)
{
    // Its own window colour differs from the surface, as the application's does.
    auto *content = new QWidget;
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, Qt::white);
    content->setPalette(palette);
    content->setMinimumHeight(40);
    auto *area = new VerticalScrollArea(content);
    EXPECT_FALSE(content->autoFillBackground());
    EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    const QColor surface = DesignToken::detail();
    Backdrop stage(area, 120, surface);
    stage.layOut(120, 60);
    // The content is white in its own palette, so the surface colour at its centre proves that
    // neither it nor the scroll area painted a background.
    EXPECT_TRUE(sameColour(stage.picture().pixelColor(stage.rectOf(content).center()), surface));
}

TEST(WaitCursorTest, ShowsTheWaitCursorWhileItLivesAndLiftsItForAPanel)
{
    // overrideCursor returns null when nothing is overridden; the optional keeps that apart from a
    // real shape.
    const auto shape = [] {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        return cursor ? std::optional(cursor->shape()) : std::nullopt;
    };
    ASSERT_EQ(shape(), std::nullopt);
    {
        const WaitCursor busy;
        EXPECT_EQ(shape(), Qt::WaitCursor);
        {
            const WaitCursor nested;
            // Two wait cursors are active here, and both must be lifted, not just the inner one.
            const WaitCursor::Lifted panel;
            EXPECT_EQ(shape(), std::nullopt);
        }
        // Locals go in reverse order: the lifted cursors are put back first, then the nested one
        // ends, and the outer one is left.
        EXPECT_EQ(shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(shape(), std::nullopt);

    // Without a wait cursor there is nothing to lift, and another override stays.
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    {
        const WaitCursor::Lifted panel;
        EXPECT_EQ(shape(), Qt::CrossCursor);
    }
    EXPECT_EQ(shape(), Qt::CrossCursor);
    // Removes the test's own override, since it belongs to the application and would outlast the
    // test.
    QGuiApplication::restoreOverrideCursor();
}

} // namespace
} // namespace sorvella

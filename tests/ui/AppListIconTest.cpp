#include "ui/main/AppListIconPixmap.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace sorvella {
namespace {

// Left half red, right half blue.
IconImage halves(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    painter.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), Qt::blue);
    painter.end();
    return IconImage::fromImage(image);
}

struct PixmapCase
{
    QSize source;
    QSizeF box;
    qreal radius;
    qreal ratio;
    IconScaling scaling;
    // Device pixels expected transparent and opaque.
    QList<QPoint> clear;
    QList<QPoint> filled;
};

class AppListIconTest : public ::testing::TestWithParam<PixmapCase>
{
};

TEST_P(AppListIconTest, DrawsTheIconAtThePixelRatioInItsBox)
{
    const PixmapCase entry = GetParam();
    const QPixmap pixmap = iconPixmap(halves(entry.source), entry.box, entry.radius, entry.ratio, entry.scaling);
    EXPECT_EQ(pixmap.devicePixelRatio(), entry.ratio);
    EXPECT_EQ(pixmap.size(), (entry.box * entry.ratio).toSize());
    const QImage image = pixmap.toImage();
    for (const QPoint &at : entry.clear)
        EXPECT_EQ(image.pixelColor(at).alpha(), 0) << at.x() << "," << at.y();
    for (const QPoint &at : entry.filled)
        EXPECT_EQ(image.pixelColor(at).alpha(), 255) << at.x() << "," << at.y();
}

INSTANTIATE_TEST_SUITE_P(
    Icons, AppListIconTest,
    ::testing::Values(
        // A row icon: stretched to the square, corners cut by the radius.
        PixmapCase{{512, 256}, {38, 38}, 9, 1, IconScaling::stretch, {{0, 0}, {37, 37}}, {{19, 1}, {1, 19}, {19, 19}}},
        // The same at double density has twice the pixels and the same shape.
        PixmapCase{{512, 256}, {38, 38}, 9, 2, IconScaling::stretch, {{0, 0}, {75, 75}}, {{38, 2}, {2, 38}}},
        // Fitted: a wide image keeps its shape, centred with clear bands above and below.
        PixmapCase{{400, 100}, {180, 180}, 0, 1, IconScaling::fit, {{90, 10}, {90, 170}}, {{0, 90}, {179, 90}}},
        PixmapCase{{100, 400}, {180, 180}, 0, 2, IconScaling::fit, {{10, 180}, {350, 180}}, {{180, 0}, {180, 359}}}));

TEST(AppListIconPixmapTest, ScalesSmoothlyAndGivesAClearPixmapForNoImage)
{
    // Smooth scaling blends the two halves where they meet; sampling would not.
    const QImage scaled = iconPixmap(halves({512, 512}), {15, 15}, 0, 1).toImage();
    const QColor seam = scaled.pixelColor(7, 7);
    EXPECT_GT(seam.red(), 0) << seam.name().toStdString();
    EXPECT_GT(seam.blue(), 0) << seam.name().toStdString();

    const QImage empty = iconPixmap(IconImage(), {38, 38}, 9, 2).toImage();
    EXPECT_EQ(empty.size(), QSize(76, 76));
    EXPECT_EQ(empty.pixelColor(38, 38).alpha(), 0);
}

} // namespace
} // namespace sorvella

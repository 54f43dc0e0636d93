#pragma once

#include <QColor>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QLayout>
#include <QPalette>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdlib>
#include <memory>

namespace sorvella::testing {

// Folder of the rendered pictures, inside the test build folder.
inline QString pictureFolder()
{
    const QString folder = QStringLiteral(SORVELLA_TEST_BINARY_DIR "/pictures");
    QDir().mkpath(folder);
    return folder;
}

// Saves a picture for people to look at; returns false when it could not be written.
inline bool savePicture(const QImage &image, const QString &name)
{
    return image.save(pictureFolder() + u'/' + name + QStringLiteral(".png"));
}

// A row holding the widget at its leading edge, at its natural width.
inline QWidget *atLeadingEdge(QWidget *widget)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget);
    layout->addStretch(1);
    return row;
}

// A plain coloured surface that holds one widget at a chosen width, laid out
// the way a screen would (height for that width), so measures and pixels can be read.
class Backdrop
{
public:
    Backdrop(QWidget *content, int width, const QColor &colour, int padding = 0)
        : m_host(std::make_unique<QWidget>())
        , m_content(content)
    {
        QPalette palette = m_host->palette();
        palette.setColor(QPalette::Window, colour);
        m_host->setPalette(palette);
        m_host->setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(m_host.get());
        layout->setContentsMargins(padding, padding, padding, padding);
        layout->setSpacing(0);
        layout->addWidget(content);
        layOut(width);
    }

    // Lays out again at a width, the height following the content.
    void layOut(int width, int height = -1)
    {
        QLayout *layout = m_host->layout();
        layout->invalidate();
        if (height < 0)
            height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
        m_host->resize(width, height);
        layout->activate();
        // Rendering sends the resize events a hidden widget holds back, so
        // every nested layout is applied as it would be in a shown window.
        m_host->grab();
    }

    QWidget *host() const { return m_host.get(); }
    QWidget *content() const { return m_content; }

    QImage picture() const { return m_host->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
    QImage picture(const QString &name) const
    {
        QImage image = picture();
        savePicture(image, name);
        return image;
    }
    // Where a descendant lies in the picture.
    QRect rectOf(const QWidget *widget) const
    {
        return QRect(widget->mapTo(m_host.get(), QPoint(0, 0)), widget->size());
    }

private:
    std::unique_ptr<QWidget> m_host;
    QWidget *m_content;
};

// Colours match when no channel differs by more than the tolerance (8-bit steps).
inline bool sameColour(const QColor &actual, const QColor &expected, int tolerance = 1)
{
    return std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance
        && std::abs(actual.alpha() - expected.alpha()) <= tolerance;
}

// Source over destination, as an opaque result.
inline QColor blend(const QColor &top, qreal opacity, const QColor &bottom)
{
    const qreal a = top.alphaF() * opacity;
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)), float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}

} // namespace sorvella::testing

#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace sorvella {

class ElidedLabel;
class PreviewImageSlot;

// One icon of the theme preview grid: a square well showing the icon (read
// from its file as a thumbnail, or generated), with two captions. The well
// shows progress while the image is on its way, and the placeholder symbol
// when there is nothing to show or the file could not be read.
class ThemeIconPreviewTile : public QWidget
{
    Q_OBJECT

public:
    using ImageMaker = std::function<QImage()>;
    enum class Shown { image, progress, placeholder };

    ThemeIconPreviewTile(const QString &title, const QString &subtitle, const std::optional<QString> &imageURL,
                         ImageMaker makeImage, QWidget *parent = nullptr);

    void setContent(const QString &title, const QString &subtitle, const std::optional<QString> &imageURL,
                    ImageMaker makeImage);
    // Obtains the image; the grid calls it once the tile comes near the visible area.
    void startLoading();

    QString title() const;
    QString subtitle() const;
    std::optional<QString> imageURL() const { return m_imageURL; }
    QImage image() const;
    Shown shown() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class Well;

    std::optional<QString> m_imageURL;
    PreviewImageSlot *m_image;
    Well *m_well;
    ElidedLabel *m_title;
    ElidedLabel *m_subtitle;
};

} // namespace sorvella

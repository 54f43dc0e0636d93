#pragma once

#include <QImage>
#include <QWidget>

namespace sorvella {

// The square well of a library picture: the picture fitted inside an inset,
// or a warning symbol when the picture could not be read. While the picture
// is still being decoded the well stays empty.
class LibraryThumbnailTile : public QWidget
{
    Q_OBJECT

public:
    enum class Content { pending, picture, missing };

    LibraryThumbnailTile(int inset, int warningSymbolSize, QWidget *parent = nullptr);

    Content content() const { return m_content; }
    QImage picture() const { return m_picture; }
    // A null image means the picture is missing or unreadable.
    void showPicture(const QImage &picture);
    // Where the picture is drawn: fitted into the inset square, aspect kept.
    QRectF pictureRect() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_inset;
    int m_warningSymbolSize;
    Content m_content = Content::pending;
    QImage m_picture;
};

} // namespace sorvella

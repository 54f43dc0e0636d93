#pragma once

#include "ui/kit/PictureWell.h"

namespace sorvella {

// The square well of a library picture: the picture fitted inside an inset,
// or a warning symbol when the picture could not be read. While the picture
// is still being decoded the well stays empty.
class LibraryThumbnailTile : public PictureWell
{
    Q_OBJECT

public:
    enum class Content { pending, picture, missing };

    LibraryThumbnailTile(int inset, int warningSymbolSize, QWidget *parent = nullptr);

    Content content() const { return m_content; }
    // A null image means the picture is missing or unreadable.
    void showPicture(const QImage &picture);

    QSize sizeHint() const override { return {144, 144}; }

private:
    int m_warningSymbolSize;
    Content m_content = Content::pending;
};

} // namespace sorvella

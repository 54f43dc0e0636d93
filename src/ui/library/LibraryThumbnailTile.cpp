/*
 * Shows a decoded picture in the well, or a warning symbol for a null image, and records which of
 * the two is on display.
 */
#include "ui/library/LibraryThumbnailTile.h"

#include "ui/kit/DesignToken.h"

namespace sorvella {

LibraryThumbnailTile::LibraryThumbnailTile(int inset, int warningSymbolSize, QWidget *parent)
    : PictureWell(inset, parent)
    , m_warningSymbolSize(warningSymbolSize)
{
}

// Once this has run, content() no longer answers pending.
void LibraryThumbnailTile::showPicture(const QImage &picture)
{
    m_content = picture.isNull() ? Content::missing : Content::picture;
    if (picture.isNull())
        showSymbol(QStringLiteral("exclamationmark.triangle"), m_warningSymbolSize, DesignToken::warning());
    else
        PictureWell::showPicture(picture);
}

} // namespace sorvella

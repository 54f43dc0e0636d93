#pragma once

#include "model/IconLibraryItem.h"

#include <QDialog>
#include <QImage>

namespace sorvella {

class ElidedLabel;
class LibraryThumbnailTile;

// One library entry at a larger size with its stored file and import time.
// It closes nothing itself: the card closes it when asked to.
class IconLibraryPreviewSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 560;
    static constexpr int minimumSheetHeight = 332;

    // The picture as the card holds it: pending while still being decoded, null when missing.
    IconLibraryPreviewSheet(const IconLibraryItem &item, const QImage &image, bool pending, QWidget *parent = nullptr);

    LibraryThumbnailTile *tile() const { return m_tile; }
    // A picture that finishes decoding while the sheet is open.
    void showPicture(const QImage &image);

Q_SIGNALS:
    void closeRequested();

private:
    LibraryThumbnailTile *m_tile;
};

} // namespace sorvella

/*
 * Lays out a fixed-size dialog with a header, a large picture tile and the entry's names and
 * facts. The item is read only in the constructor, so a later rename does not reach an open sheet;
 * the picture can still change through showPicture. The close button only emits closeRequested,
 * and whoever opens the sheet has to connect that signal to close it.
 */
#include "ui/library/IconLibraryPreviewSheet.h"

#include "ui/kit/ButtonStyle.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/DetailSurface.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/OperationLogDateFormatter.h"
#include "ui/kit/SheetSizing.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SystemFont.h"
#include "ui/library/LibraryThumbnailTile.h"
#include "ui/library/PreviewInfoRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace sorvella {

namespace {

constexpr int tileSide = 280;

} // namespace

IconLibraryPreviewSheet::IconLibraryPreviewSheet(const IconLibraryItem &item, const QImage &image, bool pending,
                                                 QWidget *parent)
    : QDialog(parent)
    , m_tile(new LibraryThumbnailTile(18, 34))
{
    setObjectName(u"libraryPreviewSheet"_s);
    setWindowTitle(u"图标预览"_s);
    useDetailSurface(this);

    auto *title = new ElidedLabel(u"图标预览"_s, systemFont(14, QFont::Bold));
    auto *close = new StyledButton(SecondaryButtonStyle(), u"关闭"_s);
    close->setObjectName(u"libraryPreviewCloseButton"_s);
    connect(close, &QPushButton::clicked, this, &IconLibraryPreviewSheet::closeRequested);
    auto *header = new QHBoxLayout;
    header->addWidget(title, 0, Qt::AlignVCenter);
    header->addStretch(1);
    header->addWidget(close, 0, Qt::AlignVCenter);

    m_tile->setObjectName(u"libraryPreviewTile"_s);
    m_tile->setFixedSize(tileSide, tileSide);
    // A null image tells the tile that the file is missing, so while decoding is pending the tile
    // is left alone until showPicture brings the result.
    if (!pending)
        m_tile->showPicture(image);

    auto *displayName = new ElidedLabel(item.displayName, systemFont(20, QFont::Bold), {}, 2);
    displayName->setObjectName(u"libraryPreviewName"_s);
    auto *originalFileName = new ElidedLabel(item.originalFileName, systemFont(12), DesignToken::muted(), 2);
    originalFileName->setObjectName(u"libraryPreviewOriginalFileName"_s);
    auto *names = new QVBoxLayout;
    names->setSpacing(4);
    names->addWidget(displayName);
    names->addWidget(originalFileName);

    auto *storedFile = new PreviewInfoRow(u"存储文件"_s, item.fileName);
    storedFile->setObjectName(u"libraryPreviewStoredFile"_s);
    auto *importedAt = new PreviewInfoRow(u"导入时间"_s, OperationLogDateFormatter::shortText(item.importedAt));
    importedAt->setObjectName(u"libraryPreviewImportedAt"_s);
    auto *facts = new QVBoxLayout;
    facts->setSpacing(6);
    facts->addWidget(storedFile);
    facts->addWidget(importedAt);

    auto *information = new QVBoxLayout;
    information->setSpacing(10);
    information->addLayout(names);
    information->addLayout(facts);
    // Takes the spare height below the texts, so they stay level with the top of the tile.
    information->addStretch(1);

    auto *body = new QHBoxLayout;
    body->setSpacing(12);
    body->addWidget(m_tile, 0, Qt::AlignTop);
    // The stretch gives the texts all the width that is left: 560 less 36 for the margins, 280 for
    // the tile and 12 for the gap leaves 232.
    body->addLayout(information, 1);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(18, 18, 18, 18);
    root->setSpacing(14);
    // Together with the stretch at the end, centres the content when minimumSheetHeight is more
    // than it needs.
    root->addStretch(1);
    root->addLayout(header);
    root->addLayout(body);
    root->addStretch(1);

    // At least the documented size, and as tall as the content needs, so the
    // header and the 280-point tile are never squashed or cut.
    setFixedSize(sheetWidth, qMax(minimumSheetHeight, layoutHeightForWidth(root, sheetWidth)));
}

void IconLibraryPreviewSheet::showPicture(const QImage &image)
{
    m_tile->showPicture(image);
}

} // namespace sorvella

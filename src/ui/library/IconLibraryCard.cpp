/*
 * Builds one library card and turns clicks in its button, menu, sheets and delete box into signals
 * that carry m_item. The constructor makes the widgets and the menu, lays them out, then fills
 * them through showTexts and setSelectedAppName, which later updates use too. Preview, rename and
 * delete windows open without blocking and delete themselves on close; the QPointer members then
 * turn null, which is what isPreviewing and its siblings test. The card changes no library data
 * itself: new data comes back through setItem and showPicture.
 */
#include "ui/library/IconLibraryCard.h"

#include "ui/kit/ButtonStyle.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/OperationLogDateFormatter.h"
#include "ui/kit/OutsideText.h"
#include "ui/kit/PlainMessageBox.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/Symbol.h"
#include "ui/kit/SystemFont.h"
#include "ui/library/IconLibraryPreviewSheet.h"
#include "ui/library/LibraryDimming.h"
#include "ui/library/LibraryThumbnailTile.h"
#include "ui/library/RenameLibraryItemSheet.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace sorvella {

namespace {

constexpr int menuSymbolSize = 14;

QString importLine(const IconLibraryItem &item)
{
    return u"导入 "_s + OperationLogDateFormatter::shortText(item.importedAt);
}

// The menu owns the action; it is returned so that the caller can connect it.
QAction *addMenuItem(QMenu *menu, const QString &text, const QString &symbol, const QColor &colour,
                     const QString &objectName)
{
    QAction *action = menu->addAction(Symbol::icon(symbol, menuSymbolSize, colour), text);
    action->setObjectName(objectName);
    return action;
}

} // namespace

IconLibraryCard::IconLibraryCard(const IconLibraryItem &item, const std::optional<QString> &selectedAppName,
                                 QWidget *parent)
    : QWidget(parent)
    , m_item(item)
    , m_thumbnail(new LibraryThumbnailTile(14, 24))
    , m_displayName(new ElidedLabel({}, systemFont(13, QFont::Bold)))
    , m_originalFileName(new ElidedLabel({}, systemFont(11), DesignToken::muted()))
    , m_importedAt(new ElidedLabel({}, systemFont(11), DesignToken::muted(), 0))
    , m_apply(new StyledButton(dimmedWhenDisabled(PrimaryButtonStyle()), u"应用"_s))
    , m_menuButton(new StyledButton(IconButtonStyle()))
    , m_menu(buildMenu())
{
    setObjectName(u"libraryCard"_s);
    m_thumbnail->setObjectName(u"libraryCardThumbnail"_s);
    m_displayName->setObjectName(u"libraryCardName"_s);
    m_originalFileName->setObjectName(u"libraryCardOriginalFileName"_s);
    m_importedAt->setObjectName(u"libraryCardImportedAt"_s);
    m_apply->setObjectName(u"libraryCardApplyButton"_s);
    m_menuButton->setObjectName(u"libraryCardMenuButton"_s);
    m_menuButton->setSymbolName(u"ellipsis"_s);
    m_menuButton->setToolTip(u"更多操作"_s);
    m_menuButton->setAccessibleName(u"更多操作"_s);
    m_menuButton->setMenu(m_menu);

    // The widgets were made without a parent. Adding these layouts to the column, which is
    // installed on the card, makes them the card's children, so it deletes them.
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(m_displayName);
    texts->addWidget(m_originalFileName);
    texts->addWidget(m_importedAt);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addWidget(m_apply, 0, Qt::AlignVCenter);
    actions->addStretch(1);
    actions->addWidget(m_menuButton, 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);
    column->addWidget(m_thumbnail);
    column->addLayout(texts);
    column->addLayout(actions);

    // Tells a parent layout that the height follows from the width; heightForWidth gives the
    // value.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    // A disabled button emits no click, so no request leaves here while no application is
    // selected. m_item is read at click time, so the entry sent is the one last given to setItem.
    connect(m_apply, &QPushButton::clicked, this, [this] { Q_EMIT applyRequested(m_item); });
    showTexts();
    setSelectedAppName(selectedAppName);
}

// Runs in the constructor's initializer list, before the body and before m_menu is set, so it may
// use only the card itself and members declared earlier.
QMenu *IconLibraryCard::buildMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(u"libraryCardMenu"_s);
    const QColor colour = DesignToken::text();
    connect(addMenuItem(menu, u"预览"_s, u"eye"_s, colour, u"libraryCardPreviewAction"_s), &QAction::triggered,
            this, &IconLibraryCard::showPreview);
    connect(addMenuItem(menu, u"重命名"_s, u"pencil"_s, colour, u"libraryCardRenameAction"_s),
            &QAction::triggered, this, &IconLibraryCard::showRename);
    connect(addMenuItem(menu, u"在 Finder 中显示"_s, u"folder"_s, colour, u"libraryCardRevealAction"_s),
            &QAction::triggered, this, [this] { Q_EMIT revealRequested(m_item); });
    connect(addMenuItem(menu, u"导出图标"_s, u"square.and.arrow.up"_s, colour, u"libraryCardExportAction"_s),
            &QAction::triggered, this, [this] { Q_EMIT exportRequested(m_item); });
    menu->addSeparator();
    connect(addMenuItem(menu, u"删除"_s, u"trash"_s, DesignToken::danger(), u"libraryCardDeleteAction"_s),
            &QAction::triggered, this, &IconLibraryCard::confirmDelete);
    return menu;
}

void IconLibraryCard::setItem(const IconLibraryItem &item)
{
    // Only the entry and its labels change: the thumbnail stays, and a sheet already open keeps
    // the texts it was opened with.
    if (item == m_item)
        return;
    m_item = item;
    showTexts();
}

void IconLibraryCard::showTexts()
{
    m_displayName->setText(m_item.displayName);
    m_originalFileName->setText(m_item.originalFileName);
    m_importedAt->setText(importLine(m_item));
    setAccessibleName(m_item.displayName);
}

void IconLibraryCard::setSelectedAppName(const std::optional<QString> &name)
{
    // An absent name disables the button and makes the tooltip ask for a choice; a present one,
    // even an empty string, enables it.
    m_selectedAppName = name;
    m_apply->setEnabled(name.has_value());
    OutsideText::setToolTip(m_apply, name ? u"应用到 "_s + *name : u"请先选择一个应用"_s);
}

void IconLibraryCard::showPicture(const QImage &picture)
{
    m_thumbnail->showPicture(picture);
    // The sheet may have been opened while the thumbnail was still decoding, so it gets the same
    // picture.
    if (m_previewSheet)
        m_previewSheet->showPicture(picture);
}

void IconLibraryCard::showPreview()
{
    // Passed along because a null picture stands for a missing file, and one still being decoded
    // must not look like that.
    const bool pending = m_thumbnail->content() == LibraryThumbnailTile::Content::pending;
    auto *sheet = new IconLibraryPreviewSheet(m_item, m_thumbnail->picture(), pending, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &IconLibraryPreviewSheet::closeRequested, sheet, &QWidget::close);
    m_previewSheet = sheet;
    sheet->open();
}

void IconLibraryCard::showRename()
{
    auto *sheet = new RenameLibraryItemSheet(m_item.displayName, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &RenameLibraryItemSheet::cancelRequested, sheet, &QWidget::close);
    // m_item is read when the user saves, so after a refresh behind the open sheet the refreshed
    // entry is sent with the typed name.
    connect(sheet, &RenameLibraryItemSheet::saveRequested, this, [this, sheet](const QString &name) {
        // Closed whatever the rename achieves; its outcome is the state's to report.
        Q_EMIT renameRequested(m_item, name);
        sheet->close();
    });
    m_renameSheet = sheet;
    sheet->open();
}

void IconLibraryCard::confirmDelete()
{
    QMessageBox *box = makePlainMessageBox(
        u"删除图库图标？"_s, u"将从本地图标库移除 "_s + m_item.displayName + u"，不会影响已经应用到应用上的图标记录。"_s, this);
    box->setObjectName(u"libraryDeleteConfirmation"_s);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *remove = box->addButton(u"删除"_s, QMessageBox::DestructiveRole);
    remove->setObjectName(u"libraryDeleteConfirmButton"_s);
    QPushButton *cancel = box->addButton(u"取消"_s, QMessageBox::RejectRole);
    cancel->setObjectName(u"libraryDeleteCancelButton"_s);
    // Return in an untouched box and Escape both choose cancel, so deleting takes a deliberate
    // choice.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    // The signal reports cancel too, so the button is compared before the entry is sent.
    connect(box, &QMessageBox::buttonClicked, this, [this, remove](QAbstractButton *clicked) {
        if (clicked == remove)
            Q_EMIT deleteRequested(m_item);
    });
    m_deleteConfirmation = box;
    box->open();
}

int IconLibraryCard::heightForWidth(int width) const
{
    // Needs the column layout installed by the constructor. The total includes its margins, so at
    // width 164 the contents are measured at 164 - 20 = 144.
    return layout()->totalHeightForWidth(width);
}

QSize IconLibraryCard::sizeHint() const
{
    const int width = 164;
    return {width, heightForWidth(width)};
}

void IconLibraryCard::paintEvent(QPaintEvent *)
{
    // Drawn before the child widgets, so the panel lies behind them.
    QPainter painter(this);
    Shapes::paintPanel(painter, QRectF(rect()), DesignToken::radius(), DesignToken::panel(), DesignToken::line());
}

} // namespace sorvella

#pragma once

#include "model/IconLibraryItem.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <optional>

class QMenu;
class QMessageBox;

namespace sorvella {

class ElidedLabel;
class IconLibraryPreviewSheet;
class LibraryThumbnailTile;
class RenameLibraryItemSheet;
class StyledButton;

// One library entry in the grid: its thumbnail, names and import time, the
// apply button and a menu of its other actions. It opens its own delete
// confirmation and its preview and rename sheets; every action is handed to
// the screen as a signal carrying the entry.
class IconLibraryCard : public QWidget
{
    Q_OBJECT

public:
    // The picture arrives later through showPicture, decoded off the GUI thread.
    IconLibraryCard(const IconLibraryItem &item, const std::optional<QString> &selectedAppName,
                    QWidget *parent = nullptr);

    const IconLibraryItem &item() const { return m_item; }
    // The same entry as it is now (a rename changes its name).
    void setItem(const IconLibraryItem &item);
    std::optional<QString> selectedAppName() const { return m_selectedAppName; }
    void setSelectedAppName(const std::optional<QString> &name);
    // A null image means the stored file is missing or unreadable.
    void showPicture(const QImage &picture);

    LibraryThumbnailTile *thumbnail() const { return m_thumbnail; }
    StyledButton *applyButton() const { return m_apply; }
    QMenu *actionsMenu() const { return m_menu; }

    void showPreview();
    void showRename();
    void confirmDelete();
    bool isPreviewing() const { return !m_previewSheet.isNull(); }
    bool isRenaming() const { return !m_renameSheet.isNull(); }
    bool isConfirmingDelete() const { return !m_deleteConfirmation.isNull(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void applyRequested(const sorvella::IconLibraryItem &item);
    void renameRequested(const sorvella::IconLibraryItem &item, const QString &displayName);
    void revealRequested(const sorvella::IconLibraryItem &item);
    void exportRequested(const sorvella::IconLibraryItem &item);
    void deleteRequested(const sorvella::IconLibraryItem &item);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QMenu *buildMenu();
    void showTexts();

    IconLibraryItem m_item;
    std::optional<QString> m_selectedAppName;
    LibraryThumbnailTile *m_thumbnail;
    ElidedLabel *m_displayName;
    ElidedLabel *m_originalFileName;
    ElidedLabel *m_importedAt;
    StyledButton *m_apply;
    StyledButton *m_menuButton;
    QMenu *m_menu;
    QPointer<QMessageBox> m_deleteConfirmation;
    QPointer<RenameLibraryItemSheet> m_renameSheet;
    QPointer<IconLibraryPreviewSheet> m_previewSheet;
};

} // namespace sorvella

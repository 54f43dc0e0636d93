/*
 * Asks the user for files or folders through Qt's static dialog functions, which return only once
 * the panel is closed. Cancelling yields an empty path, which the single-choice methods turn into
 * an unset optional, so callers never receive an empty string as a choice.
 */
#include "ui/FileDialogPanels.h"

#include "ui/kit/WaitCursor.h"

#include <QDir>
#include <QFileDialog>

namespace sorvella {

namespace {

QString imageFilter()
{
    return QStringLiteral("图片 (*.png *.jpg *.jpeg *.icns *.tif *.tiff)");
}

} // namespace

FileDialogPanels::FileDialogPanels(QWidget *parent)
    : m_parent(parent)
{
}

QFileDialog *FileDialogPanels::shownOn(const QWidget *window)
{
    // Qt's dialog functions make each panel a child of the window it opens on.
    for (QFileDialog *panel : window->findChildren<QFileDialog *>(Qt::FindDirectChildrenOnly)) {
        if (panel->isVisible())
            return panel;
    }
    return nullptr;
}

std::optional<QString> FileDialogPanels::openImageFile(const QString &message)
{
    // Needs a name: a temporary would be destroyed at the end of this statement, whereas this
    // object lasts until the method returns, past the dialog.
    const WaitCursor::Lifted asking;
    const QString path = QFileDialog::getOpenFileName(m_parent, message, QString(), imageFilter());
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

QStringList FileDialogPanels::openImageFiles(const QString &message)
{
    const WaitCursor::Lifted asking;
    // Cancelling gives an empty list, so no optional is needed here.
    return QFileDialog::getOpenFileNames(m_parent, message, QString(), imageFilter());
}

std::optional<QString> FileDialogPanels::openFolder(const QString &message)
{
    const WaitCursor::Lifted asking;
    const QString path = QFileDialog::getExistingDirectory(m_parent, message);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> FileDialogPanels::saveLocation(const QString &proposedName, const QString &message)
{
    const WaitCursor::Lifted asking;
    // Starts in the home folder with the name filled in; filePath returns an absolute proposedName
    // unchanged.
    const QString path = QFileDialog::getSaveFileName(m_parent, message, QDir::home().filePath(proposedName));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace sorvella

#pragma once

#include "state/Panels.h"

class QFileDialog;
class QWidget;

namespace sorvella {

// The panels as Qt file dialogs, window-modal on the given parent.
class FileDialogPanels final : public Panels
{
public:
    explicit FileDialogPanels(QWidget *parent = nullptr);

    void setParentWindow(QWidget *parent) { m_parent = parent; }

    // The panel open on the window now, if any.
    static QFileDialog *shownOn(const QWidget *window);

    std::optional<QString> openImageFile(const QString &message) override;
    QStringList openImageFiles(const QString &message) override;
    std::optional<QString> openFolder(const QString &message) override;
    std::optional<QString> saveLocation(const QString &proposedName, const QString &message) override;

private:
    QWidget *m_parent = nullptr;
};

} // namespace sorvella

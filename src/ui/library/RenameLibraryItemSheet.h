#pragma once

#include <QDialog>

class QLineEdit;

namespace sorvella {

class StyledButton;

// Edits a library entry's display name. Saving hands over the name trimmed of
// white space and line breaks and is possible only while that is not empty.
// It closes nothing itself: the card closes it after either button.
class RenameLibraryItemSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 360;

    explicit RenameLibraryItemSheet(const QString &initialName, QWidget *parent = nullptr);

    QString trimmedName() const;
    QLineEdit *nameField() const { return m_nameField; }
    StyledButton *saveButton() const { return m_save; }

Q_SIGNALS:
    void cancelRequested();
    void saveRequested(const QString &trimmedName);

private:
    void updateSaveButton();

    QLineEdit *m_nameField;
    StyledButton *m_save;
};

} // namespace sorvella

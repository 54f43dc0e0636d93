/*
 * Builds a fixed-width dialog around one name field and turns its two buttons into signals. The
 * field's text is the only state: trimmedName() reads it afresh whenever it is called, and both
 * the save button's enabled state and the name handed out by saveRequested come from it. Each edit
 * runs updateSaveButton(), so the button follows the text as it is typed.
 */
#include "ui/library/RenameLibraryItemSheet.h"

#include "services/WhitespaceTrimming.h"
#include "ui/kit/ButtonStyle.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/SheetSizing.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SystemFont.h"
#include "ui/library/LibraryDimming.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace sorvella {

RenameLibraryItemSheet::RenameLibraryItemSheet(const QString &initialName, QWidget *parent)
    : QDialog(parent)
    , m_nameField(new QLineEdit(initialName))
    , m_save(new StyledButton(dimmedWhenDisabled(PrimaryButtonStyle()), u"保存"_s))
{
    setObjectName(u"libraryRenameSheet"_s);
    setWindowTitle(u"重命名图库图标"_s);

    auto *title = new ElidedLabel(u"重命名图库图标"_s, systemFont(18, QFont::Bold), {}, 0);
    auto *subtitle = new ElidedLabel(u"只会修改图库显示名称，不会改动原始文件。"_s, systemFont(13),
                                     DesignToken::muted(), 0);
    auto *header = new QVBoxLayout;
    header->setSpacing(4);
    header->addWidget(title);
    header->addWidget(subtitle);

    auto *fieldLabel = new ElidedLabel(u"显示名称"_s, systemFont(12, QFont::Bold));
    m_nameField->setObjectName(u"libraryRenameField"_s);
    m_nameField->setPlaceholderText(u"输入图标名称"_s);
    m_nameField->setAccessibleName(u"显示名称"_s);
    auto *field = new QVBoxLayout;
    field->setSpacing(6);
    field->addWidget(fieldLabel);
    field->addWidget(m_nameField);

    auto *cancel = new StyledButton(SecondaryButtonStyle(), u"取消"_s);
    cancel->setObjectName(u"libraryRenameCancelButton"_s);
    m_save->setObjectName(u"libraryRenameSaveButton"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(18, 18, 18, 18);
    root->setSpacing(14);
    root->addLayout(header);
    root->addLayout(field);
    root->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &RenameLibraryItemSheet::cancelRequested);
    // The name is trimmed again at the click and checked here too, so saveRequested never carries
    // an empty name, whatever state the button is in.
    connect(m_save, &QPushButton::clicked, this, [this] {
        const QString name = trimmedName();
        if (!name.isEmpty())
            Q_EMIT saveRequested(name);
    });
    connect(m_nameField, &QLineEdit::textChanged, this, &RenameLibraryItemSheet::updateSaveButton);
    // The initial name was set in the field's constructor, before textChanged was connected, so
    // the button's first state has to be worked out by hand.
    updateSaveButton();

    // Comes last because the height is measured from the filled layout; a row added after this
    // would not be counted in the fixed size.
    setFixedSize(sheetWidth, layoutHeightForWidth(root, sheetWidth));
}

QString RenameLibraryItemSheet::trimmedName() const
{
    return trimmedWhitespaceAndNewlines(m_nameField->text());
}

// A field holding only spaces counts as empty: "  " trims to "" and disables the button, while " a
// " leaves it enabled and saves as "a".
void RenameLibraryItemSheet::updateSaveButton()
{
    m_save->setEnabled(!trimmedName().isEmpty());
}

} // namespace sorvella

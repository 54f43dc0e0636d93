#pragma once

#include "model/PendingIconReplacement.h"

#include <QDialog>

namespace sorvella {

class AppState;
class ReplacementPreviewWell;

// The last step before an icon is replaced from a file: the current icon
// beside the image exactly as it will be applied. Its buttons only call the
// state; the presenter closes it when the pending replacement is cleared.
class IconReplacementPreviewSheet : public QDialog
{
    Q_OBJECT

public:
    IconReplacementPreviewSheet(AppState *state, PendingIconReplacement pending, QWidget *parent = nullptr);

    const PendingIconReplacement &pending() const { return m_pending; }
    ReplacementPreviewWell *currentWell() const { return m_current; }
    ReplacementPreviewWell *replacementWell() const { return m_replacement; }

    static QString targetText(const AppIconRecord &app);

private:
    QWidget *headerRow();
    QWidget *comparisonRow();
    QWidget *footerRow();

    AppState *m_state;
    PendingIconReplacement m_pending;
    ReplacementPreviewWell *m_current = nullptr;
    ReplacementPreviewWell *m_replacement = nullptr;
};

} // namespace sorvella

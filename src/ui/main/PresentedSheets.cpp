/*
 * Builds the sheets for the state's pending values, each maker passing its arguments straight to
 * one sheet's constructor and returning the result as a plain QDialog. Callers therefore need no
 * sheet header, and opening the sheet is left to them.
 */
#include "ui/main/PresentedSheets.h"

#include "model/IconTheme.h"
#include "model/PendingIconReplacement.h"
#include "model/ThemeApplicationPlan.h"
#include "state/AppState.h"
#include "ui/main/IconReplacementPreviewSheet.h"
#include "ui/themes/ThemeApplicationConfirmView.h"
#include "ui/themes/ThemeImportPreviewSheet.h"

namespace sorvella {

QDialog *makeIconReplacementSheet(AppState *state, const PendingIconReplacement &pending, QWidget *parent)
{
    return new IconReplacementPreviewSheet(state, pending, parent);
}

QDialog *makeThemeImportSheet(AppState *state, const IconTheme &theme, QWidget *parent)
{
    return new ThemeImportPreviewSheet(state, theme, parent);
}

QDialog *makeThemeApplicationSheet(AppState *state, const ThemeApplicationPlan &plan, QWidget *parent)
{
    return new ThemeApplicationConfirmView(state, plan, parent);
}

} // namespace sorvella

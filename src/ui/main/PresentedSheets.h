#pragma once

class QDialog;
class QWidget;

namespace sorvella {

class AppState;
struct IconTheme;
class PendingIconReplacement;
class ThemeApplicationPlan;

// The sheets the window presents for the state's pending values, one maker
// each. The presenter opens them and closes them when the value is cleared.
QDialog *makeIconReplacementSheet(AppState *state, const PendingIconReplacement &pending, QWidget *parent);
QDialog *makeThemeImportSheet(AppState *state, const IconTheme &theme, QWidget *parent);
QDialog *makeThemeApplicationSheet(AppState *state, const ThemeApplicationPlan &plan, QWidget *parent);

} // namespace sorvella

#pragma once

#include "model/IconTheme.h"

#include <QDialog>

namespace sorvella {

class AppState;
class CompactMetricCard;

// Confirms the import of a chosen theme package: its name, how it covers
// the applications installed here (recounted whenever they change), and the
// two answers. Installing and closing are the state's business.
class ThemeImportPreviewSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 520;
    static constexpr int sheetHeight = 300;

    ThemeImportPreviewSheet(AppState *state, IconTheme theme, QWidget *parent = nullptr);

    const IconTheme &theme() const { return m_theme; }

private:
    void refreshCounts();

    AppState *m_state;
    IconTheme m_theme;
    CompactMetricCard *m_installed;
    CompactMetricCard *m_realAssets;
    CompactMetricCard *m_missingAssets;
};

} // namespace sorvella

#pragma once

#include "model/ThemeResourceReport.h"

#include <QPointer>
#include <QWidget>

namespace sorvella {

class AppState;
class CompactMetricCard;
class ElidedLabel;
class ResourceSection;
class ThemeIconPreviewSheet;
class ThemeSwatches;
class UninstalledAssetsSection;

// The selected theme in full: who it is, four actions, four counts, and its
// resources in three sections. Its icon preview sheet stays open across
// refreshes and follows the new report.
class ThemeResourcePreviewView : public QWidget
{
    Q_OBJECT

public:
    ThemeResourcePreviewView(AppState *state, const ThemeResourceReport &report, QWidget *parent = nullptr);

    // Shows another report in place; rows keep what they loaded by application.
    void setReport(const ThemeResourceReport &report);
    const ThemeResourceReport &report() const { return m_report; }

    bool isPreviewingTheme() const { return !m_iconPreview.isNull(); }
    ThemeIconPreviewSheet *iconPreviewSheet() const;

    static QString sourceText(const IconTheme &theme);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *makeHeader();
    QWidget *makeSections();
    void showIconPreview();
    void closeIconPreview();

    AppState *m_state;
    ThemeResourceReport m_report;
    ThemeSwatches *m_swatches = nullptr;
    ElidedLabel *m_name = nullptr;
    ElidedLabel *m_subtitle = nullptr;
    ElidedLabel *m_source = nullptr;
    CompactMetricCard *m_installed = nullptr;
    CompactMetricCard *m_realAssets = nullptr;
    CompactMetricCard *m_missingAssets = nullptr;
    CompactMetricCard *m_uninstalledAssets = nullptr;
    ResourceSection *m_withAssets = nullptr;
    ResourceSection *m_missing = nullptr;
    UninstalledAssetsSection *m_uninstalled = nullptr;
    QPointer<ThemeIconPreviewSheet> m_iconPreview;
};

} // namespace sorvella

#pragma once

#include "model/ThemeResourceReport.h"
#include "ui/kit/KeyedWidgetList.h"

#include <QWidget>

class QVBoxLayout;

namespace sorvella {

class AppState;
class EmptyStateView;
class ThemeCard;
class ThemeResourcePreviewView;

// The themes section: the package buttons, one card per known theme, and
// the selected theme's resources (or an empty state when there is none).
// Changes of the state are gathered and shown in one refresh, in place.
class ThemeBrowserView : public QWidget
{
    Q_OBJECT

public:
    explicit ThemeBrowserView(AppState *state, QWidget *parent = nullptr);

    QList<ThemeCard *> cards() const;
    // Null while there is no theme to show.
    ThemeResourcePreviewView *resourcePreview() const { return m_preview; }
    EmptyStateView *emptyState() const { return m_emptyState; }

private:
    QWidget *makeHeaderStrip();
    QWidget *makeThemeList();
    void scheduleRefresh();
    void refresh();
    void refreshCards(const QList<ThemeResourceReport> &reports);
    void refreshDetail(const QList<ThemeResourceReport> &reports);

    AppState *m_state;
    QWidget *m_cardHolder = nullptr;
    KeyedWidgetList<QString, ThemeCard> m_cards;
    QVBoxLayout *m_detailLayout = nullptr;
    ThemeResourcePreviewView *m_preview = nullptr;
    EmptyStateView *m_emptyState = nullptr;
    bool m_refreshScheduled = false;
};

} // namespace sorvella

#pragma once

#include <QWidget>

class QScrollArea;

namespace sorvella {

class ActionSection;
class AppPreviewSection;
class AppState;
class CompatibilitySection;
class EmptyStateView;

// The detail column beside the application list: the selected application
// (or the first one when none is chosen) in four sections, kept in place and
// refreshed when the selection or the application's record changes.
class AppDetailView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int columnWidth = 360;

    explicit AppDetailView(AppState *state, QWidget *parent = nullptr);

    QScrollArea *scrollArea() const { return m_scroll; }
    EmptyStateView *emptyState() const { return m_empty; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    AppState *m_state;
    EmptyStateView *m_empty;
    QScrollArea *m_scroll;
    AppPreviewSection *m_preview;
    CompatibilitySection *m_compatibility;
    ActionSection *m_actions;
};

} // namespace sorvella

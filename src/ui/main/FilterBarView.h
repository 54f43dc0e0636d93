#pragma once

#include "model/CompatibilityStatus.h"

#include <QList>
#include <QPushButton>
#include <QWidget>

#include <optional>

namespace sorvella {

class AppState;

// One status chip: its text in a capsule, accented while active.
class FilterButton : public QPushButton
{
    Q_OBJECT

public:
    explicit FilterButton(const QString &title, QWidget *parent = nullptr);

    bool isActive() const { return m_active; }
    void setActive(bool active);

    static QFont titleFont();
    static QColor activeOutline();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_active = false;
};

// The status filter above the application table. The counts are taken over
// every scanned application: neither the search text nor the active filter
// changes them.
class FilterBarView : public QWidget
{
    Q_OBJECT

public:
    explicit FilterBarView(AppState *state, QWidget *parent = nullptr);

    // How many scanned applications have the status.
    int count(CompatibilityStatus status) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Chip
    {
        QString label;
        std::optional<CompatibilityStatus> filter;
        FilterButton *button = nullptr;
    };

    void showCounts();
    void showActive();

    AppState *m_state;
    QList<Chip> m_chips;
};

} // namespace sorvella

#pragma once

#include "ui/kit/ScrollingScreen.h"

#include <QList>

namespace sorvella {

class AppState;
class InfoBox;
class MetricCard;
class MetricRow;
class SettingsActionGroup;

// The settings section: where the program keeps its files, how the icon
// cache is refreshed, three counters and the theme, backup and maintenance
// actions.
class SettingsView : public ScrollingScreen
{
    Q_OBJECT

public:
    explicit SettingsView(AppState *state, QWidget *parent = nullptr);

    QList<InfoBox *> infoBoxes() const { return m_infoBoxes; }
    // Records, themes, format.
    QList<MetricCard *> counters() const;
    QList<SettingsActionGroup *> groups() const { return m_groups; }

private:
    void addInfoBoxes();
    void addCounterRow();
    void addActionGroups();
    void refreshCounters();

    AppState *m_state;
    QList<InfoBox *> m_infoBoxes;
    MetricRow *m_counters = nullptr;
    QList<SettingsActionGroup *> m_groups;
};

} // namespace sorvella

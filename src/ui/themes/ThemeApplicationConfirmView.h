#pragma once

#include "model/AppIconRecord.h"
#include "model/ThemeApplicationPlan.h"

#include <QDialog>
#include <QList>

namespace sorvella {

class AppState;
class StyledButton;

// Stands between choosing a theme and changing any icon: how many
// applications will change, may need permission or are skipped, a few names
// of each, and the two answers. Applying and closing are the state's business.
class ThemeApplicationConfirmView : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 560;
    static constexpr int namesShown = 6;

    ThemeApplicationConfirmView(AppState *state, ThemeApplicationPlan plan, QWidget *parent = nullptr);

    const ThemeApplicationPlan &plan() const { return m_plan; }

    // The first six names joined by "、", then the total count when there are more; "无" for none.
    static QString previewNames(const QList<AppIconRecord> &apps);

private:
    AppState *m_state;
    ThemeApplicationPlan m_plan;
};

} // namespace sorvella

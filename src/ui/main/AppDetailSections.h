#pragma once

#include "model/AppIconRecord.h"

#include <QWidget>

namespace sorvella {

class AppDetailIconView;
class AppState;
class ElidedLabel;
class InfoBox;
class StyledButton;

// The application's icons beside its name, bundle identifier and version.
class AppPreviewSection : public QWidget
{
    Q_OBJECT

public:
    explicit AppPreviewSection(QWidget *parent = nullptr);
    void setApp(const AppIconRecord &app);

private:
    AppDetailIconView *m_icon;
    QWidget *m_originalColumn;
    AppDetailIconView *m_originalIcon;
    ElidedLabel *m_name;
    ElidedLabel *m_bundleIdentifier;
    ElidedLabel *m_version;
};

// What the application's status allows, and the note on re-applying after updates.
class CompatibilitySection : public QWidget
{
    Q_OBJECT

public:
    explicit CompatibilitySection(QWidget *parent = nullptr);
    void setApp(const AppIconRecord &app);

    InfoBox *statusBox() const { return m_statusBox; }

private:
    InfoBox *m_statusBox = nullptr;
};

// Choose an icon, restore the default one, re-apply the saved one. A
// protected application gets none of them.
class ActionSection : public QWidget
{
    Q_OBJECT

public:
    explicit ActionSection(AppState *state, QWidget *parent = nullptr);
    void setApp(const AppIconRecord &app);

    static QString reapplyTitle(const AppIconRecord &app);

private:
    AppState *m_state;
    AppIconRecord m_app;
    StyledButton *m_choose;
    StyledButton *m_restore;
    StyledButton *m_reapply;
};

// The built-in themes, always the same three.
class RecommendedThemesSection : public QWidget
{
    Q_OBJECT

public:
    explicit RecommendedThemesSection(QWidget *parent = nullptr);
};

} // namespace sorvella

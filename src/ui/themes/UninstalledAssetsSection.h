#pragma once

#include "model/ThemeIconAsset.h"
#include "ui/kit/KeyedWidgetList.h"
#include "ui/themes/ResourceSectionFrame.h"

#include <QList>

namespace sorvella {

class ElidedLabel;
class UninstalledAssetRow;

// The theme's icon files whose applications are not installed: the first 18,
// with nothing said about the rest.
class UninstalledAssetsSection : public ResourceSectionFrame
{
    Q_OBJECT

public:
    explicit UninstalledAssetsSection(const QList<ThemeIconAsset> &assets, QWidget *parent = nullptr);

    void setAssets(const QList<ThemeIconAsset> &assets);

private:
    KeyedWidgetList<QString, UninstalledAssetRow> m_rowsByAsset;
};

// One such icon entry: the placeholder symbol, its application's name and
// bundle identifier, and "未安装". 44 points high.
class UninstalledAssetRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 44;

    explicit UninstalledAssetRow(const ThemeIconAsset &asset, QWidget *parent = nullptr);
    void setAsset(const ThemeIconAsset &asset);

private:
    ElidedLabel *m_appName;
    ElidedLabel *m_bundleIdentifier;
};

} // namespace sorvella

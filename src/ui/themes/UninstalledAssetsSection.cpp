/*
 * Lists theme assets whose applications are missing, as a column of rows under a titled frame. The
 * section cuts the list to maximumRows and hands it to a keyed widget list together with three
 * lambdas: one gives the key, one builds a row, one refreshes a row. Both the constructors and
 * later updates go through setAssets and setAsset, so texts are filled in one place only.
 */
#include "ui/themes/UninstalledAssetsSection.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/SymbolLabel.h"
#include "ui/kit/SystemFont.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace sorvella {

UninstalledAssetsSection::UninstalledAssetsSection(const QList<ThemeIconAsset> &assets, QWidget *parent)
    : ResourceSectionFrame(QStringLiteral("主题包中有资源，但本机未安装"),
                           QStringLiteral("这些资源会保留在主题包里，等用户安装对应应用后即可匹配。"),
                           QStringLiteral("没有额外资源。"), parent)
    , m_rowsByAsset(&rowsLayout())
{
    setObjectName(QStringLiteral("uninstalledAssetsSection"));
    // Relies on m_rowsByAsset, which was built on the base class's rowsLayout().
    setAssets(assets);
}

void UninstalledAssetsSection::setAssets(const QList<ThemeIconAsset> &assets)
{
    // mid() stops at the end of the list, so a list shorter than maximumRows is passed on whole.
    m_rowsByAsset.show(
        assets.mid(0, maximumRows),
        [](const ThemeIconAsset &asset) { return asset.bundleIdentifier; },
        [](const ThemeIconAsset &asset) { return new UninstalledAssetRow(asset); },
        [](UninstalledAssetRow *row, const ThemeIconAsset &asset) {
            row->setAsset(asset);
            return true;
        });
    setEmpty(assets.isEmpty());
}

UninstalledAssetRow::UninstalledAssetRow(const ThemeIconAsset &asset, QWidget *parent)
    : QWidget(parent)
    , m_appName(new ElidedLabel(QString(), systemFont(12, QFont::Bold), {}, 0))
    , m_bundleIdentifier(new ElidedLabel(QString(), systemFont(11), DesignToken::muted(), 0))
{
    setObjectName(QStringLiteral("uninstalledAssetRow"));
    m_appName->setObjectName(QStringLiteral("rowName"));
    m_bundleIdentifier->setObjectName(QStringLiteral("rowBundleIdentifier"));

    auto *symbol = new SymbolLabel(QStringLiteral("app.dashed"), defaultSystemFontSize, DesignToken::muted());
    symbol->setFixedSize(32, 32);
    auto *status = new ElidedLabel(QStringLiteral("未安装"), systemFont(11, QFont::Bold), DesignToken::muted());
    status->setObjectName(QStringLiteral("rowStatus"));
    status->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addStretch(1);
    texts->addWidget(m_appName);
    texts->addWidget(m_bundleIdentifier);
    texts->addStretch(1);

    // Installed on the row itself, so the symbol, both texts and the status become its children
    // and are deleted with it.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(10);
    row->addWidget(symbol, 0, Qt::AlignVCenter);
    // The stretch factor gives the texts the spare width and keeps the status at the trailing
    // edge.
    row->addLayout(texts, 1);
    row->addWidget(status, 0, Qt::AlignVCenter);

    // The two texts have no line limit; a long one makes the row taller than 44.
    setMinimumHeight(rowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    setAsset(asset);
}

void UninstalledAssetRow::setAsset(const ThemeIconAsset &asset)
{
    m_appName->setText(asset.appName);
    m_bundleIdentifier->setText(asset.bundleIdentifier);
}

} // namespace sorvella

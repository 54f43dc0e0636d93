#pragma once

#include "model/ThemeResourceReport.h"
#include "ui/kit/KeyedWidgetList.h"

#include <QDialog>

#include <functional>

class QScrollArea;

namespace sorvella {

class AdaptiveGridLayout;
class ElidedLabel;
class ThemeIconPreviewTile;
class ThemeSwatches;

// Every icon a theme would give, in one scrolling grid: the package's file or
// a generated icon for each installed application it supports, then the
// package files of applications not installed. Tiles obtain their images
// only once they come near the visible part of the grid.
class ThemeIconPreviewSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 720;
    static constexpr int sheetHeight = 640;
    static constexpr qreal generatedCanvasSize = 256;

    ThemeIconPreviewSheet(const ThemeResourceReport &report, std::function<void()> onClose,
                          QWidget *parent = nullptr);

    // Follows a new report in place: tiles keep their images by identity.
    void setReport(const ThemeResourceReport &report);

    QList<ThemeIconPreviewTile *> tiles() const;
    int columnCount() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TileContent;
    static QList<TileContent> tileContents(const ThemeResourceReport &report);
    void scheduleLoadingOfVisibleTiles();
    void loadVisibleTiles();

    std::function<void()> m_onClose;
    ThemeSwatches *m_swatches;
    ElidedLabel *m_title;
    QScrollArea *m_scrollArea;
    QWidget *m_grid;
    AdaptiveGridLayout *m_gridLayout;
    KeyedWidgetList<QString, ThemeIconPreviewTile> m_tiles;
    bool m_loadScheduled = false;
};

} // namespace sorvella

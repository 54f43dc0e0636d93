#pragma once

#include "model/AppIconRecord.h"

#include <QCache>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QStyledItemDelegate>

#include <memory>
#include <optional>

class QAbstractItemView;

namespace sorvella {

class AppListModel;
class StyledButton;

// Paints one application row (icon, name and identifier, path, status badge,
// theme, and the replace button) and runs the row's button. A protected
// row's button reads "查看" and does nothing.
class AppListRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 62;
    static constexpr qreal iconSize = 38;
    static constexpr qreal iconRadius = 9;

    AppListRowDelegate(const AppListModel *model, QAbstractItemView *view);
    ~AppListRowDelegate() override;

    static QString buttonTitle(const AppIconRecord &app);
    // What the row's button does when pressed: a protected row's does nothing.
    void press(const AppIconRecord &app);
    // Where the row's button lies within the row's rectangle.
    QRect buttonRect(const QRect &row, const AppIconRecord &app) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void replaceRequested(const sorvella::AppIconRecord &app);

private:
    struct CachedIcon
    {
        IconImage icon;
        qreal ratio = 1.0;
        QPixmap pixmap;
    };

    QPixmap rowIcon(const AppIconRecord &app, qreal ratio) const;
    QPixmap buttonPixmap(const QString &title, QSize size, bool pressed, qreal ratio) const;
    // The pressed button's row and rectangle in the viewport, if it is still shown.
    std::optional<QRect> pressedButtonRect() const;
    void setPressed(const QString &id, bool inside);

    const AppListModel *m_model;
    QPointer<QAbstractItemView> m_view;
    // One button drawn for every row, so rows look exactly like the styled buttons.
    std::unique_ptr<StyledButton> m_buttonPainter;
    mutable QCache<QString, CachedIcon> m_icons;
    mutable QHash<QString, QPixmap> m_buttons;
    QHash<QString, QSize> m_buttonSizes;
    // Built once: every row paints with them.
    QFont m_nameFont;
    QFont m_detailFont;
    // The row whose button is held down, and whether the pointer is still on it.
    QString m_pressedID;
    bool m_pressedInside = false;
};

} // namespace sorvella

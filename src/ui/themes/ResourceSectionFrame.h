#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace sorvella {

class ElidedLabel;

// A titled box of at most 18 listed rows: the heading, then a bordered panel
// that holds either the empty text or the rows with an optional closing line.
// The panel draws each row's separator beneath it and its border over all.
class ResourceSectionFrame : public QWidget
{
    Q_OBJECT

public:
    static constexpr int maximumRows = 18;

    ResourceSectionFrame(const QString &title, const QString &subtitle, const QString &emptyText,
                         QWidget *parent = nullptr);

    QString title() const;
    bool showsEmptyText() const;
    // The line under the rows; empty when none is shown.
    QString footerText() const;
    // The shown rows, in order.
    QList<QWidget *> rowWidgets() const;

protected:
    // The layout that holds only the rows.
    QVBoxLayout &rowsLayout() const { return *m_rows; }
    void setEmpty(bool empty);
    void setFooterText(const QString &text);

private:
    class Panel;

    ElidedLabel *m_title;
    Panel *m_panel;
    ElidedLabel *m_emptyText;
    QWidget *m_rowsHolder;
    QVBoxLayout *m_rows;
    ElidedLabel *m_footer;
};

} // namespace sorvella

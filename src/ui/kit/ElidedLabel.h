#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace sorvella {

// Plain text in one font and colour, wrapped at word boundaries (or anywhere,
// for a word longer than the line: paths, bundle identifiers) up to a line
// limit; the last allowed line is cut with an ellipsis when text remains.
// A limit of 0 means no limit: the label then grows in height for its width.
class ElidedLabel : public QWidget
{
    Q_OBJECT

public:
    // An invalid colour draws in the system's label colour.
    explicit ElidedLabel(const QString &text, const QFont &font, const QColor &colour = {}, int maximumLineCount = 1,
                         QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);
    int maximumLineCount() const { return m_maximumLineCount; }
    void setMaximumLineCount(int count);

    // What the label shows at its current width.
    QStringList visibleLines() const;
    bool isElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Line
    {
        QString text;
        qreal ascent = 0;
        qreal height = 0;
    };
    struct Layout
    {
        QList<Line> lines;
        qreal naturalWidth = 0;
        qreal height = 0;
        bool elided = false;
    };

    Layout layoutFor(qreal width) const;
    void updateSizePolicy();

    QString m_text;
    QColor m_colour;
    int m_maximumLineCount;
};

} // namespace sorvella

#pragma once

#include <QScrollArea>

namespace sorvella {

// A frameless vertical scroll view over content that takes the view's width;
// it has no background, so the surface behind it shows through.
class VerticalScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit VerticalScrollArea(QWidget *content = nullptr, QWidget *parent = nullptr);

    // Replaces the content; it gets no fill of its own either.
    void setContent(QWidget *content);
};

} // namespace sorvella

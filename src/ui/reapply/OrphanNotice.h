#pragma once

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace sorvella {

class InfoBox;

// The warning about saved records whose application is gone, with the
// button that asks to clean them up.
class OrphanNotice : public QWidget
{
    Q_OBJECT

public:
    OrphanNotice(int orphanCount, std::function<void()> onCleanup, QWidget *parent = nullptr);

    int orphanCount() const { return m_orphanCount; }
    void setOrphanCount(int count);
    InfoBox *infoBox() const { return m_box; }

    static QString title(int orphanCount);

private:
    static QString message();

    InfoBox *m_box = nullptr;
    int m_orphanCount = -1;
};

} // namespace sorvella

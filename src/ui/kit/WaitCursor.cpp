/*
 * Pushes and pops wait cursors on the application's override cursor stack, so guards must end in
 * the reverse of the order they began.
 */
#include "ui/kit/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace sorvella {

namespace {

bool showsWaitCursor()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

} // namespace

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

WaitCursor::Lifted::Lifted()
{
    // Stops at the first override cursor of another shape, leaving that one and whatever lies
    // under it. The count lets the destructor push back exactly as many as were popped.
    for (; showsWaitCursor(); ++m_lifted)
        QGuiApplication::restoreOverrideCursor();
}

WaitCursor::Lifted::~Lifted()
{
    for (; m_lifted > 0; --m_lifted)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

} // namespace sorvella

/*
 * Asks the file manager on the session bus to select the item and, if that fails, opens the
 * enclosing folder instead. The bus's error text is kept through the second attempt and reaches
 * the caller only when both fail.
 */
#include "platform/DesktopFileRevealer.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace sorvella {

namespace {

// Long enough for a file manager started on demand by the bus.
constexpr int showItemsTimeoutMs = 5000;

// Nothing when the file manager answered; otherwise the bus's error text.
std::optional<QString> showItemsOverDBus(const QString &path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return bus.lastError().message();
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("ShowItems"));
    // ShowItems takes a list of file URIs and a startup id, which is left empty.
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // Blocks the calling thread for up to five seconds. A timeout comes back as an error reply, so
    // it leads to the folder fallback too.
    const QDBusMessage reply = bus.call(call, QDBus::Block, showItemsTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return std::nullopt;
    return reply.errorMessage();
}

} // namespace

std::optional<QString> DesktopFileRevealer::reveal(const QString &path)
{
    // The file manager is another process with its own working folder, so a relative path would
    // mean nothing to it.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const std::optional<QString> busError = showItemsOverDBus(absolute);
    if (!busError)
        return std::nullopt;
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(absolute).absolutePath())))
        return std::nullopt;
    // The bus may give no text; the message then leaves out the brackets.
    if (busError->isEmpty())
        return QStringLiteral("没有可用的文件管理器。");
    return QStringLiteral("没有可用的文件管理器（%1）。").arg(*busError);
}

} // namespace sorvella

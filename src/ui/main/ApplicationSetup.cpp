/*
 * Sets application-wide Qt state on a QApplication that already exists, before the windows that
 * rely on the default font, texts and icon are built.
 */
#include "ui/main/ApplicationSetup.h"

#include "ui/kit/SystemFont.h"
#include "ui/main/RuntimeAppIcon.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

namespace sorvella {

void prepareApplication(QApplication &application)
{
    QApplication::setApplicationName(QStringLiteral("Sorvella"));
    QApplication::setOrganizationName(QStringLiteral("Sorvella"));
    QApplication::setApplicationDisplayName(QStringLiteral("Sorvella"));
    // The name of the desktop entry, without its .desktop suffix.
    QApplication::setDesktopFileName(QStringLiteral("sorvella"));

    // Large but valid source images must not read as unreadable.
    QImageReader::setAllocationLimit(1024);

    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(defaultSystemFontSize);
    QApplication::setFont(font);

    // Installing a translator doesn't transfer ownership, so the application is its parent. If the
    // load fails it is not installed, and Qt's own texts stay untranslated.
    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(makeRuntimeAppIcon())));
}

} // namespace sorvella

/*
 * Maps each sidebar section to its raw text, its Chinese title and the name of its symbol. The
 * functions are independent of one another and keep no state, so a new section needs an entry in
 * the list and in all three switches.
 */
#include "model/SidebarSection.h"

using namespace Qt::StringLiterals;

namespace sorvella {

// Gives the sections in declaration order; the list is written by hand and the compiler does not
// check that it is complete.
template <>
QList<SidebarSection> allCases<SidebarSection>()
{
    return {
        SidebarSection::apps,
        SidebarSection::themes,
        SidebarSection::library,
        SidebarSection::reapply,
        SidebarSection::settings,
    };
}

QString rawText(SidebarSection section)
{
    switch (section) {
    case SidebarSection::apps:
        return u"apps"_s;
    case SidebarSection::themes:
        return u"themes"_s;
    case SidebarSection::library:
        return u"library"_s;
    case SidebarSection::reapply:
        return u"reapply"_s;
    case SidebarSection::settings:
        return u"settings"_s;
    }
    return {};
}

QString title(SidebarSection section)
{
    switch (section) {
    case SidebarSection::apps:
        return u"应用"_s;
    case SidebarSection::themes:
        return u"主题"_s;
    case SidebarSection::library:
        return u"图标库"_s;
    case SidebarSection::reapply:
        return u"重新应用"_s;
    case SidebarSection::settings:
        return u"设置"_s;
    }
    return {};
}

// The names follow the SF Symbols scheme; a value outside the enumerators gives a null string.
QString symbolName(SidebarSection section)
{
    switch (section) {
    case SidebarSection::apps:
        return u"square.grid.2x2"_s;
    case SidebarSection::themes:
        return u"shippingbox"_s;
    case SidebarSection::library:
        return u"rectangle.stack"_s;
    case SidebarSection::reapply:
        return u"arrow.clockwise"_s;
    case SidebarSection::settings:
        return u"gearshape"_s;
    }
    return {};
}

} // namespace sorvella

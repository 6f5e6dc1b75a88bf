/*
 * Picks one installed face for the module's windows and turns designed points and pixels into
 * pixels of a given window's screen. The face is settled once per process, while sizes are worked
 * out at each call from the window's horizontal logical dpi.
 */
#include "forms/WindowFont.h"

#include "report/document/FontResolver.h"

#include <QFontDatabase>
#include <QMenu>
#include <QWidget>

#include <cmath>

namespace forms {

namespace {

constexpr int kDesignDpi = 96;
constexpr int kPointsPerInch = 72;

} // namespace

QString WindowFont::chooseFamily(const QStringList& installed, const QString& fontconfigAnswer)
{
    // The faces form the outer loop, so their preference beats the order of `installed`; the match
    // ignores case and returns the installed spelling.
    for (const QLatin1String face : {QLatin1String("MS Sans Serif"), QLatin1String("Microsoft Sans Serif"),
                                     QLatin1String("Tahoma"), QLatin1String("Liberation Sans")}) {
        for (const QString& family : installed) {
            if (family.compare(face, Qt::CaseInsensitive) == 0)
                return family;
        }
    }
    return fontconfigAnswer;
}

QString WindowFont::family()
{
    // The installed families, not QFontDatabase::hasFamily(): that asks fontconfig, whose
    // substitutes would pass DejaVu Sans off as "MS Sans Serif".
    static const QString chosen =
        chooseFamily(QFontDatabase::families(), report::FontResolver::resolvedFamily(QStringLiteral("MS Sans Serif")));
    return chosen;
}

QFont WindowFont::font(const QWidget& window, int points, bool bold)
{
    QFont font(family());
    // Rounds twice, to designed pixels first: 8 pt is 10.67, so 11, which at 120 dpi is 13.75, so
    // 14.
    font.setPixelSize(scaled(window, static_cast<int>(std::lround(points * double(kDesignDpi) / kPointsPerInch))));
    font.setBold(bold);
    return font;
}

int WindowFont::scaled(const QWidget& window, int designedPixels)
{
    return static_cast<int>(std::lround(designedPixels * window.logicalDpiX() / double(kDesignDpi)));
}

void WindowFont::giveMenus(QWidget& window)
{
    for (QMenu* menu : window.findChildren<QMenu*>())
        menu->setFont(window.font());
}

} // namespace forms

#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;

namespace forms {

// How every window of the module is lettered and sized: the base form and the report windows,
// the preview and the lookup dialogs ask here, so they all show one face at one scale.
//
// The windows are designed in "MS Sans Serif" at 96 dpi. Where that face or its successors are
// installed (Windows: "MS Sans Serif", "Microsoft Sans Serif", "Tahoma") the first of them is
// used. Elsewhere fontconfig would hand out its default sans (DejaVu Sans), some 12% wider,
// which clips captions laid out for MS Sans Serif; Liberation Sans has Arial's metrics and
// measures within 3% of it. Without either, fontconfig's answer is all there is.
class WindowFont {
public:
    // The face in use on this machine.
    static QString family();
    // The face `installed` families and fontconfig's answer for "MS Sans Serif" give.
    static QString chooseFamily(const QStringList& installed, const QString& fontconfigAnswer);

    // The window face at a designed size in points (8 pt is 11 pixels at 96 dpi), in pixels of
    // `window`'s screen.
    static QFont font(const QWidget& window, int points, bool bold = false);
    // A length in designed pixels (96 dpi) on `window`'s screen: logical dpi / 96, rounded.
    static int scaled(const QWidget& window, int designedPixels);
    // Menus are windows of their own and keep the application's font; this gives every menu of
    // `window` made so far the window's font.
    static void giveMenus(QWidget& window);
};

} // namespace forms

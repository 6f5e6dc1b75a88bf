#pragma once

#include <QIcon>

class QWidget;

namespace lookup {

// Pictures for the tick buttons, drawn with the style's own check box: ticked, unticked and
// half-ticked (invert).
class TickIcons {
public:
    static QIcon ticked(const QWidget* widget);
    static QIcon unticked(const QWidget* widget);
    static QIcon inverted(const QWidget* widget);
};

} // namespace lookup

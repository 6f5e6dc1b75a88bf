#pragma once

#include <QString>

namespace report {

// A font as a layout names it. The face is the designer's name ("Arial", "Verdana"); the
// family actually drawn is resolved through fontconfig by FontResolver, both for measuring and
// for painting, so the two always agree.
struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontSpec&) const = default;
};

} // namespace report

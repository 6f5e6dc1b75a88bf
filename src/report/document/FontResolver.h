#pragma once

#include "report/model/FontSpec.h"

#include <QFont>
#include <QHash>

namespace report {

// Turns a layout's font into a QFont. The face goes through fontconfig (Qt's font database on
// Linux), so "Arial" draws as Liberation Sans and "Verdana" or "Tahoma" as DejaVu Sans. Hinting
// is kept off the horizontal axis and kerning is off, so advances are the design widths at every
// resolution: the generator measures once and every device draws the same line breaks.
class FontResolver {
public:
    // The font at the given point size; measuring and painting scale it to their devices.
    static QFont font(const FontSpec& spec, double pointSize);
    static QFont font(const FontSpec& spec) { return font(spec, spec.pointSize); }
    // The family fontconfig actually picked for a face.
    static QString resolvedFamily(const QString& face);
};

} // namespace report

#pragma once

#include "report/model/Band.h"
#include "report/model/Calc.h"
#include "report/model/DataText.h"
#include "report/model/FontSpec.h"
#include "report/model/Label.h"
#include "report/model/Line.h"
#include "report/model/Memo.h"
#include "report/model/Shape.h"
#include "report/model/SystemVariable.h"

#include <QColor>
#include <QRectF>
#include <QString>

namespace r01 {

// Adds the items of an R01 band one call per row of the layout's tables: name, content,
// geometry in millimetres, font and alignment. Every text it adds is transparent and black.
class R01BandBuilder {
public:
    enum class Style { Regular, Bold, Italic };

    explicit R01BandBuilder(report::Band& band) : band_(band) {}

    report::Band& band() const { return band_; }

    static report::FontSpec font(const QString& face, double pointSize, Style style = Style::Regular);
    static report::FontSpec arial(double pointSize, Style style = Style::Regular)
    {
        return font(QStringLiteral("Arial"), pointSize, style);
    }

    // A label that keeps its box, or with autoSize one that takes its text's width and keeps
    // the edge (or centre) its alignment names.
    report::Label& label(const QString& name, const QString& text, const QRectF& box, const report::FontSpec& font,
                         Qt::Alignment alignment, bool autoSize);
    report::DataText& dataText(const QString& name, const QString& field, const QRectF& box,
                               const report::FontSpec& font, Qt::Alignment alignment);
    report::Memo& memo(const QString& name, const QString& field, const QRectF& box, const report::FontSpec& font,
                       Qt::Alignment alignment, bool stretches);
    report::SystemVariable& systemVariable(const QString& name, report::SystemVariableKind variable, const QRectF& box,
                                           const report::FontSpec& font, Qt::Alignment alignment);
    report::Calc& sum(const QString& name, const QString& field, const QRectF& box, const report::FontSpec& font,
                      report::Group* resetGroup);
    // A rectangle; an invalid colour leaves out the outline or the fill.
    report::Shape& shape(const QString& name, const QRectF& box, const QColor& outline = Qt::black,
                         const QColor& fill = QColor());
    // A 0.75 pt rule on one edge of its box.
    report::Line& rule(const QString& name, const QRectF& box, report::LineSide side);
    // A column rule: 0.75 pt on the right edge of a box `width` wide ending at `rightEdge`, as tall
    // as the band and following it when the band stretches.
    report::Line& columnRule(const QString& name, double rightEdge, double width = kRuleBoxWidth);

    static constexpr double kRuleBoxWidth = 0.265;

private:
    report::Band& band_;
};

} // namespace r01

/*
 * Each adding call creates one named item in the band, fills in its properties and returns a
 * reference to it, so the caller can still set what the builder leaves alone. The text items pass
 * through placeText for box, font, alignment and colour and then receive their own content; shapes
 * and lines skip that step. The builder keeps only a reference to the band, so the band must
 * outlive it, and several builders may add to one band in turn. Items go in as the calls come, and
 * callers rely on that order to decide what lies on top.
 */
#include "reports/r01/R01BandBuilder.h"

namespace r01 {

namespace {

constexpr double kRuleWeightPt = 0.75;

// Takes any item type that has these five setters and returns the reference it was given, so the
// caller keeps the concrete type for setters such as setField.
template <typename T>
T& placeText(T& item, const QRectF& box, const report::FontSpec& font, Qt::Alignment alignment)
{
    item.setGeometry(box);
    item.setFont(font);
    item.setAlignment(alignment);
    item.setTransparent(true);
    item.setColor(Qt::black);
    return item;
}

} // namespace

// Style is a single choice, so a font made here is bold or italic but never both.
report::FontSpec R01BandBuilder::font(const QString& face, double pointSize, Style style)
{
    report::FontSpec spec;
    spec.family = face;
    spec.pointSize = pointSize;
    spec.bold = style == Style::Bold;
    spec.italic = style == Style::Italic;
    return spec;
}

report::Label& R01BandBuilder::label(const QString& name, const QString& text, const QRectF& box,
                                     const report::FontSpec& font, Qt::Alignment alignment, bool autoSize)
{
    auto& item = placeText(band_.add<report::Label>(name), box, font, alignment);
    item.setText(text);
    item.setAutoSize(autoSize);
    return item;
}

report::DataText& R01BandBuilder::dataText(const QString& name, const QString& field, const QRectF& box,
                                           const report::FontSpec& font, Qt::Alignment alignment)
{
    auto& item = placeText(band_.add<report::DataText>(name), box, font, alignment);
    item.setField(field);
    return item;
}

report::Memo& R01BandBuilder::memo(const QString& name, const QString& field, const QRectF& box,
                                   const report::FontSpec& font, Qt::Alignment alignment, bool stretches)
{
    auto& item = placeText(band_.add<report::Memo>(name), box, font, alignment);
    item.setField(field);
    item.setStretch(stretches);
    return item;
}

report::SystemVariable& R01BandBuilder::systemVariable(const QString& name, report::SystemVariableKind variable,
                                                       const QRectF& box, const report::FontSpec& font,
                                                       Qt::Alignment alignment)
{
    auto& item = placeText(band_.add<report::SystemVariable>(name), box, font, alignment);
    item.setVariable(variable);
    return item;
}

// A sum takes no alignment argument because it is fixed to the right.
report::Calc& R01BandBuilder::sum(const QString& name, const QString& field, const QRectF& box,
                                  const report::FontSpec& font, report::Group* resetGroup)
{
    auto& item = placeText(band_.add<report::Calc>(name), box, font, Qt::AlignRight);
    item.setCalcKind(report::CalcKind::Sum);
    item.setField(field);
    item.setResetGroup(resetGroup);
    return item;
}

report::Shape& R01BandBuilder::shape(const QString& name, const QRectF& box, const QColor& outline, const QColor& fill)
{
    auto& item = band_.add<report::Shape>(name);
    item.setGeometry(box);
    item.setOutline(outline);
    item.setFill(fill);
    return item;
}

report::Line& R01BandBuilder::rule(const QString& name, const QRectF& box, report::LineSide side)
{
    auto& item = band_.add<report::Line>(name);
    item.setGeometry(box);
    item.setSide(side);
    item.setWeightPt(kRuleWeightPt);
    return item;
}

// The box starts at rightEdge - width and the line runs along its right side, so the rule lands on
// rightEdge whatever the width: 7.937 with the default 0.265 gives a box from 7.672 to 7.937. The
// band's height is read at this moment, so it must be set before the call.
report::Line& R01BandBuilder::columnRule(const QString& name, double rightEdge, double width)
{
    auto& item = rule(name, QRectF(rightEdge - width, 0, width, band_.height()), report::LineSide::Right);
    item.setStretchWithBand(true);
    return item;
}

} // namespace r01

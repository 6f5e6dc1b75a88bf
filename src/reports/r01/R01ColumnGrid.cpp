/*
 * Turns a table of columns into report items in four passes: heading boxes and captions into the
 * header band, then field items and closing rules into the detail band. A separate pass for each
 * kind puts captions after all boxes and rules after all field items, whichever column they belong
 * to. Both bands are only added to, so a caller can place items beneath the grid before the call
 * and over it afterwards.
 */
#include "reports/r01/R01ColumnGrid.h"

#include "reports/r01/R01BandBuilder.h"

namespace r01 {

void R01ColumnGrid::add(report::Band& header, report::Band& detail, const R01HeadingRow& headings,
                        std::span<const R01Column> columns)
{
    R01BandBuilder top(header);
    int number = 1;
    for (const R01Column& column : columns) {
        top.shape(QStringLiteral("ppShapeColuna%1").arg(number++),
                  QRectF(column.boxFrom, headings.top, column.boxTo - column.boxFrom, headings.height));
    }

    const report::FontSpec captionFont = R01BandBuilder::arial(kCaptionFontSize, R01BandBuilder::Style::Bold);
    // Counting restarts so that a column's caption carries the same number as its box.
    number = 1;
    for (const R01Column& column : columns) {
        // Exact comparison works here because a column that gives no caption line holds the very
        // constant -1. Version 6's NC column gives 41.804 and keeps it, while its neighbours take
        // the row's 47.625.
        const double captionTop =
            column.captionTop == R01Column::kHeadingCaptionTop ? headings.captionTop : column.captionTop;
        report::Label& caption =
            top.label(QStringLiteral("ppLabelColuna%1").arg(number++), QString::fromUtf8(column.caption),
                      QRectF(column.captionX, captionTop, column.captionWidth, kCaptionHeight), captionFont,
                      column.captionAlignment, !column.captionFixedSize);
        // A one-word caption has nowhere to wrap; wrapping would only break it between letters.
        caption.setWordWrap(column.captionWraps && caption.text().contains(QLatin1Char(' ')));
    }

    R01BandBuilder rows(detail);
    const report::FontSpec detailFont = R01BandBuilder::arial(kDetailFontSize);
    for (const R01Column& column : columns) {
        const QString name = QString::fromLatin1(column.item);
        const QString field = QString::fromLatin1(column.field);
        // The two memo kinds differ only in the last argument, which lets the item grow.
        switch (column.kind) {
        case R01CellKind::DataText:
            rows.dataText(name, field, column.text, detailFont, column.alignment);
            break;
        case R01CellKind::Memo:
            rows.memo(name, field, column.text, detailFont, column.alignment, false);
            break;
        case R01CellKind::StretchingMemo:
            rows.memo(name, field, column.text, detailFont, column.alignment, true);
            break;
        }
    }
    // The name decides whether a rule exists; a position without a name has no effect.
    for (const R01Column& column : columns) {
        if (column.rule != nullptr)
            rows.columnRule(QString::fromLatin1(column.rule), column.ruleAt);
        if (column.secondRule != nullptr)
            rows.columnRule(QString::fromLatin1(column.secondRule), column.secondRuleAt);
    }
}

} // namespace r01

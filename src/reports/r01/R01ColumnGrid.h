#pragma once

#include <QRectF>
#include <Qt>

#include <span>

namespace report {
class Band;
}

namespace r01 {

enum class R01CellKind {
    DataText, // one line, cut at the box's width
    Memo, // wraps inside its box, cut where the box ends
    StretchingMemo, // wraps and grows downward, making the detail band taller
};

// One column of an R01 page: its heading box and caption in the page header, the item that
// prints the column's field in the detail band and the rules closing it on the right. Texts
// are UTF-8; a rule without a name is left out.
struct R01Column {
    const char* caption;
    double captionX;
    double captionWidth;
    Qt::Alignment captionAlignment;
    bool captionWraps;
    bool captionFixedSize;
    double boxFrom;
    double boxTo;
    const char* item;
    R01CellKind kind;
    const char* field;
    QRectF text;
    Qt::Alignment alignment;
    const char* rule = nullptr;
    double ruleAt = 0;
    const char* secondRule = nullptr;
    double secondRuleAt = 0;
    double captionTop = kHeadingCaptionTop; // the heading row's caption line unless given
    static constexpr double kHeadingCaptionTop = -1;
};

// Where the heading boxes stand in the page header.
struct R01HeadingRow {
    double top;
    double height;
    double captionTop;
};

// Adds a column grid: every heading box first, then the captions over them, to the page
// header; the detail items and their rules to the detail band. Heading boxes are named
// ppShapeColuna<n> and captions ppLabelColuna<n>, n counting columns from 1.
class R01ColumnGrid {
public:
    static constexpr double kCaptionHeight = 3.704;
    static constexpr double kDetailFontSize = 7;
    static constexpr double kCaptionFontSize = 9;

    static void add(report::Band& header, report::Band& detail, const R01HeadingRow& headings,
                    std::span<const R01Column> columns);
};

} // namespace r01

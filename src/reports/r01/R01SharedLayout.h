#pragma once

#include <QString>

namespace report {
class Band;
class Group;
class Pipeline;
class Report;
} // namespace report

namespace r01 {

// What the page header's upper part of a version puts where: the title and the grey "R01" block.
struct R01HeaderPlacement {
    QString title;
    double titleX;
    double titleWidth;
    double codeBlockX;
    double codeLabelX;
};

// Where a version prints the lot totals and the grand totals: the boxes and sums of columns 7
// to 9 ("Macho", "Fêmea", "Total"), the "Total Geral" caption and the lot frame's width.
struct R01TotalsPlacement {
    double lotFrameWidth;
    double boxX[3];
    double sumX[3];
    double totalGeralX;
};

// What a version's page layout has of its own; the rest of the layout is shared.
struct R01VersionParts {
    double headerHeight;
    const R01HeaderPlacement& header;
    double detailHeight;
    const R01TotalsPlacement& totals;
    // The page header's side borders beside the column headings.
    void (*addHeaderSides)(report::Band& header);
    // The column headings in the page header and the row's items and rules in the detail band.
    void (*addColumns)(report::Band& header, report::Band& detail);
};

// The parts of the R01 page layout that versions 8 and 6 share, item for item; each takes
// what differs between the versions as a placement.
class R01SharedLayout {
public:
    // The whole layout, in the order the bands and their items are made: page header (frame,
    // sides), the lot group, the detail row (columns), the lot totals, the summary with the two
    // legends, the page footer.
    static void build(report::Report& report, const R01VersionParts& parts, report::Pipeline& habilitacoes,
                      report::Pipeline& motivos);

    // A4 landscape, 6.35 mm margins, R01's identity (creator "R01 <version>", archive mark), one
    // blank page without rows, dates and times in the module's formats.
    static void applySettings(report::Report& report);

    // The logo, the title, the frame of the run's data with company, line, date, inspection
    // service and the "R01" block: everything above the column headings.
    static void addHeaderFrame(report::Band& header, const R01HeaderPlacement& placement);

    // The lot's totals row in the group footer: frame, three boxes and three sums reset by the
    // group.
    static void addLotTotals(report::Group& group, const R01TotalsPlacement& placement);

    // The summary's top rule, "Total Geral" and the three sums over the report, then the two
    // legends: habilitations (ppSubReport2) and, placed below it, rejection reasons
    // (ppSubReport1).
    static void addSummary(report::Band& summary, const R01TotalsPlacement& placement, report::Pipeline& habilitacoes,
                           report::Pipeline& motivos);

    // Credit, user, emission date and time (switched by the page header's event) and page number.
    static void addPageFooter(report::Report& report);

    static constexpr double kBandWidth = 284.3;
};

} // namespace r01

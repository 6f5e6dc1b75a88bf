#pragma once

#include "reports/r01/R01Version.h"

#include <QString>

namespace report {
class Pipeline;
struct ReportSettings;
} // namespace report

namespace r01 {

// Report R01 as a spreadsheet (.xlsx): what the pages show, as cells a spreadsheet program can
// add up and sort.
//
// Sheet "R01": the page header's title, company, line, slaughter day and inspection service,
// then the page's column titles and the receiving rows in lot blocks, each block closed by a
// row with the lot's totals of males, females and head, and after the last lot "Total Geral"
// and the grand totals. Sheets "Habilitações" and "Motivos de Desclassificação": each legend's
// code, description and quantity with its total. Quantities, codes and totals are numbers,
// dates are dates shown dd/mm/yyyy (the arrival with its time), blank values are empty cells.
// The document properties carry the settings' document name as the title and its author.
class R01Spreadsheet {
public:
    // Reads each pipeline from its first row and writes the workbook. Throws
    // report::FileWriteError when the file cannot be written (nothing is left at its name, and
    // an earlier file survives), report::ReportError when a pipeline lacks a column.
    static void write(const QString& fileName, R01Version version, report::Pipeline& receiving,
                      report::Pipeline& habilitacoes, report::Pipeline& motivos,
                      const report::ReportSettings& settings);
};

} // namespace r01

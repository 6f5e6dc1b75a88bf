#pragma once

#include "reports/query/QueryPipeline.h"
#include "reports/r01/R01Layout.h"
#include "reports/r01/R01ReportData.h"
#include "reports/r01/R01RunParameters.h"

namespace r01 {

// One R01 report of a window (or of the headless `r01 report`): its statements, the three
// pipelines over them and the page layout, with the report events wired to the statements.
// A window keeps one for its life, so the logo is loaded once per window.
//
// prepare() runs what a press of "Visualiza" or "Imprime" does before the pages exist; the
// report is then previewed, printed or written from ppRelatorio(). The summary's legends are
// read again at every generation, with the values of the last prepare().
class R01ReportRun {
public:
    R01ReportRun(data::ReportSession& session, R01Version version);
    R01ReportRun(const R01ReportRun&) = delete;
    R01ReportRun& operator=(const R01ReportRun&) = delete;

    R01ReportData& data() { return data_; }
    R01Layout& layout() { return layout_; }
    report::Report& ppRelatorio() { return layout_.ppRelatorio(); }

    // In this order, each step's error ending the run there with the earlier steps done: the
    // receiving query is opened, the scratch list refilled, the emission-date setting of the
    // selected line's company read, and the detail rows' rules switched to the GTA mode.
    void prepare(const R01RunParameters& parameters, double codigoEmpresaLinha);
    // After prepare(): names the report's files and print jobs after the line (as the window lists
    // it) and the day of the run, with the connection's user as their author (nameRunDocuments).
    void nameDocuments(const QString& lineName);
    // After prepare(): the report as a spreadsheet (R01Spreadsheet), with the legends read
    // again as a generation of the summary reads them.
    void writeSpreadsheet(const QString& fileName);

    // After prepare(): whether the line had receivings that day. Without any the report is one
    // blank page, so whoever shows or writes it says why.
    bool hasReceivings() const;
    // The preview's word for that day, "Nenhum recebimento da linha N em dd/mm/yyyy."; empty
    // when there were receivings.
    QString noReceivingsNotice() const;

private:
    void PreencheLegendas();
    void reopenLegends();

    data::ReportSession& session_;
    R01ReportData data_;
    reports::QueryPipeline ppBDEPipeline1;
    reports::QueryPipeline ppBDEPipeline3;
    reports::QueryPipeline ppBDEPipeline2;
    R01Layout layout_;
    R01RunParameters parameters_;
};

} // namespace r01

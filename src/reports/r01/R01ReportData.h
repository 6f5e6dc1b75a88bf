#pragma once

#include "dac/Query.h"
#include "reports/r01/R01RunParameters.h"
#include "reports/r01/R01Version.h"

#include <QDate>

namespace data {
class ReportSession;
}

namespace r01 {

// The statements of one R01 window and the order they run in, without the window: the line
// list, the receiving query of the window's version, the scratch-list refill and the two
// legends, and the company's emission-date setting. Every query runs on the session's
// connection; errors of the database propagate unchanged.
class R01ReportData {
public:
    R01ReportData(data::ReportSession& session, R01Version version);
    R01ReportData(const R01ReportData&) = delete;
    R01ReportData& operator=(const R01ReportData&) = delete;

    R01Version version() const { return version_; }

    // Opens the line list; the first row is the line the window offers by default.
    void openLineList();
    // Closes the receiving query, binds the three parameters and opens it.
    void openReceiving(const R01RunParameters& parameters);
    // Deletes key 4 of the scratch list, then inserts the per-destination totals of the run.
    void refillScratchList(const R01RunParameters& parameters);
    // Reopens the habilitation legend (reads key 4) and the rejection-reason legend.
    void openLegends(double idLinhaProducao, const QDate& dataAbate);
    // Whether the company prints the emission date: its DATA_EMISSAO_RELATORIO is 1. A missing
    // row, a null and any other value give false.
    bool readEmissionDateFlag(double codigoEmpresa);

    dac::Query Q_LinhaProducao;
    // Reads every row when it opens, as the window needs: a forward-only query would keep its
    // statement, and on the host database a read that holds off other writers, open across the
    // run's later steps. `r01 report` and `r01 rows` make it forward-only, reading the rows as
    // they use them.
    dac::Query Q_Relatorio;
    dac::Query Q_InsereLegendas;
    dac::Query Q_Legenda;
    dac::Query qLegendaHabilitacoes;

private:
    data::ReportSession& session_;
    R01Version version_;
};

} // namespace r01

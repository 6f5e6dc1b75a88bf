/*
 * Ties one report's queries, pipelines and page layout into a run. prepare() stores the
 * parameters, opens the receiving rows and refills the scratch list; the legends are opened later,
 * by the layout's refresh callback or by writeSpreadsheet, with the stored values. The document
 * names and the notice use the stored values too, so they also depend on an earlier prepare().
 */
#include "reports/r01/R01ReportRun.h"

#include "dac/Connection.h"
#include "data/ReportSession.h"
#include "reports/r01/R01DocumentName.h"
#include "reports/r01/R01Spreadsheet.h"

namespace r01 {

// The pipelines are built from queries inside data_, and the layout from the pipelines, so the
// members must stay declared in this order. The callbacks capture this, which ties them to this
// one object.
R01ReportRun::R01ReportRun(data::ReportSession& session, R01Version version)
    : session_(session)
    , data_(session, version)
    , ppBDEPipeline1(QStringLiteral("ppBDEPipeline1"), data_.Q_Relatorio)
    , ppBDEPipeline3(QStringLiteral("ppBDEPipeline3"), data_.qLegendaHabilitacoes)
    , ppBDEPipeline2(QStringLiteral("ppBDEPipeline2"), data_.Q_Legenda)
    , layout_(version, ppBDEPipeline1, ppBDEPipeline3, ppBDEPipeline2)
{
    layout_.setLogoSource([this] { return session_.companyLogo(); });
    layout_.setLegendRefresh([this] { reopenLegends(); });
}

void R01ReportRun::prepare(const R01RunParameters& parameters, double codigoEmpresaLinha)
{
    parameters_ = parameters;
    data_.openReceiving(parameters);
    PreencheLegendas();
    layout_.setImprimiDataEmissao(data_.readEmissionDateFlag(codigoEmpresaLinha));
    layout_.setGtaListing(parameters.p_listar_gta_serie == 1 ? R01GtaListing::TodaNumeracao : R01GtaListing::PorFaixa);
}

void R01ReportRun::nameDocuments(const QString& lineName)
{
    nameRunDocuments(layout_.ppRelatorio().settings(), layout_.version(), lineName, parameters_.DATA_ABATE,
                     session_.connection().param(QLatin1String(dac::kUserName)));
}

void R01ReportRun::writeSpreadsheet(const QString& fileName)
{
    reopenLegends();
    R01Spreadsheet::write(fileName, layout_.version(), ppBDEPipeline1, ppBDEPipeline3, ppBDEPipeline2,
                          layout_.ppRelatorio().settings());
}

bool R01ReportRun::hasReceivings() const
{
    return data_.Q_Relatorio.isOpen() && !data_.Q_Relatorio.isEmpty();
}

// The line key is a double: fixed format without decimals prints 1234567 as it stands, where the
// default format would give 1.23457e+06.
QString R01ReportRun::noReceivingsNotice() const
{
    if (hasReceivings())
        return {};
    // dd/mm/yyyy whatever the locale, as the module's dates read.
    return QStringLiteral("Nenhum recebimento da linha %1 em %2.")
        .arg(QString::number(parameters_.ID_LINHA_PRODUCAO, 'f', 0),
             parameters_.DATA_ABATE.toString(QStringLiteral("dd/MM/yyyy")));
}

void R01ReportRun::PreencheLegendas()
{
    data_.refillScratchList(parameters_);
}

void R01ReportRun::reopenLegends()
{
    data_.openLegends(parameters_.ID_LINHA_PRODUCAO, parameters_.DATA_ABATE);
}

} // namespace r01

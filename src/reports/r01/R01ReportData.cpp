/*
 * Runs the statements behind an R01 report on the connection of one session. The constructor loads
 * the text of the five member queries once; later calls bind values and run them.
 * refillScratchList writes the rows that the habilitation legend reads, so it has to come before
 * openLegends, while readEmissionDateFlag uses a short-lived query of its own.
 */
#include "reports/r01/R01ReportData.h"

#include "dac/Field.h"
#include "data/ReportSession.h"
#include "reports/r01/R01ReceivingStatements.h"
#include "reports/r01/R01SharedStatements.h"

#include <QDateTime>
#include <QTime>

namespace r01 {

namespace {

constexpr qint32 kChaveLegendas = 4;

// DATA_ABATE is a date: midnight, so it equals the lots' DATA of that day.
QDateTime startOfDay(const QDate& date)
{
    return QDateTime(date, QTime(0, 0));
}

// Shared by the receiving query and the scratch-list insert, so that both select by the same line,
// day and listing mode.
void bindRun(dac::Query& query, const R01RunParameters& parameters)
{
    query.setParam(QStringLiteral("ID_LINHA_PRODUCAO"), parameters.ID_LINHA_PRODUCAO, dac::FieldType::Double);
    query.setParam(QStringLiteral("DATA_ABATE"), startOfDay(parameters.DATA_ABATE), dac::FieldType::DateTime);
    query.setParam(QStringLiteral("P_LISTAR_GTA_SERIE"), parameters.p_listar_gta_serie, dac::FieldType::Double);
}

} // namespace

// The queries take the connection from the session argument, not from session_: members are
// initialised in declaration order, and session_ is declared after the queries, so it is not bound
// yet when they are built.
R01ReportData::R01ReportData(data::ReportSession& session, R01Version version)
    : Q_LinhaProducao(session.connection())
    , Q_Relatorio(session.connection())
    , Q_InsereLegendas(session.connection())
    , Q_Legenda(session.connection())
    , qLegendaHabilitacoes(session.connection())
    , session_(session)
    , version_(version)
{
    Q_LinhaProducao.setSql(R01SharedStatements::Q_LinhaProducao());
    Q_Relatorio.setSql(R01ReceivingStatements::forVersion(version));
    Q_Relatorio.declareParam(QStringLiteral("DATA_ABATE"), dac::FieldType::DateTime);
    Q_Relatorio.declareParam(QStringLiteral("ID_LINHA_PRODUCAO"), dac::FieldType::Double);
    Q_InsereLegendas.setSql(R01SharedStatements::Q_InsereLegendas());
    Q_InsereLegendas.declareParam(QStringLiteral("ID_LINHA_PRODUCAO"), dac::FieldType::Double);
    Q_InsereLegendas.declareParam(QStringLiteral("DATA_ABATE"), dac::FieldType::DateTime);
    Q_InsereLegendas.declareParam(QStringLiteral("P_LISTAR_GTA_SERIE"), dac::FieldType::Double);
    Q_Legenda.setSql(R01SharedStatements::Q_Legenda());
    Q_Legenda.declareParam(QStringLiteral("ID_LINHA_PRODUCAO"), dac::FieldType::Double);
    Q_Legenda.declareParam(QStringLiteral("DATA_ABATE"), dac::FieldType::DateTime);
    qLegendaHabilitacoes.setSql(R01SharedStatements::qLegendaHabilitacoes());
}

void R01ReportData::openLineList()
{
    Q_LinhaProducao.close();
    Q_LinhaProducao.open();
}

void R01ReportData::openReceiving(const R01RunParameters& parameters)
{
    Q_Relatorio.close();
    bindRun(Q_Relatorio, parameters);
    Q_Relatorio.open();
}

void R01ReportData::refillScratchList(const R01RunParameters& parameters)
{
    // The insert adds rows, so the key is emptied first; otherwise a second run would leave the
    // first run's totals beside its own.
    session_.clearScratchList(kChaveLegendas);
    bindRun(Q_InsereLegendas, parameters);
    Q_InsereLegendas.execute();
}

void R01ReportData::openLegends(double idLinhaProducao, const QDate& dataAbate)
{
    // This legend is given no parameters: the run it shows is the one that last refilled the
    // scratch list.
    qLegendaHabilitacoes.close();
    qLegendaHabilitacoes.open();
    Q_Legenda.close();
    Q_Legenda.setParam(QStringLiteral("ID_LINHA_PRODUCAO"), idLinhaProducao, dac::FieldType::Double);
    Q_Legenda.setParam(QStringLiteral("DATA_ABATE"), startOfDay(dataAbate), dac::FieldType::DateTime);
    Q_Legenda.open();
}

bool R01ReportData::readEmissionDateFlag(double codigoEmpresa)
{
    dac::Query query(session_.connection());
    query.setSql(R01SharedStatements::dataEmissaoRelatorio());
    query.setParam(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa, dac::FieldType::Double);
    query.open();
    // eof() is tested first so that no field is read when the company has no row.
    return !query.eof() && query.fieldByName(QStringLiteral("DATA_EMISSAO_RELATORIO")).asDouble() == 1;
}

} // namespace r01

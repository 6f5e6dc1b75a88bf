/*
 * Builds the SQL text that the rejection-reason legend reuses: a permit subselect put together by
 * SelectText from column, source and condition lists, and a plain head-count expression.
 */
#include "reports/r01/R01LegendFragments.h"

#include "reports/r01/R01StatementText.h"

#include <QStringList>

namespace r01 {

using namespace Qt::StringLiterals;

QString permitsReceivedIntoTheDaysLots()
{
    SelectText permits;
    permits.keywords = Keywords::Lower;
    // A receiving with two items, each in two lots of the day, joins a permit four times; distinct
    // returns it once.
    permits.columns = QStringList{u"distinct g.Id_Gta"_s};
    permits.sources = QStringList{
        u"duvra_pec.gta g"_s,
        u"duvra_pec.recebimento_gado r"_s,
        u"duvra_pec.item_recebimento_gado ir"_s,
        u"duvra_pec.lote_abate_curral lc"_s,
        u"duvra_pec.lote_abate l"_s,
        u"duvra_pec.ordem_compra_gado o"_s,
    };
    permits.conditions = QStringList{
        u"g.id_recebimento_gado = r.id_recebimento_gado"_s,
        u"r.id_recebimento_gado = ir.id_recebimento_gado"_s,
        u"ir.id_item_recebimento_gado = lc.id_item_recebimento_gado"_s,
        u"lc.id_lote_abate = l.id_lote_abate"_s,
        u"l.data = :data_abate"_s,
        u"r.id_ordem_compra_gado = o.id_ordem_compra_gado"_s,
        u"o.id_linha_producao = :id_linha_producao"_s,
    };
    return permits.text();
}

QString permitHeadCount()
{
    // In Oracle a sum with a null is null: without nvl, bands of 10, null and 5 would give null,
    // not 15.
    return u"nvl(g.faixa1_m,0) + nvl(g.faixa2_m,0) + nvl(g.faixa3_m,0) + nvl(g.faixa4_m,0) + nvl(g.faixa5_m,0)"
           u" + nvl(g.faixa1_f,0) + nvl(g.faixa2_f,0) + nvl(g.faixa3_f,0) + nvl(g.faixa4_f,0) + nvl(g.faixa5_f,0)"_s;
}

} // namespace r01

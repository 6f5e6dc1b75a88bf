/*
 * Collects a lot's permits with one query and copies each row into a LotPermit, so callers hold
 * plain values and no open cursor. The receivings are reached through IN rather than a join, so a
 * permit appears once even when several corral links lead to its receiving. A null lot equals
 * nothing in SQL and yields an empty list.
 */
#include "hostdb/host/LotPermits.h"

#include "hostdb/host/HostSession.h"

namespace hostdb {

// The unary + keeps SQLite from searching every permit without a lot through GTA_LOTE: the
// second branch goes through the receivings the lot reaches instead.
std::vector<LotPermit> lotPermits(HostSession& session, const std::optional<QVariant>& order, const QVariant& lot)
{
    SqliteStatement query = session.statement(R"(
        SELECT g.ID_GTA, g.SERIE, g.NUMERO_GTA, g.DESCLASSIFICADO, g.MOTIVO_DESCLASSIFICACAO,
               IFNULL(g.FAIXA1_M, 0) + IFNULL(g.FAIXA2_M, 0) + IFNULL(g.FAIXA3_M, 0) + IFNULL(g.FAIXA4_M, 0)
             + IFNULL(g.FAIXA5_M, 0) + IFNULL(g.FAIXA1_F, 0) + IFNULL(g.FAIXA2_F, 0) + IFNULL(g.FAIXA3_F, 0)
             + IFNULL(g.FAIXA4_F, 0) + IFNULL(g.FAIXA5_F, 0)
          FROM "DUVRA_PEC.GTA" g
          LEFT JOIN "DUVRA_PEC.RECEBIMENTO_GADO" r ON r.ID_RECEBIMENTO_GADO = g.ID_RECEBIMENTO_GADO
         WHERE (g.ID_LOTE_ABATE = ?1
                OR (+g.ID_LOTE_ABATE IS NULL
                    AND g.ID_RECEBIMENTO_GADO IN (
                        SELECT ir.ID_RECEBIMENTO_GADO
                          FROM "DUVRA_PEC.LOTE_ABATE_CURRAL" lc
                          JOIN "DUVRA_PEC.ITEM_RECEBIMENTO_GADO" ir
                            ON ir.ID_ITEM_RECEBIMENTO_GADO = lc.ID_ITEM_RECEBIMENTO_GADO
                         WHERE lc.ID_LOTE_ABATE = ?1 AND lc.SITUACAO = 'C')))
           AND (?2 IS NULL OR r.ID_ORDEM_COMPRA_GADO IS NULL OR r.ID_ORDEM_COMPRA_GADO = ?2)
         ORDER BY g.ID_GTA)");
    query.bind(1, lot);
    // A missing order is bound as null, which turns the order filter off. With an order, permits
    // without a receiving or whose receiving names no order still pass, because the LEFT JOIN
    // leaves that column null.
    query.bind(2, order.value_or(QVariant()));
    std::vector<LotPermit> permits;
    while (query.step()) {
        LotPermit permit;
        permit.id = query.int64(0);
        permit.series = query.text(1).trimmed();
        permit.number = query.value(2);
        permit.disqualified = query.int64(3) == 1;
        permit.reason = query.text(4).trimmed();
        // Bands of 12 and 8 with the other eight null give 20.
        permit.bandTotal = query.int64(5);
        permits.push_back(std::move(permit));
    }
    return permits;
}

} // namespace hostdb

/*
 * Answers three lookups for display: the rancher's name by lot, the owner's name by purchase
 * order, and a lot's corrals as one list. Each returns null at once for a null key and otherwise
 * runs one kept statement. The two name functions differ only in their SQL and share one helper
 * for binding, reading and trimming.
 */
#include "hostdb/host/PkgLoteAbate.h"

#include "hostdb/host/HostSession.h"

#include <QStringList>

#include <algorithm>

namespace hostdb {

namespace {

// Expects a query with one parameter and the name in its first column. Without a row, such as an
// unknown key or one with no linked entity, it answers with an empty text.
void nameOf(SqliteStatement query, const QVariant& key, FunctionCall& call)
{
    query.bind(1, key);
    call.setText(query.step() ? query.text(0).trimmed() : QString());
}

void nomePecuaristaLote(HostSession& session, FunctionCall& call)
{
    const std::optional<QVariant> lot = call.number(0, "lot");
    if (!lot) {
        call.setNull();
        return;
    }
    nameOf(session.statement(R"(
        SELECT e.NOME FROM "DUVRA_PEC.LOTE_ABATE" l
          JOIN "DUVRA_VEN.ENTIDADE" e ON e.ID_ENTIDADE = l.ID_ENTIDADE_PECUARISTA
         WHERE l.ID_LOTE_ABATE = ?1)"),
           *lot, call);
}

void nomePecuarista(HostSession& session, FunctionCall& call)
{
    const std::optional<QVariant> order = call.number(0, "purchase order");
    if (!order) {
        call.setNull();
        return;
    }
    nameOf(session.statement(R"(
        SELECT e.NOME FROM "DUVRA_PEC.ORDEM_COMPRA_GADO" o
          JOIN "DUVRA_VEN.ENTIDADE" e ON e.ID_ENTIDADE = o.ID_ENTIDADE_PROPRIETARIO
         WHERE o.ID_ORDEM_COMPRA_GADO = ?1)"),
           *order, call);
}

// Numeric corral codes in numeric order first, then the others in text order.
bool corralBefore(const QString& a, const QString& b)
{
    // Sorts "10", "A1", "2" as 2, 10, A1, where plain text order would put 10 before 2.
    bool aNumeric = false;
    bool bNumeric = false;
    const qlonglong aNumber = a.toLongLong(&aNumeric);
    const qlonglong bNumber = b.toLongLong(&bNumeric);
    if (aNumeric != bNumeric)
        return aNumeric;
    if (aNumeric && aNumber != bNumber)
        return aNumber < bNumber;
    // Also settles equal numbers written differently: "07" comes before "7", which keeps the order
    // definite.
    return a < b;
}

void currais(HostSession& session, FunctionCall& call)
{
    const std::optional<QVariant> lot = call.number(0, "lot");
    if (!lot) {
        call.setNull();
        return;
    }
    // DISTINCT works on the trimmed code, so "3" and "3 " are listed once; null or blank codes
    // fail the last condition. No ORDER BY is needed because the sort below sets the order.
    SqliteStatement query = session.statement(R"(
        SELECT DISTINCT TRIM(CURRAL) FROM "DUVRA_PEC.LOTE_ABATE_CURRAL"
         WHERE ID_LOTE_ABATE = ?1 AND SITUACAO = 'C' AND TRIM(CURRAL) <> '')");
    query.bind(1, *lot);
    QStringList corrals;
    while (query.step())
        corrals << query.text(0);
    std::sort(corrals.begin(), corrals.end(), corralBefore);
    call.setText(corrals.join(QStringLiteral(", ")));
}

// All three only read tables, so equal arguments may share an answer within a statement.
constexpr HostFunction kFunctions[] = {
    {"DUVRA_PEC__PKG_LOTE_ABATE__NOME_PECUARISTA_LOTE", "DUVRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE", 1, true,
     Reuse::WithinStatement, &nomePecuaristaLote},
    {"DUVRA_PEC__PKG_LOTE_ABATE__NOME_PECUARISTA", "DUVRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA", 1, true,
     Reuse::WithinStatement, &nomePecuarista},
    {"DUVRA_PEC__PKG_LOTE_ABATE__CURRAIS", "DUVRA_PEC.PKG_LOTE_ABATE.CURRAIS", 1, true, Reuse::WithinStatement,
     &currais},
};

} // namespace

std::span<const HostFunction> pkgLoteAbateFunctions()
{
    return kFunctions;
}

} // namespace hostdb

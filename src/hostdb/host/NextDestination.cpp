/*
 * Finds a destination by asking up to three sources in turn, animal, permit and lot, and stops at
 * the first that answers. Each step runs a kept statement with one key, and a null result means
 * "ask the next one". The lot comes last, so its result is returned even when null.
 */
#include "hostdb/host/NextDestination.h"

#include "hostdb/host/HostSession.h"

namespace hostdb {

namespace {

QVariant firstValue(SqliteStatement query, const QVariant& key)
{
    query.bind(1, key);
    return query.step() ? query.value(0) : QVariant();
}

bool isSet(const std::optional<QVariant>& key)
{
    // Callers pass 0 for "no animal", so 0 counts as unset here; permit and lot are only checked
    // for null.
    return key && !key->isNull() && key->toDouble() != 0;
}

} // namespace

QVariant nextDestination(HostSession& session, const std::optional<QVariant>& permit,
                         const std::optional<QVariant>& animal, const std::optional<QVariant>& lot)
{
    if (isSet(animal)) {
        const QVariant destination = firstValue(session.statement(R"(
            SELECT PROCEDENCIA FROM "DUVRA_PEC.HISTORICO_ANOMALIA_DIA"
             WHERE ID_DIA = ?1 AND PROCEDENCIA IS NOT NULL
             ORDER BY DATA_OCORRENCIA DESC, ID_HISTORICO_ANOMALIA_DIA DESC LIMIT 1)"),
                                                *animal);
        // The query skips rows without a PROCEDENCIA, so null here means the animal has no anomaly
        // that sets a destination. A newer anomaly without one does not hide an older one that has
        // it.
        if (!destination.isNull())
            return destination;
    }
    if (permit && !permit->isNull()) {
        const QVariant destination = firstValue(session.statement(R"(
            SELECT PROCEDENCIA FROM "DUVRA_PEC.HISTORICO_ANOMALIA_GTA"
             WHERE ID_GTA = ?1 AND PROCEDENCIA IS NOT NULL
             ORDER BY DATA_OCORRENCIA DESC, ID_HISTORICO_ANOMALIA_GTA DESC LIMIT 1)"),
                                                *permit);
        if (!destination.isNull())
            return destination;
    }
    if (lot && !lot->isNull()) {
        return firstValue(session.statement(R"(
            SELECT COALESCE(r.PROCEDENCIA_CURRAL, l.ID_DESTINO_ABATE)
              FROM "DUVRA_PEC.LOTE_ABATE" l
              LEFT JOIN "DUVRA_PEC.REGISTRO_ABATE" r ON r.ID_LOTE_ABATE = l.ID_LOTE_ABATE
             WHERE l.ID_LOTE_ABATE = ?1)"),
                          *lot);
    }
    return QVariant();
}

} // namespace hostdb

#pragma once

#include <QVariant>

#include <optional>

namespace hostdb {

class HostSession;

// The destination (ID_DESTINO_ABATE) an animal, or with no animal a whole permit, is counted
// to: the latest anomaly of the animal that sets one (HISTORICO_ANOMALIA_DIA.PROCEDENCIA), else
// the latest of the permit (HISTORICO_ANOMALIA_GTA.PROCEDENCIA), else the destination the
// corral staff gave the lot (REGISTRO_ABATE.PROCEDENCIA_CURRAL), else the lot's own
// (LOTE_ABATE.ID_DESTINO_ABATE). "Latest" is by DATA_OCORRENCIA, then by the history id.
// Null when none of them gives one.
QVariant nextDestination(HostSession& session, const std::optional<QVariant>& permit,
                         const std::optional<QVariant>& animal, const std::optional<QVariant>& lot);

} // namespace hostdb

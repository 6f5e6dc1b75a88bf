#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace hostdb {

class HostSession;

struct LotPermit {
    qint64 id = 0;
    QString series; // trimmed; empty when the permit has none
    QVariant number; // as stored: qlonglong normally, null when missing
    bool disqualified = false;
    QString reason; // MOTIVO_DESCLASSIFICACAO, a reason's SIGLA
    qint64 bandTotal = 0; // FAIXA1_M..FAIXA5_F, missing counts as 0
};

// The transport permits of a slaughter lot: those whose ID_LOTE_ABATE is the lot, and those
// without a lot whose receiving the lot's confirmed corral links (SITUACAO 'C') reach. With
// a purchase order, permits whose receiving belongs to another order are left out. Ordered by
// ID_GTA.
std::vector<LotPermit> lotPermits(HostSession& session, const std::optional<QVariant>& order, const QVariant& lot);

} // namespace hostdb

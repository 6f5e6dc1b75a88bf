#pragma once

#include "reports/r01/R01Version.h"

#include <QString>
#include <QStringList>

namespace r01 {

// What levels 1 to 5 of the receiving rows keep of each permit.
enum class PermitDetail {
    // Version 8: the permit number and the truck plate are keys of the rows, and GTA is the
    // permit's own number in "Toda Numeração" (the lot's permit list in "Por Faixa").
    NumberAndPlate,
    // Version 6 and the scratch-list insert: neither is kept, and GTA is always the lot's
    // permit list as the host writes it for the bound mode.
    LotPermitList,
};

// Levels 1 to 5 of the receiving rows, innermost first: 1 receipts per lot and permit, 2
// counted rows (identified animals, then permits without them), 3 per lot and destination, 4
// rows with animals, 5 fixed columns and row index. Its columns are named X and it has no alias
// of its own: the caller names it. Parameters: ID_LINHA_PRODUCAO, DATA_ABATE,
// P_LISTAR_GTA_SERIE.
QString receivingRows(PermitDetail detail);

// The output columns of a version's receiving query, in order.
QStringList receivingColumns(R01Version version);

// The whole receiving query of a version: levels 1 to 5, 6 the middle-row rule (applied in
// "Por Faixa" only in version 8, always in version 6) and 7 the output columns.
QString receivingQuery(R01Version version);

} // namespace r01

#pragma once

#include "reports/r01/R01Version.h"

#include <QString>
#include <QStringList>

namespace r01 {

// The receiving query Q_Relatorio of either version, in the host's Oracle dialect, followed by
// the line ordem(). Parameters: ID_LINHA_PRODUCAO (double), DATA_ABATE (date),
// P_LISTAR_GTA_SERIE (double, 1 lists every permit number, 0 lists them by range).
struct R01ReceivingStatements {
    // Version 8: 23 columns, GTA first and seventeenth, one row per permit number in mode 1.
    static QStringList versao8();
    // Version 6: 21 columns, one row per lot destination, blanked outside the middle row.
    static QStringList versao6();
    static QStringList forVersion(R01Version version);
    // The names of a version's columns, in order: version 8 names GTA twice.
    static QStringList columnNames(R01Version version);

    // The order the page layout needs: the rows of a lot sequence together, in row-index
    // order, so the middle-row values land in the middle of their group. The statement itself
    // leaves the order to the database; this line is appended to it as its last line.
    static QString ordem();
};

} // namespace r01

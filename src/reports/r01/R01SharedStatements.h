#pragma once

#include <QStringList>

namespace r01 {

// The statements that versions 8 and 6 hold with the same text, in the host's Oracle dialect.
struct R01SharedStatements {
    // Line list: active slaughter lines of the companies the user may see, those of the
    // session's current company first. No parameters.
    static QStringList Q_LinhaProducao();
    // Writes the per-destination totals of the report's rows under key 4 of the scratch list.
    // Parameters: ID_LINHA_PRODUCAO (double), DATA_ABATE (date), P_LISTAR_GTA_SERIE (double).
    static QStringList Q_InsereLegendas();
    // Habilitation legend, read back from key 4. No parameters.
    static QStringList qLegendaHabilitacoes();
    // Rejection-reason legend. Parameters: ID_LINHA_PRODUCAO (double), DATA_ABATE (date).
    static QStringList Q_Legenda();
    // The company's emission-date setting. Parameter: CODIGO_EMPRESA (double).
    static QStringList dataEmissaoRelatorio();
};

} // namespace r01

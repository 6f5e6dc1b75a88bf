#pragma once

#include "lookup/C_PesquisaGlobal7.h"

#include <QString>
#include <QVariant>

// What a caller of the multi-select lookup fills in before each call; every field returns to
// its default after the call.
struct TParametrosPesquisa {
    QString Sql;
    // Not read by the dialog (the result column is the window's ResultField).
    QVariant ResultField = 1;
    // 1-based position in the search-column list as offered.
    QVariant DefaultField = 2;
    // 1-based position in the operator list; 3 is "Contendo".
    QVariant DefaultOperator = 3;
    // Upper-case name of the active-flag column (1 active, 0 inactive); empty for none.
    QString nomeCampoAtivo;
    // The dialog always searches.
    pgStyle Style = pgWordSearch;
    // The statement's first column is the tick column SEL and several rows may be ticked.
    bool utilizaMultiplasSelecao = false;
};

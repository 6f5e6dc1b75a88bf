#pragma once

#include <QDate>

namespace r01 {

// What a run binds, taken from the window's controls: the line selector's key, the date
// editor's date and the GTA listing mode (1 "Toda Numeração", 0 "Por Faixa").
struct R01RunParameters {
    double ID_LINHA_PRODUCAO = 0;
    QDate DATA_ABATE;
    double p_listar_gta_serie = 0;
};

} // namespace r01

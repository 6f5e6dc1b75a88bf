#pragma once

namespace r01 {

// How the GTA numbers of a lot are listed, as the window's radio buttons choose it; the value
// is what the statements bind as p_listar_gta_serie.
enum class R01GtaListing {
    PorFaixa = 0, // "Por Faixa": the lot's permits by range
    TodaNumeracao = 1, // "Toda Numeração": every permit number
};

} // namespace r01

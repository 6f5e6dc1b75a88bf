#pragma once

#include <QString>

#include <span>

namespace report {
class Pipeline;
class Report;
} // namespace report

namespace r01 {

struct R01Column;

// The page layout of R01 version 6, "Monitoramento Diário de Animais - Ocorrências Etapa
// Curral": version 8's layout with a taller header and heading row, no vehicle-plate column,
// the non-conformity column "NC" / "Qtde  - Motivo", every memo stretching, side rules
// ppLine4 and ppLine5 always printed, and the totals moved left.
class R01LayoutV6 {
public:
    // The title the page header prints.
    static QString title();
    // The column grid, left to right: captions and the fields the detail band prints.
    static std::span<const R01Column> columns();
    // Adds every band, the group and every item to an empty report with the shared settings.
    static void build(report::Report& report, report::Pipeline& habilitacoes, report::Pipeline& motivos);
};

} // namespace r01

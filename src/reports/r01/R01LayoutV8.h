#pragma once

#include <QString>

#include <span>

namespace report {
class Pipeline;
class Report;
} // namespace report

namespace r01 {

struct R01Column;

// The page layout of R01 version 8, "Monitoramento de Recebimento de Animais - Etapa Curral":
// page header with the 12-column grid, one detail row per receiving row (only the GTA memo
// stretches), lot totals per SEQUENCIA_QUEBRA, grand totals with both legends, page footer.
// The detail band also carries the row frame ppLineDivideGTA and the side rules ppLineLeft and
// ppLineRigth that the GTA listing mode switches.
class R01LayoutV8 {
public:
    // The title the page header prints.
    static QString title();
    // The column grid, left to right: captions and the fields the detail band prints.
    static std::span<const R01Column> columns();
    // Adds every band, the group and every item to an empty report with the shared settings.
    static void build(report::Report& report, report::Pipeline& habilitacoes, report::Pipeline& motivos);
};

} // namespace r01

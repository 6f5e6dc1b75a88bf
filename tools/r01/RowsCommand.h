#pragma once

#include <QStringList>

class QIODevice;

namespace dac {
class Query;
}

namespace r01tool {

// r01 rows [--settings FILE] --layout 8|6 --line ID --date DATE [--mode 0|1] [--legends]
//          [--format csv|json]
// Runs the R01 receiving query of the version for one line, date and GTA listing mode (by
// default the window's), through the data module as the report window does, and prints its
// rows with the report's column names; a line the line list lacks is refused naming the lines.
// With --legends it then refills the scratch list (key 4) and prints the habilitation legend
// and the rejection-reason legend, each after a line naming it ("# Habilitações",
// "# Motivos de Desclassificação"). As JSON it prints one document: the rows' array, or with
// --legends an object {"rows": [...], "habilitacoes": [...], "motivos_desclassificacao": [...]}.
class RowsCommand {
public:
    static int run(const QStringList& arguments);
    // The same, printing to `out` instead of standard output.
    static int run(const QStringList& arguments, QIODevice& out);

    // The query's rows from the first as a JSON array with one object per row, one row per
    // line; keys are the column names in column order, a repeated name numbered from its
    // second column ("GTA", then "GTA_2"), a date-time is "YYYY-MM-DD HH:MM:SS", a NaN or
    // infinite number is null. Nothing follows the closing bracket.
    static void writeJson(dac::Query& query, QIODevice& out);
};

} // namespace r01tool

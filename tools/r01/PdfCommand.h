#pragma once

#include <QStringList>

namespace r01tool {

// r01 pdf --layout 8|6 --rows FILE.csv --out|-o FILE.pdf|- [--user NAME] [--emission]
//         [--legends FILE.csv] [--mode 0|1] [--quiet]
// Renders an R01 layout from receiving rows in the CSV form that `r01 rows` and `r01 sql`
// print and writes the pages to a PDF file ("-": standard output). --legends gives the two legends in the form of
// r01::CsvLegends (without it both are empty); --user prints NAME as the footer's user instead
// of the rows' USUARIO; --emission prints the emission date and time in every footer; --mode
// is the GTA listing mode (1 "Toda Numeração", 0 "Por Faixa"), by default the window's: 1 in
// version 8, 0 in version 6. Needs a QGuiApplication (fonts are measured).
class PdfCommand {
public:
    static int run(const QStringList& arguments);
};

} // namespace r01tool

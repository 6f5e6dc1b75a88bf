#pragma once

#include <QString>

namespace r01 {

// Parts that the rejection-reason legend (Q_Legenda) writes in more than one place, each
// kept once.

// The permits received into the day's lots of the line: the permits of the receivings whose
// items were put into a lot of the slaughter date, on a purchase order of the line. One
// SELECT of one column (the permit id), its later lines placed as if it started at column 0.
// Parameters: DATA_ABATE, ID_LINHA_PRODUCAO.
QString permitsReceivedIntoTheDaysLots();

// A permit's head count as its bands give it: males and females of the five age bands, a
// missing band counted as 0. One line, permit alias g.
QString permitHeadCount();

} // namespace r01

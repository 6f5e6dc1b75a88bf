#pragma once

#include "reports/r01/R01Window.h"

class QLabel;

// The window of report R01, version 6: daily occurrences at the corral stage, GTA numbers
// listed by range by default.
class TF_RMonitoramentoDiarioRastreabilidadeV6 : public r01::R01Window {
    Q_OBJECT

public:
    TF_RMonitoramentoDiarioRastreabilidadeV6(QWidget* owner, TGlobal_Library& library);

    QLabel* lblImprimirGTA = nullptr;
};

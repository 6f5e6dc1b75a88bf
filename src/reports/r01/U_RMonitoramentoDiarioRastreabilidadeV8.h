#pragma once

#include "reports/r01/R01Window.h"

// The window of report R01, version 8: receiving at the corral stage, every GTA number listed
// by default.
class TF_RMonitoramentoDiarioRastreabilidadeV8 : public r01::R01Window {
    Q_OBJECT

public:
    TF_RMonitoramentoDiarioRastreabilidadeV8(QWidget* owner, TGlobal_Library& library);
};

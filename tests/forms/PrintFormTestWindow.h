#pragma once

#include "forms/C_Print_Form7.h"

// A report window as the R01 windows are made: its constructor (its layout) attaches the run
// handlers; the protected parts of the print form are opened for the tests.
class PrintFormTestWindow : public TCF_Print_Form7 {
public:
    explicit PrintFormTestWindow(QWidget* owner, ClickHandler visualiza = {}, ClickHandler imprime = {})
        : TCF_Print_Form7(owner)
    {
        if (visualiza)
            attachClick(B_Visualiza, std::move(visualiza));
        if (imprime)
            attachClick(B_Imprime, std::move(imprime));
    }

    using TCF_Print_Form7::attachClick;
    using TCF_Print_Form7::setPrintDialogReport;
};

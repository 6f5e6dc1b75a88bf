/*
 * Sets the version 8 title and checks the full-numbering mode, whose toggled signal moves the
 * pair's tab stop to that button.
 */
#include "reports/r01/U_RMonitoramentoDiarioRastreabilidadeV8.h"

#include <QRadioButton>

TF_RMonitoramentoDiarioRastreabilidadeV8::TF_RMonitoramentoDiarioRastreabilidadeV8(QWidget* owner,
                                                                                   TGlobal_Library& library)
    : R01Window(owner, library, r01::R01Version::V8)
{
    setWindowTitle(QStringLiteral("R01 - Monitoramento de Recebimento de Animais - Etapa Curral"));
    RbGTANumeroSerie->setChecked(true);
}

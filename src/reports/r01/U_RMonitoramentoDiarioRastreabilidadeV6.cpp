/*
 * Builds the version 6 window on the shared one, whose constructor has already made the controls:
 * it adds the title and a GTA caption and starts in the by-range mode.
 */
#include "reports/r01/U_RMonitoramentoDiarioRastreabilidadeV6.h"

#include <QLabel>
#include <QRadioButton>

TF_RMonitoramentoDiarioRastreabilidadeV6::TF_RMonitoramentoDiarioRastreabilidadeV6(QWidget* owner,
                                                                                   TGlobal_Library& library)
    : R01Window(owner, library, r01::R01Version::V6)
{
    setWindowTitle(QStringLiteral("R01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral"));
    lblImprimirGTA = addCaption(QStringLiteral("Imprimir GTA"), 48, 140, 60, 13);
    // The checked button of the pair carries its tab stop.
    rbGTAFaixa->setChecked(true);
}

/*
 * Exposes nextDestination as a one-row SQL function: it reads the three arguments, passes them on
 * unchanged and converts the result. Missing arguments are not rejected here, since
 * nextDestination skips the sources they belong to.
 */
#include "hostdb/host/PkgHistoricoAnomaliaDia.h"

#include "hostdb/host/HostSession.h"
#include "hostdb/host/NextDestination.h"

namespace hostdb {

namespace {

void retornaProximaProcedencia(HostSession& session, FunctionCall& call)
{
    const std::optional<QVariant> permit = call.number(0, "permit");
    const std::optional<QVariant> animal = call.number(1, "animal record or 0");
    const std::optional<QVariant> lot = call.number(2, "lot");
    const QVariant destination = nextDestination(session, permit, animal, lot);
    // Null must stay null: converted to a number it would become 0 and look like a real
    // destination.
    if (destination.isNull())
        call.setNull();
    else
        call.setNumber(destination.toDouble());
}

constexpr HostFunction kFunctions[] = {
    {"DUVRA_PEC__PKG_HISTORICO_ANOMALIA_DIA__RETORNA_PROXIMA_PROCEDENCIA",
     "DUVRA_PEC.PKG_HISTORICO_ANOMALIA_DIA.RETORNA_PROXIMA_PROCEDENCIA", 3, true, Reuse::WithinStatement,
     &retornaProximaProcedencia},
};

} // namespace

std::span<const HostFunction> pkgHistoricoAnomaliaDiaFunctions()
{
    return kFunctions;
}

} // namespace hostdb

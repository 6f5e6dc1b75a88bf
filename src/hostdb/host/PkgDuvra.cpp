/*
 * Answers the session-level functions: they store or return the company, record the language
 * settings, and check the user's access to a company. The first three work only on the
 * HostSession, while the access check queries the internal user tables. A table at the end binds
 * each function to its SQL name, argument count and reuse rule.
 */
#include "hostdb/host/PkgDuvra.h"

#include "hostdb/host/HostSession.h"

namespace hostdb {

namespace {

void setEmpresa(HostSession& session, FunctionCall& call)
{
    session.setCompany(call.requiredNumber(0, "empresa").toDouble());
    call.setNull();
}

void getEmpresa(HostSession& session, FunctionCall& call)
{
    // Gives 0 until SET_EMPRESA has run in this session.
    call.setNumber(session.company());
}

// The dialect functions take explicit formats, so no translated statement depends on these;
// the session records them as the production host sets them.
void setNlsParameters(HostSession& session, FunctionCall& call)
{
    session.setNlsParameters({
        {QStringLiteral("NLS_LANGUAGE"), QStringLiteral("BRAZILIAN PORTUGUESE")},
        {QStringLiteral("NLS_TERRITORY"), QStringLiteral("BRAZIL")},
        {QStringLiteral("NLS_DATE_FORMAT"), QStringLiteral("DD/MM/YYYY")},
        {QStringLiteral("NLS_NUMERIC_CHARACTERS"), QStringLiteral(".,")},
    });
    call.setNull();
}

void permissaoEmpresa(HostSession& session, FunctionCall& call)
{
    // A null company is answered with 0, not null, so a condition on the result is plainly false.
    const std::optional<QVariant> company = call.number(0, "company code");
    if (!company) {
        call.setInteger(0);
        return;
    }
    // These HOSTDB_ tables are denied to the session's own statements, so this must be prepared
    // inside a DefinerScope. A user unknown to HOSTDB_USER gets no row and therefore 0.
    SqliteStatement query = session.statement(R"(
        SELECT 1 FROM HOSTDB_USER u
         WHERE u.USER_NAME = ?1
           AND (u.ALL_COMPANIES = 1
                OR EXISTS (SELECT 1 FROM HOSTDB_USER_EMPRESA ue
                            WHERE ue.USER_NAME = u.USER_NAME AND ue.CODIGO_EMPRESA = ?2)))");
    query.bind(1, session.user());
    query.bind(2, *company);
    call.setInteger(query.step() ? 1 : 0);
}

// The first three read or change session state, so each call has to run; a reused answer could
// miss a company set in between.
constexpr HostFunction kFunctions[] = {
    {"DUVRA__PKG_DUVRA__SET_EMPRESA", "DUVRA.PKG_DUVRA.SET_EMPRESA", 1, true, Reuse::Never, &setEmpresa},
    {"DUVRA__PKG_DUVRA__GET_EMPRESA", "DUVRA.PKG_DUVRA.GET_EMPRESA", 0, true, Reuse::Never, &getEmpresa},
    {"DUVRA__SET_NLS_PARAMETERS", "DUVRA.SET_NLS_PARAMETERS", 0, true, Reuse::Never, &setNlsParameters},
    {"DUVRA__PERMISSAO_EMPRESA", "DUVRA.PERMISSAO_EMPRESA", 1, true, Reuse::WithinStatement, &permissaoEmpresa},
};

} // namespace

std::span<const HostFunction> pkgDuvraFunctions()
{
    return kFunctions;
}

} // namespace hostdb

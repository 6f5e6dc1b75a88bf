/*
 * Answers SET ROLE, USER and SYSDATE from the state of the session and its database. Each function
 * reads its arguments from the call and leaves its result there; setRole also changes the session
 * by enabling the role once the password check grants it.
 */
#include "hostdb/host/SessionFunctions.h"

#include "hostdb/host/DateText.h"
#include "hostdb/host/HostLogins.h"
#include "hostdb/host/HostSession.h"

#include <QDateTime>

namespace hostdb {

namespace {

void setRole(HostSession& session, FunctionCall& call)
{
    // A NULL role or password is checked as empty text. The role name is trimmed and put in upper
    // case, while the password goes to the check unchanged.
    const QString role = call.text(0).value_or(QString()).trimmed().toUpper();
    switch (checkRolePassword(session.db(), role, call.text(1).value_or(QString()))) {
    case RoleCheck::Granted:
        session.enableRole();
        call.setNull();
        return;
    case RoleCheck::UnknownRole:
        call.fail(QStringLiteral("ORA-01924: role '%1' not granted or does not exist").arg(role));
    case RoleCheck::WrongPassword:
        call.fail(QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(role));
    }
}

void user(HostSession& session, FunctionCall& call)
{
    call.setText(session.user());
}

void sysdate(HostSession& session, FunctionCall& call)
{
    // The offset is read from the database on each call, then added to the local time.
    call.setText(toDateText(QDateTime::currentDateTime().addSecs(clockOffsetSeconds(session.db()))));
}

constexpr HostFunction kFunctions[] = {
    {"HOSTDB_SET_ROLE", "SET ROLE", 2, false, Reuse::Never, &setRole},
    {"HOSTDB_USER", "USER", 0, false, Reuse::Never, &user},
    {"HOSTDB_SYSDATE", "SYSDATE", 0, false, Reuse::Never, &sysdate},
};

} // namespace

std::span<const HostFunction> sessionFunctions()
{
    return kFunctions;
}

} // namespace hostdb

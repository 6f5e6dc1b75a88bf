/*
 * Owns the database connections and runs the session's statements on the main one. The constructor
 * only sets parameters and a handler; Conecta() replaces the parameters and opens the connection,
 * and the handler then prepares the new session with its role, language settings and company. A
 * failed connect leaves its reason in connectFailure_, which requireConnection() reports until a
 * later connect clears it. Logging goes to the notification log and needs no connection.
 */
#include "data/U_Global_Library.h"

#include "dac/DatabaseError.h"
#include "dac/Field.h"
#include "dac/Query.h"
#include "data/CompanyCode.h"
#include "data/ConnectionText.h"

#include <QByteArray>

#include <stdexcept>

// The constructor does not set this pointer; whoever creates the module must assign it.
TGlobal_Library* Global_Library = nullptr;

namespace {

// Shared by the connect handler and SetEmpresa(), which both have to bind :empresa.
constexpr auto kSetEmpresa = "BEGIN DUVRA.PKG_DUVRA.SET_EMPRESA(:empresa); END;";

} // namespace

TGlobal_Library::TGlobal_Library(data::DeploymentSettings settings, data::NotificationLog log, QObject* parent)
    : QObject(parent)
    , DBXConnection(QLatin1String(kConnectionName))
    , SQLconectionThreads(QStringLiteral("SQLconectionThreads"))
    , settings_(std::move(settings))
    , log_(std::move(log))
{
    setObjectName(QStringLiteral("Global_Library"));
    // The values are read from settings_, since the constructor's argument has already been moved
    // from.
    DBXConnection.setDriverId(settings_.driverId());
    DBXConnection.setParam(QLatin1String(dac::kDatabase), settings_.database());
    DBXConnection.setParam(QLatin1String(dac::kUserName), settings_.userName());
    DBXConnection.setParam(QLatin1String(dac::kPassword), settings_.password());
    // Installed before any open, so that no session of this connection starts without its role and
    // company. The handler captures this object and relies on the connection being its member.
    DBXConnection.afterConnect = [this](dac::Connection& sender) { DBXConnectionAfterConnect(sender); };
    SQLconectionThreads.setDriverId(settings_.driverId());
    FormCreate();
}

TGlobal_Library::~TGlobal_Library()
{
    try {
        DBXConnection.close();
    } catch (...) {
        // The session ends with the process's handle either way; a destructor cannot report.
    }
}

void TGlobal_Library::FormCreate()
{
    SQLconectionThreads.close();
}

// Runs on each connect, because role, language settings and current company belong to the database
// session and are lost with it. An exception here leaves the remaining steps undone.
void TGlobal_Library::DBXConnectionAfterConnect(dac::Connection& Sender)
{
    const QString rolePassword = settings_.rolePasswordForSetRole();
    dac::Query query(Sender);
    // The password is part of the statement's text because Oracle accepts no bind variable in SET
    // ROLE.
    query.setSql(QStringLiteral("SET ROLE DUVRA_USER IDENTIFIED BY ") + rolePassword);
    query.execute();
    query.setSql(QStringLiteral("BEGIN DUVRA.SET_NLS_PARAMETERS; END;"));
    query.execute();
    query.setSql(QLatin1String(kSetEmpresa));
    // The company comes from the connection's parameter, not from the last SetEmpresa() call.
    query.setParam(QStringLiteral("empresa"),
                   data::CompanyCode::fromText(Sender.param(QLatin1String(kDefaultCompanyParam))),
                   dac::FieldType::Double);
    query.execute();
}

void TGlobal_Library::Conecta(const data::ConnectionText& text)
{
    // Cleared first, so that a successful connect leaves no old reason behind. On failure the text
    // is kept for requireConnection() and the caller still gets the original exception.
    connectFailure_.clear();
    try {
        assignAndOpen(text);
    } catch (...) {
        connectFailure_ = dac::currentExceptionText();
        throw;
    }
}

void TGlobal_Library::requireConnection() const
{
    // Before the first Conecta() there is no recorded failure, so this check passes even though
    // the connection is closed.
    if (!connectFailure_.isEmpty() && !DBXConnection.isOpen()) {
        throw std::runtime_error(QStringLiteral("There is no database connection: the last connect failed: %1")
                                     .arg(connectFailure_)
                                     .toStdString());
    }
}

void TGlobal_Library::assignAndOpen(const data::ConnectionText& text)
{
    using data::ConnectionText;
    DBXConnection.close();
    DBXConnection.setParam(QLatin1String(dac::kDatabase), text.value(QLatin1String(ConnectionText::kServerName)));
    DBXConnection.setParam(QLatin1String(dac::kUserName), text.value(QLatin1String(ConnectionText::kUserName)));
    DBXConnection.setParam(QLatin1String(dac::kPassword), text.value(QLatin1String(ConnectionText::kPassword)));
    const QString company = text.value(QLatin1String(ConnectionText::kDefaultCompany));
    // Without the removal, a company from an earlier connect would stay in the parameters and be
    // made current again by the handler.
    if (company.isEmpty())
        DBXConnection.removeParam(QLatin1String(kDefaultCompanyParam));
    else
        DBXConnection.setParam(QLatin1String(kDefaultCompanyParam), company);
    // Unusable settings would otherwise surface as an unrelated driver or login error.
    settings_.rolePasswordForSetRole();
    DBXConnection.open();
}

void TGlobal_Library::SetEmpresa(double codigo_empresa)
{
    requireConnection();
    dac::Query query(DBXConnection);
    query.setSql(QLatin1String(kSetEmpresa));
    query.setParam(QStringLiteral("empresa"), codigo_empresa, dac::FieldType::Double);
    query.execute();
}

// No row, a null column, bytes that are not a BMP and a database error all end in the same null
// image, so a caller cannot tell them apart.
QImage TGlobal_Library::RetornaLogotipo()
{
    try {
        dac::Query query(DBXConnection);
        // The company is not passed in: the database's GET_EMPRESA picks the row, so the session
        // must already have its company.
        query.setSql(QStringList{QStringLiteral("SELECT LOGOTIPO FROM DUVRA_FIS.EMPRESA"),
                                 QStringLiteral(" WHERE CODIGO_EMPRESA = DUVRA.PKG_DUVRA.GET_EMPRESA")});
        query.open();
        if (query.eof())
            return {};
        const dac::Field logo = query.fieldByName(QStringLiteral("LOGOTIPO"));
        if (logo.isNull())
            return {};
        QImage image;
        if (!image.loadFromData(logo.asBytes(), "BMP"))
            return {};
        return image;
    } catch (...) {
        // A missing logo never stops a report: it prints without one.
        return {};
    }
}

QDateTime TGlobal_Library::RetornaDataServidor()
{
    dac::Query query(DBXConnection);
    // The quoted alias keeps its mixed case; Oracle would otherwise name the column "DATA".
    query.setSql(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    query.open();
    if (query.eof())
        throw dac::DatabaseError(QStringLiteral("R01"), QStringLiteral("The server's clock query returned no row."),
                                 query.sql().value(0));
    // The value has to be read before the query is closed.
    QDateTime now = query.fieldByName(QStringLiteral("Data")).asDateTime();
    query.close();
    return now;
}

// Deleting a key that has no rows is not an error, so a repeated call does no harm.
void TGlobal_Library::ExcluiClausulaIn(qint32 Chave)
{
    dac::Query query(DBXConnection);
    query.setSql(QStringLiteral("DELETE DUVRA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    query.setParam(QStringLiteral("Chave"), Chave, dac::FieldType::Int32);
    query.execute();
}

// Exceptions from the log, for a refused prefix or a failed write, pass through to the caller.
void TGlobal_Library::SaveLog(const QString& msg, const QString& Nome) const
{
    log_.save(msg, Nome);
}

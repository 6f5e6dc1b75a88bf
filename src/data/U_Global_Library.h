#pragma once

#include "dac/Connection.h"
#include "data/DeploymentSettings.h"
#include "data/NotificationLog.h"
#include "data/ReportSession.h"

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QString>

namespace data {
class ConnectionText;
}

// The data module: the one place where the library's database connection lives. Every
// statement of the library runs on DBXConnection. Never shown, so a plain QObject. Report runs
// see it as a data::ReportSession.
class TGlobal_Library : public QObject, public data::ReportSession {
    Q_OBJECT

public:
    static constexpr auto kConnectionName = "OracleConnection";
    static constexpr auto kDefaultCompanyParam = "DEFAULT COMPANY";

    explicit TGlobal_Library(data::DeploymentSettings settings, data::NotificationLog log = data::NotificationLog(),
                             QObject* parent = nullptr);
    ~TGlobal_Library() override;

    dac::Connection DBXConnection;
    dac::Connection SQLconectionThreads;

    // The host's connection text onto the main connection ("SERVER NAME", "USER NAME",
    // "PASSWORD", "DEFAULT COMPANY", in that order; an empty company removes the parameter),
    // then opens it. An open connection is closed first, so every call connects anew.
    // Deployment settings without a usable role password fail it before the physical connect.
    void Conecta(const data::ConnectionText& text);

    // Makes a company current in the live session only; the "DEFAULT COMPANY" parameter
    // stays, so the next connect makes it current again.
    void SetEmpresa(double codigo_empresa);

    // After a Conecta that failed and left the connection closed, throws saying so and why
    // it failed, until a connect succeeds: opening the failed parameters again on the next
    // statement would report some other error (the settings' default driver, a second
    // failed login) instead of the one that matters.
    void requireConnection() const;

    // The current company's logo when it is a readable BMP; a null image otherwise. Never
    // throws.
    QImage RetornaLogotipo();
    QDateTime RetornaDataServidor();
    void ExcluiClausulaIn(qint32 Chave);

    void SaveLog(const QString& msg, const QString& Nome) const;

    // data::ReportSession: DBXConnection, ExcluiClausulaIn and RetornaLogotipo.
    dac::Connection& connection() override { return DBXConnection; }
    void clearScratchList(qint32 key) override { ExcluiClausulaIn(key); }
    QImage companyLogo() override { return RetornaLogotipo(); }

    const data::DeploymentSettings& settings() const { return settings_; }

private:
    void assignAndOpen(const data::ConnectionText& text);
    void FormCreate();
    void DBXConnectionAfterConnect(dac::Connection& Sender);

    data::DeploymentSettings settings_;
    data::NotificationLog log_;
    QString connectFailure_;
};

// The one instance, created at load and destroyed by LibExit; windows reach the main
// connection through it.
extern TGlobal_Library* Global_Library;

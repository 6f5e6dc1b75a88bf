// Writes every statement the module ships into a folder, one file per statement named by the
// SHA-1 of its text: the shipped part of the translator target's seed corpus
// (seed-translator-corpus.py runs it). The text of each file is what dac hands the driver,
// the statement's lines joined by line feeds.
//
// Usage: shipped_statements OUTPUT_FOLDER
#include "dac/DatabaseError.h"
#include "dac/StatementTrace.h"
#include "data/ConnectionText.h"
#include "data/DeploymentSettings.h"
#include "data/U_Global_Library.h"
#include "hostdb/host/HostDatabase.h"
#include "hostdb/host/HostDb.h"
#include "reports/r01/R01ReceivingStatements.h"
#include "reports/r01/R01SharedStatements.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

using r01::R01ReceivingStatements;
using r01::R01SharedStatements;

// The throwaway host database's login and role; the role password is the one word of the
// SET ROLE statement that the session set-up writes from its settings.
constexpr auto kUser = "CORPUS";
constexpr auto kPassword = "corpus";
constexpr auto kRolePassword = "CORPUSROLE1";

QString joined(const QStringList& lines)
{
    return lines.join(u'\n');
}

// The R01 statements, through the functions the window's queries take them from (those the
// shipped-statement tests run). The GTA listing mode is a bound value, not text: each
// receiving query and the scratch-list insert serve both modes with one text.
QStringList reportStatements()
{
    return {
        joined(R01SharedStatements::Q_LinhaProducao()),      joined(R01ReceivingStatements::versao8()),
        joined(R01ReceivingStatements::versao6()),           joined(R01SharedStatements::Q_InsereLegendas()),
        joined(R01SharedStatements::qLegendaHabilitacoes()), joined(R01SharedStatements::Q_Legenda()),
        joined(R01SharedStatements::dataEmissaoRelatorio()),
    };
}

// The data module writes its statements inside its calls, so they are taken as it sends
// them: every call that runs one, on a throwaway host database, through the statement trace.
QStringList dataModuleStatements()
{
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw std::runtime_error("cannot create a temporary folder for the host database");
    const QString database = folder.filePath(QStringLiteral("host.db"));
    hostdb::registerDriver();
    hostdb::HostAccount account;
    account.user = QLatin1String(kUser);
    account.password = QLatin1String(kPassword);
    hostdb::HostDatabaseOptions options;
    options.passwordIterations = 1;
    hostdb::createHostDatabase(database, {account}, QLatin1String(kRolePassword), options);

    QStringList sent;
    {
        TGlobal_Library library(data::DeploymentSettings::fromValues(QStringLiteral("SQLite"), database,
                                                                     QLatin1String(kUser), QLatin1String(kPassword),
                                                                     QLatin1String(kRolePassword)));
        library.DBXConnection.setTraceHook([&sent](const dac::TraceEvent& event) {
            // The trace masks the role password; the throwaway one goes back in, so that the
            // seed is the statement the translator reads.
            QString sql = event.sql;
            sent << sql.replace(QStringLiteral("IDENTIFIED BY ***"),
                                QStringLiteral("IDENTIFIED BY ") + QLatin1String(kRolePassword));
        });
        library.Conecta(
            data::ConnectionText(QStringLiteral("SERVER NAME=%1\nUSER NAME=%2\nPASSWORD=%3\nDEFAULT COMPANY=1\n")
                                     .arg(database, QLatin1String(kUser), QLatin1String(kPassword))));
        library.SetEmpresa(1);
        library.RetornaLogotipo();
        library.RetornaDataServidor();
        library.ExcluiClausulaIn(4);
    }
    if (sent.isEmpty())
        throw std::runtime_error("the data module's calls sent no statement");
    return sent;
}

void writeStatement(const QDir& folder, const QString& statement)
{
    const QByteArray text = statement.toUtf8();
    const QString name = QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex());
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() || !file.flush())
        throw std::runtime_error("cannot write " + file.fileName().toStdString() + ": "
                                 + file.errorString().toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: shipped_statements OUTPUT_FOLDER\n");
        return 2;
    }
    try {
        const QDir folder(arguments.at(1));
        if (!folder.mkpath(QStringLiteral(".")))
            throw std::runtime_error("cannot create the folder " + folder.path().toStdString());
        const QStringList statements = reportStatements() + dataModuleStatements();
        for (const QString& statement : statements)
            writeStatement(folder, statement);
        std::printf("%lld shipped statements, %lld distinct, written to %s\n",
                    static_cast<long long>(statements.size()),
                    static_cast<long long>(QSet<QString>(statements.begin(), statements.end()).size()),
                    qPrintable(QDir::toNativeSeparators(folder.path())));
        return 0;
    } catch (const dac::DatabaseError& error) {
        std::fprintf(stderr, "shipped_statements: %s\n", qPrintable(error.text()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "shipped_statements: %s\n", error.what());
    }
    return 1;
}

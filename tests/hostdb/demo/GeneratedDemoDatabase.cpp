/*
 * Makes one small demo database for the tests that read it and hands out read-only connections to
 * it. The first call of sharedDemoDatabase generates the file, and later calls return the same
 * path.
 */
#include "GeneratedDemoDatabase.h"

#include <QDir>
#include <QTemporaryDir>

#include <stdexcept>

namespace hostdb::demo::test {

QByteArray testLogo(int companyCode)
{
    return QByteArrayLiteral("logo of company ") + QByteArray::number(companyCode);
}

DemoOptions testOptions(std::uint64_t seed, double scale)
{
    DemoOptions options;
    options.seed = seed;
    options.scale = scale;
    options.logo = &testLogo;
    options.passwordIterations = 100;
    return options;
}

const QString& sharedDemoDatabase()
{
    // Static, because QTemporaryDir deletes its folder when destroyed and the file must outlive
    // this call.
    static QTemporaryDir folder;
    static const QString path = [] {
        if (!folder.isValid())
            throw std::runtime_error("cannot create a temporary folder");
        const QString file = QDir(folder.path()).filePath(QStringLiteral("host.db"));
        DemoDatabaseGenerator(testOptions(7, 0.001))
            .create(file, QStringLiteral("Pw7demoTest"), QStringLiteral("ROLE1"));
        return file;
    }();
    return path;
}

QSqlDatabase openReadOnly(const QString& path)
{
    static int connections = 0;
    // Qt drops an open connection when its name is added again, so the counter gives demo-check-1,
    // demo-check-2 and so on.
    QSqlDatabase db =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("demo-check-%1").arg(++connections));
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open())
        throw std::runtime_error("cannot open the generated database");
    return db;
}

} // namespace hostdb::demo::test

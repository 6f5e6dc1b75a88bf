#pragma once

#include "hostdb/translator/Translator.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct sqlite3;

namespace hostdb::test {

// A fixture file of tests/hostdb/translator/.
QString translatorFixture(const char* fileName);

// The host's tables as the report statements read them (report_schema.sql), with every host
// function the statements call standing in as a function that returns NULL until a test
// gives it a body. Doubles as the catalog of declared types.
class ReportSchema : public Catalog {
public:
    using HostFunction = std::function<QVariant(const QStringList& args)>;
    struct Prepared {
        QStringList columns;
        QSet<QString> parameters;
    };

    ReportSchema();
    ~ReportSchema() override;
    ReportSchema(const ReportSchema&) = delete;
    ReportSchema& operator=(const ReportSchema&) = delete;

    QString columnType(const QString& table, const QString& column) const override;

    void execSqlite(const QString& sql);
    void defineHostFunction(const char* name, HostFunction body);
    // Prepares a translated text; fails the current test with SQLite's message when refused.
    Prepared prepare(const QString& sql) const;
    // Translates with this catalog and runs, binding parameters by name; rows as '|'-joined text.
    std::vector<QString> run(const QString& oracle, const std::vector<std::pair<QString, QVariant>>& params);

private:
    sqlite3* db_ = nullptr;
};

} // namespace hostdb::test

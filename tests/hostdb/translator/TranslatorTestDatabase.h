#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

struct sqlite3;

namespace hostdb::test {

// An in-memory SQLite database with the dialect functions, a few tables named as the host
// names them ("DUVRA_PEC.LOTE_ABATE"), and stand-ins for the host's session functions that
// record their calls. Runs Oracle statements through the translator.
class TranslatorTestDatabase {
public:
    using Params = std::vector<std::pair<QString, QVariant>>;
    struct Result {
        QStringList columns;
        std::vector<QString> rows; // values joined with '|'; NULL shows as <null>
    };

    TranslatorTestDatabase();
    ~TranslatorTestDatabase();
    TranslatorTestDatabase(const TranslatorTestDatabase&) = delete;
    TranslatorTestDatabase& operator=(const TranslatorTestDatabase&) = delete;

    // Native SQLite text, for setting up.
    void execSqlite(const QString& sql);
    // Translates, binds by name (any case) and steps to the end. Throws std::runtime_error with
    // SQLite's message when SQLite refuses or a function raises; translation errors propagate.
    Result run(const QString& oracleText, const Params& params = {});
    // Calls the host stand-ins received, as "NAME(arg,arg)".
    const QStringList& hostCalls() const { return hostCalls_; }
    void recordHostCall(const QString& call) { hostCalls_ << call; }

    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    QStringList hostCalls_;
};

} // namespace hostdb::test

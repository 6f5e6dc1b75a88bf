#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace hostdb {

// One use of a prepared SQLite statement: binds, steps, reads, and on destruction resets the
// statement and clears its bindings so it can be used again. Owns the statement only when
// constructed from SQL text; a cached statement stays with its cache.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const QString& sql); // prepares and owns; throws on error
    SqliteStatement(sqlite3* db, sqlite3_stmt* cached);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Positions start at 1. A null QVariant binds NULL; qlonglong/int/bool bind integers,
    // double binds a real, QByteArray a blob, anything else its text.
    void bind(int position, const QVariant& value);
    // Returns true while there is a row; throws with the engine's message on error.
    bool step();
    // Runs a statement that returns no rows.
    void run();

    bool isNull(int column) const;
    qint64 int64(int column) const;
    double real(int column) const;
    QString text(int column) const;
    QByteArray blob(int column) const;
    // The value as SQLite holds it: qlonglong, double, QString, QByteArray or null.
    QVariant value(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
    bool owned_;
};

// Runs a script of several statements; throws naming `what` and the engine's message.
void executeScript(sqlite3* db, const QString& script, const QString& what);

} // namespace hostdb

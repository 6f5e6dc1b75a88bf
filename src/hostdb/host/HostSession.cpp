/*
 * Keeps one SQLite connection's session state and decides, at compile time, which SQL may touch
 * which tables. Statements are prepared once per distinct text and finalized together. SQLite
 * calls back into the session through two hooks: the authorizer while it compiles a statement, and
 * the trace when a statement starts to run. Both consult the definer depth, so queries made inside
 * a DefinerScope skip the table rules and leave the remembered answers alone.
 */
#include "hostdb/host/HostSession.h"

#include "dac/DatabaseError.h"

#include <sqlite3.h>

#include <cstring>

namespace hostdb {

namespace {

constexpr char kScratchList[] = "DUVRA.CLAUSULA_IN";

bool isInternalTable(const char* table)
{
    return sqlite3_strnicmp(table, "HOSTDB_", 7) == 0;
}

bool isHostTable(const char* table)
{
    // Host tables carry their schema in the name, so a dot is required; sqlite_master has none and
    // stays unreadable.
    return std::strchr(table, '.') != nullptr && !isInternalTable(table);
}

bool isScratchList(const char* table, const char* database)
{
    // The database must be temp: a table of the same name in main stays read-only.
    return database && std::strcmp(database, "temp") == 0 && sqlite3_stricmp(table, kScratchList) == 0;
}

} // namespace

HostSession::HostSession(sqlite3* db, QString user) : db_(db), user_(std::move(user))
{}

HostSession::~HostSession()
{
    releaseStatements();
}

SqliteStatement HostSession::statement(const char* sql)
{
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            throw dac::DatabaseError(QString::number(sqlite3_extended_errcode(db_)),
                                     QString::fromUtf8(sqlite3_errmsg(db_)), QString::fromUtf8(sql));
        }
        // Stored only after a successful prepare, so a failed text is tried again on its next use.
        found = statements_.emplace(sql, stmt).first;
    }
    return SqliteStatement(db_, found->second);
}

void HostSession::releaseStatements()
{
    for (auto& entry : statements_)
        sqlite3_finalize(entry.second);
    statements_.clear();
}

void HostSession::installAuthorizer()
{
    sqlite3_set_authorizer(db_, &HostSession::authorize, this);
}

void HostSession::removeAuthorizer()
{
    sqlite3_set_authorizer(db_, nullptr, nullptr);
}

void HostSession::watchStatements()
{
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &HostSession::statementStarts, this);
}

void HostSession::unwatchStatements()
{
    sqlite3_trace_v2(db_, 0, nullptr, nullptr);
    // With the trace off nothing would clear these any more, so old answers must not outlive the
    // watch.
    answers_.clear();
}

int HostSession::statementStarts(unsigned event, void* self, void* /*statement*/, void* /*text*/)
{
    auto* session = static_cast<HostSession*>(self);
    // A package's own query is part of the statement that called the package.
    if (event == SQLITE_TRACE_STMT && session->definerDepth_ == 0)
        session->answers_.clear();
    return 0;
}

int HostSession::authorize(void* self, int action, const char* first, const char* /*second*/, const char* database,
                           const char* /*trigger*/)
{
    const auto* session = static_cast<const HostSession*>(self);
    // SQLite asks while it prepares, so a package's statement must first be requested inside the
    // scope.
    if (session->definerDepth_ > 0)
        return SQLITE_OK;
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        return SQLITE_OK;
    case SQLITE_READ:
        return session->mayRead(first, database) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        return session->mayWrite(first, database) ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

bool HostSession::mayRead(const char* table, const char* database) const
{
    if (!roleEnabled_ || !table)
        return false;
    // COUNT(*) reads the table without naming a database or a column.
    if (!database || std::strcmp(database, "main") == 0)
        return isHostTable(table);
    return isScratchList(table, database);
}

bool HostSession::mayWrite(const char* table, const char* database) const
{
    return roleEnabled_ && table && isScratchList(table, database);
}

} // namespace hostdb

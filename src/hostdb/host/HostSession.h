#pragma once

#include "hostdb/host/SqliteStatement.h"
#include "hostdb/host/StatementAnswers.h"

#include <QString>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace hostdb {

// The state of one open host session, as the production host keeps it per Oracle session:
// the user, whether the role is enabled, the current company and the national-language
// settings. It also guards the session: an authorizer lets the session's own statements read
// host tables only once the role is enabled, write only the scratch list, and never reach the
// internal HOSTDB_* tables. The host packages run as their definer (DefinerScope) and use
// statements prepared once per session.
class HostSession {
public:
    HostSession(sqlite3* db, QString user);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    sqlite3* db() const { return db_; }
    const QString& user() const { return user_; } // upper case, as Oracle stores it

    bool roleEnabled() const { return roleEnabled_; }
    void enableRole() { roleEnabled_ = true; }

    double company() const { return company_; }
    void setCompany(double company) { company_ = company; }

    using NlsParameters = std::vector<std::pair<QString, QString>>;
    void setNlsParameters(NlsParameters parameters) { nls_ = std::move(parameters); }
    const NlsParameters& nlsParameters() const { return nls_; }

    // A statement prepared on first use and kept until the session closes.
    SqliteStatement statement(const char* sql);
    // Finalizes the kept statements; the connection cannot close while any is alive.
    void releaseStatements();

    void installAuthorizer();
    void removeAuthorizer();

    // What the session's functions answered in the statement that runs now. Forgotten when the
    // next statement of the session starts, which the session learns from SQLite while it
    // watches (not the packages' own queries, which run inside a statement).
    StatementAnswers& statementAnswers() { return answers_; }
    void watchStatements();
    void unwatchStatements();

    // While one exists, the session's authorizer allows everything: a package's own queries.
    class DefinerScope {
    public:
        explicit DefinerScope(HostSession& session) : session_(session) { ++session_.definerDepth_; }
        ~DefinerScope() { --session_.definerDepth_; }
        DefinerScope(const DefinerScope&) = delete;
        DefinerScope& operator=(const DefinerScope&) = delete;

    private:
        HostSession& session_;
    };

private:
    static int authorize(void* self, int action, const char* first, const char* second, const char* database,
                         const char* trigger);
    static int statementStarts(unsigned event, void* self, void* statement, void* text);
    bool mayRead(const char* table, const char* database) const;
    bool mayWrite(const char* table, const char* database) const;

    sqlite3* db_;
    QString user_;
    bool roleEnabled_ = false;
    double company_ = 0;
    NlsParameters nls_;
    int definerDepth_ = 0;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    StatementAnswers answers_;
};

} // namespace hostdb

/*
 * Takes a statement through tokenizer, parser and emitter and then checks the result against
 * SQLite's limits. translate() asks a process-wide cache first and calls run() on a miss;
 * translateUncached() goes straight to run(). The stages report trouble as TranslateFailure, which
 * run() turns into the public TranslationError with an offset and a mark for whether the text may
 * be shown.
 */
#include "hostdb/translator/Translator.h"

#include "hostdb/translator/Emitter.h"
#include "hostdb/translator/Parser.h"
#include "hostdb/translator/Tokenizer.h"
#include "hostdb/translator/TranslateFailure.h"
#include "hostdb/translator/TranslationCache.h"

#include <algorithm>

namespace hostdb {

namespace {

// Works on the raw text because it is also needed when tokenizing has failed. simplified() folds
// runs of white space, so `set`, a newline and `role x` still give SET and ROLE as the first two
// words.
bool looksLikeSetRole(const QString& text)
{
    const QStringList words = text.simplified().toUpper().split(u' ');
    return words.size() >= 2 && words[0] == u"SET" && words[1] == u"ROLE";
}

// Where a line:column of the tokenizer (lines end at "\n", columns count UTF-16 units) stands
// in the text.
qsizetype indexOf(const QString& text, oracle::SourcePosition where)
{
    // For "SELECT\n  x" and position 2:3, the newline is at 6, the line starts at 7, and 7 + 3 - 1
    // = 9 is the index of x. The result never exceeds the text's length.
    qsizetype lineStart = 0;
    for (int line = 1; line < where.line; ++line) {
        const qsizetype end = text.indexOf(u'\n', lineStart);
        if (end < 0)
            return text.size();
        lineStart = end + 1;
    }
    return std::min(lineStart + where.column - 1, text.size());
}

TranslationError translationError(const QString& text, const QString& message, oracle::SourcePosition where)
{
    const TranslationError::StatementText shown =
        looksLikeSetRole(text) ? TranslationError::StatementText::Secret : TranslationError::StatementText::Showable;
    return TranslationError(message, where, indexOf(text, where), shown);
}

// SQLite's own limits, checked here so that a statement beyond them gets this translator's
// message with its place in the text, never SQLite's "parser stack overflow".
void requireWithinSqliteLimits(const oracle::SqliteDepth& depth)
{
    using oracle::SqliteDepth;
    // The parser's stack holds one entry below the statement's first symbol.
    const int entries = 1 + depth.stack;
    // A stack of 99 makes 100 entries and passes; 100 makes 101 and fails.
    if (entries > SqliteDepth::kParserStackEntries) {
        throw oracle::TranslateFailure(QStringLiteral("statement nested too deeply for the host database (SQLite's "
                                                      "parser would need %1 stack entries, it has %2)")
                                           .arg(entries)
                                           .arg(SqliteDepth::kParserStackEntries),
                                       depth.deepest);
    }
    // Uses the resolved sum and not the height alone, because a subquery's expressions add to
    // those around it. Exactly 1000 still passes.
    if (depth.resolved > SqliteDepth::kExpressionHeight) {
        throw oracle::TranslateFailure(QStringLiteral("expression too deep or too long for the host database (SQLite's "
                                                      "expression tree would be %1 levels high, at most %2)")
                                           .arg(depth.resolved)
                                           .arg(SqliteDepth::kExpressionHeight),
                                       depth.tallest);
    }
}

// Carries the secret flag beside the translation so that translate() can decide about caching
// without parsing again.
struct Outcome {
    TranslatedStatement translation;
    bool holdsSecret = false;
};

Outcome run(const QString& text, const Catalog* catalog)
{
    using namespace oracle;
    std::vector<Token> tokens;
    // Tokenizing has its own try block because its messages are the ones replaced for SET ROLE;
    // later failures keep theirs.
    try {
        tokens = Tokenizer(text).run();
    } catch (const TranslateFailure& failure) {
        // A tokenizer message may quote a character of the password.
        if (looksLikeSetRole(text)) {
            throw translationError(text, QStringLiteral("SET ROLE statement with text Oracle cannot read"),
                                   failure.where());
        }
        throw translationError(text, failure.message(), failure.where());
    }
    try {
        const Statement statement = Parser(std::move(tokens)).parseStatement();
        Outcome outcome;
        outcome.holdsSecret = std::holds_alternative<SetRoleStatement>(statement);
        EmittedStatement emitted = Emitter(catalog).emit(statement);
        // Stays inside the try block, so a limit failure becomes a TranslationError like the
        // others.
        requireWithinSqliteLimits(emitted.depth);
        outcome.translation = std::move(emitted.translation);
        return outcome;
    } catch (const TranslateFailure& failure) {
        throw translationError(text, failure.message(), failure.where());
    }
}

} // namespace

TranslatedStatement translate(const QString& oracleText, const Catalog* catalog)
{
    static oracle::TranslationCache cache;
    // Zero is the key for translations made without a catalog.
    const quint64 catalogKey = catalog ? catalog->cacheKey() : 0;
    if (std::optional<TranslatedStatement> cached = cache.find(catalogKey, oracleText))
        return *std::move(cached);
    // Runs outside the cache's lock: two threads may translate the same new text at once, and the
    // later insert replaces the earlier. A failing statement throws before the insert, so failures
    // are not cached.
    Outcome outcome = run(oracleText, catalog);
    if (!outcome.holdsSecret)
        cache.insert(catalogKey, oracleText, outcome.translation);
    // A member of a local is not moved implicitly on return, hence the explicit move.
    return std::move(outcome.translation);
}

TranslatedStatement translateUncached(const QString& oracleText, const Catalog* catalog)
{
    return run(oracleText, catalog).translation;
}

} // namespace hostdb

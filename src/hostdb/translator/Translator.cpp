#include "hostdb/translator/Translator.h"

#include "dac/DatabaseError.h"
#include "dac/StatementTrace.h"
#include "hostdb/translator/Emitter.h"
#include "hostdb/translator/Parser.h"
#include "hostdb/translator/Tokenizer.h"
#include "hostdb/translator/TranslateFailure.h"
#include "hostdb/translator/TranslationCache.h"

#include <algorithm>

namespace hostdb {

namespace {

const QString kErrorCode = QStringLiteral("HOSTDB-TRANSLATE");

bool looksLikeSetRole(const QString& text)
{
    const QStringList words = text.simplified().toUpper().split(u' ');
    return words.size() >= 2 && words[0] == u"SET" && words[1] == u"ROLE";
}

// Where a line:column of the tokenizer (lines end at "\n", columns count UTF-16 units) stands
// in the text.
qsizetype indexOf(const QString& text, oracle::SourcePosition where)
{
    qsizetype lineStart = 0;
    for (int line = 1; line < where.line; ++line) {
        const qsizetype end = text.indexOf(u'\n', lineStart);
        if (end < 0)
            return text.size();
        lineStart = end + 1;
    }
    return std::min(lineStart + where.column - 1, text.size());
}

// What an error keeps of its statement: the text around the failure. A malformed SET ROLE may
// hold its password where no mask can find it, so none of it is kept.
QString statementExcerpt(const QString& text, oracle::SourcePosition where)
{
    if (looksLikeSetRole(text))
        return QStringLiteral("SET ROLE ***");
    return dac::maskedExcerpt(text, indexOf(text, where));
}

struct Outcome {
    dac::Translation translation;
    bool holdsSecret = false;
};

Outcome run(const QString& text, const Catalog* catalog)
{
    using namespace oracle;
    std::vector<Token> tokens;
    try {
        tokens = Tokenizer(text).run();
    } catch (const TranslateFailure& failure) {
        // A tokenizer message may quote a character of the password.
        if (looksLikeSetRole(text)) {
            throw dac::DatabaseError(kErrorCode,
                                     QStringLiteral("SET ROLE statement with text Oracle cannot read at ")
                                         + failure.where().toString(),
                                     statementExcerpt(text, failure.where()));
        }
        throw dac::DatabaseError(kErrorCode, failure.fullText(), statementExcerpt(text, failure.where()));
    }
    try {
        const Statement statement = Parser(std::move(tokens)).parseStatement();
        Outcome outcome;
        outcome.holdsSecret = std::holds_alternative<SetRoleStatement>(statement);
        outcome.translation = Emitter(catalog).emit(statement);
        return outcome;
    } catch (const TranslateFailure& failure) {
        throw dac::DatabaseError(kErrorCode, failure.fullText(), statementExcerpt(text, failure.where()));
    }
}

} // namespace

dac::Translation translate(const QString& oracleText, const Catalog* catalog)
{
    static oracle::TranslationCache cache;
    const quint64 catalogKey = catalog ? catalog->cacheKey() : 0;
    if (std::optional<dac::Translation> cached = cache.find(catalogKey, oracleText))
        return *std::move(cached);
    Outcome outcome = run(oracleText, catalog);
    if (!outcome.holdsSecret)
        cache.insert(catalogKey, oracleText, outcome.translation);
    return std::move(outcome.translation);
}

dac::Translation translateUncached(const QString& oracleText, const Catalog* catalog)
{
    return run(oracleText, catalog).translation;
}

} // namespace hostdb

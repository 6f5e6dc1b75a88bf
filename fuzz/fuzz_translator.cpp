// Statement text in: the Oracle-dialect translator must translate it or refuse it with
// HOSTDB-TRANSLATE, and what the error shows of the statement stays bounded and escaped.
#include "dac/DatabaseError.h"
#include "dac/StatementTrace.h"
#include "hostdb/host/HostDriverHooks.h"
#include "hostdb/translator/Translator.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool holdsRawControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control && c != u'\n')
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        hostdb::translateUncached(text);
    } catch (const hostdb::TranslationError& refusal) {
        // As the host's driver hooks hand it to the data-access layer.
        const dac::DatabaseError error = hostdb::toDatabaseError(refusal, text);
        if (error.driverCode() != QStringLiteral("HOSTDB-TRANSLATE"))
            std::abort();
        // The statement line is an excerpt: at most kExcerptLength characters, each escaped to
        // at most six ("\u061C"), and "..." on either side. The message is our own text plus
        // bounded quotes.
        if (error.statementFirstLine().size() > 6 * dac::kExcerptLength + 6 || error.driverMessage().size() > 1200)
            std::abort();
        if (holdsRawControlCharacter(error.text()))
            std::abort();
    }
    return 0;
}

#pragma once

#include "hostdb/translator/Translator.h"

#include <QHash>
#include <QMutex>
#include <QString>

#include <optional>

namespace hostdb::oracle {

// Translations by statement text and catalog, shared by every connection of the process.
// Bounded: when full it starts over, as a program runs a few dozen distinct statements.
class TranslationCache {
public:
    explicit TranslationCache(qsizetype capacity = 512);

    std::optional<TranslatedStatement> find(quint64 catalogKey, const QString& text) const;
    void insert(quint64 catalogKey, const QString& text, const TranslatedStatement& translation);
    qsizetype size() const;

private:
    using Key = std::pair<quint64, QString>;

    mutable QMutex mutex_;
    QHash<Key, TranslatedStatement> entries_;
    qsizetype capacity_;
};

} // namespace hostdb::oracle

/*
 * Keeps finished translations in a hash keyed by catalog key and exact statement text. Each method
 * holds the mutex for its whole run.
 */
#include "hostdb/translator/TranslationCache.h"

#include <QMutexLocker>

namespace hostdb::oracle {

TranslationCache::TranslationCache(qsizetype capacity) : capacity_(capacity)
{}

std::optional<TranslatedStatement> TranslationCache::find(quint64 catalogKey, const QString& text) const
{
    const QMutexLocker lock(&mutex_);
    const auto it = entries_.constFind(Key{catalogKey, text});
    if (it == entries_.constEnd())
        return std::nullopt;
    // Copied while the lock is held, so a later clear() cannot touch what the caller got.
    return *it;
}

void TranslationCache::insert(quint64 catalogKey, const QString& text, const TranslatedStatement& translation)
{
    const QMutexLocker lock(&mutex_);
    // Checked before the key is looked at, so replacing an existing entry at capacity also empties
    // the cache.
    if (entries_.size() >= capacity_)
        entries_.clear();
    entries_.insert(Key{catalogKey, text}, translation);
}

qsizetype TranslationCache::size() const
{
    const QMutexLocker lock(&mutex_);
    return entries_.size();
}

} // namespace hostdb::oracle

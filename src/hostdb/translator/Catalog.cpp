/*
 * Gives each Catalog, copies included, its own cache key from an atomic counter.
 */
#include "hostdb/translator/Catalog.h"

#include <atomic>

namespace hostdb {

namespace {

std::atomic<quint64> nextCatalogKey{1};

} // namespace

Catalog::Catalog() : cacheKey_(nextCatalogKey++)
{}

Catalog::Catalog(const Catalog&) : cacheKey_(nextCatalogKey++)
{}

} // namespace hostdb

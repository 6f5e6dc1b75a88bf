/*
 * Builds the text of a lot's pre-slaughter non-conformities. The function walks the lot's permits,
 * reads each permit's animals, and hands every disqualified animal or permit to a counter that
 * filters by reason and destination and sums per reason. The counter turns its sums into text once
 * all permits are done. Rows are copied into vectors first, because the same kept statements serve
 * again for the next permit and reason.
 */
#include "hostdb/host/PkgDia.h"

#include "hostdb/host/HostSession.h"
#include "hostdb/host/LotPermits.h"
#include "hostdb/host/NextDestination.h"

#include <QStringList>

#include <map>
#include <tuple>
#include <vector>

namespace hostdb {

namespace {

struct Reason {
    double code = 0;
    QString description;
    bool visibleInCorral = false;
};

struct DisqualifiedAnimal {
    qint64 id;
    QString reason;
};

// Sums quantities per reason for one call. The lot and destination are fixed at construction, and
// reasons are looked up once each.
class NonConformityCount {
public:
    NonConformityCount(HostSession& session, std::optional<QVariant> destination, QVariant lot)
        : session_(session)
        , destination_(std::move(destination))
        , lot_(std::move(lot))
    {}

    void add(const QString& reasonCode, qint64 quantity, const QVariant& permit, const QVariant& animal)
    {
        // A disqualified permit whose bands are all empty has quantity 0 and must not produce a "0
        // - ..." item.
        if (quantity <= 0)
            return;
        const std::optional<Reason> reason = find(reasonCode);
        if (!reason || !reason->visibleInCorral)
            return;
        if (destination_) {
            const QVariant next = nextDestination(session_, permit, animal, lot_);
            // Still headed for the asked destination, so nothing is taken away from it. An unknown
            // next destination does not match and is counted.
            if (!next.isNull() && next.toDouble() == destination_->toDouble())
                return;
        }
        // The code comes first in the key to give the output order; the SIGLA keeps two reasons
        // with the same code apart.
        auto& entry = counts_[{reason->code, reasonCode}];
        entry.first = reason->description.isEmpty() ? reasonCode : reason->description;
        entry.second += quantity;
    }

    QString text() const
    {
        QStringList items;
        // Two animals under a reason with code 5 and a permit of 20 under code 9 give "2 - " and
        // "20 - " items, in that order.
        for (const auto& [key, entry] : counts_)
            items << QStringLiteral("%1 - %2").arg(entry.second).arg(entry.first);
        return items.join(QStringLiteral("; "));
    }

private:
    std::optional<Reason> find(const QString& code)
    {
        const auto cached = reasons_.find(code);
        if (cached != reasons_.end())
            return cached->second;
        SqliteStatement query = session_.statement(R"(
            SELECT CODIGO, DESCRICAO, VISIB_CURRAL FROM "DUVRA_PEC.MOTIVO_DESCLASSIFICACAO" WHERE SIGLA = ?1)");
        query.bind(1, code);
        std::optional<Reason> reason;
        if (query.step())
            reason = Reason{query.real(0), query.text(1).trimmed(), query.int64(2) == 1};
        // Misses are kept too, so an unknown SIGLA is queried only once per call.
        reasons_.emplace(code, reason);
        return reason;
    }

    HostSession& session_;
    std::optional<QVariant> destination_;
    QVariant lot_;
    std::map<QString, std::optional<Reason>> reasons_;
    std::map<std::tuple<double, QString>, std::pair<QString, qint64>> counts_;
};

// Returns whether the permit has identified animals at all, and the disqualified ones among them.
// The flag is separate because an empty list alone cannot tell "none disqualified" from "none
// identified".
std::pair<bool, std::vector<DisqualifiedAnimal>> animalsOf(HostSession& session, qint64 permit)
{
    SqliteStatement query = session.statement(R"(
        SELECT ID_DIA, DESCLASSIFICADO, MOTIVO_DESCLASSIFICACAO FROM "DUVRA_PEC.DIA" WHERE ID_GTA = ?1)");
    query.bind(1, static_cast<qlonglong>(permit));
    bool any = false;
    std::vector<DisqualifiedAnimal> disqualified;
    while (query.step()) {
        any = true;
        if (query.int64(1) == 1)
            disqualified.push_back({query.int64(0), query.text(2).trimmed()});
    }
    return {any, std::move(disqualified)};
}

void motivoNcPreAbate(HostSession& session, FunctionCall& call)
{
    const std::optional<QVariant> order = call.number(0, "purchase order");
    const std::optional<QVariant> lot = call.number(1, "lot");
    // A missing animal is treated as 0, which means the whole lot.
    const qint64 animal = static_cast<qint64>(call.number(2, "animal record or 0").value_or(QVariant(0)).toDouble());
    const std::optional<QVariant> destination = call.number(3, "destination");
    if (!lot) {
        call.setNull();
        return;
    }

    NonConformityCount count(session, destination, *lot);
    for (const LotPermit& permit : lotPermits(session, order, *lot)) {
        const auto [hasAnimals, disqualified] = animalsOf(session, permit.id);
        for (const DisqualifiedAnimal& each : disqualified) {
            if (animal == 0 || each.id == animal)
                count.add(each.reason, 1, QVariant(static_cast<qlonglong>(permit.id)),
                          QVariant(static_cast<qlonglong>(each.id)));
        }
        // Once a permit has identified animals, only they count, even if none is disqualified;
        // adding the band total as well would count the same heads twice.
        if (!hasAnimals && animal == 0 && permit.disqualified)
            count.add(permit.reason, permit.bandTotal, QVariant(static_cast<qlonglong>(permit.id)), QVariant());
    }
    call.setText(count.text());
}

// The answer depends on the arguments and the tables, so it may be reused within one statement but
// not beyond it.
constexpr HostFunction kFunctions[] = {
    {"DUVRA_PEC__PKG_DIA__MOTIVO_NC_PRE_ABATE", "DUVRA_PEC.PKG_DIA.MOTIVO_NC_PRE_ABATE", 4, true,
     Reuse::WithinStatement, &motivoNcPreAbate},
};

} // namespace

std::span<const HostFunction> pkgDiaFunctions()
{
    return kFunctions;
}

} // namespace hostdb

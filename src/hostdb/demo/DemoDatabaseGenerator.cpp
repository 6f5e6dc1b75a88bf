/*
 * Builds a complete demo database file from a seed and a scale. The logins and the empty database
 * come first, then one transaction takes the master data and the slaughter days, walked by date
 * and, within a date, by line. The calendar says which line works and how many lots it has, and
 * the day generator writes the rows while advancing the shared ids and counts. An exception after
 * the file exists removes it again.
 */
#include "hostdb/demo/DemoDatabaseGenerator.h"

#include "hostdb/demo/DemoCalendar.h"
#include "hostdb/demo/DemoDayGenerator.h"
#include "hostdb/demo/DemoMasterData.h"
#include "hostdb/demo/DemoNames.h"
#include "hostdb/demo/DemoWriters.h"
#include "hostdb/host/HostAdminConnection.h"
#include "hostdb/host/HostDatabase.h"

#include "dac/DatabaseError.h"

#include <QFile>
#include <QRandomGenerator>

#include <stdexcept>

namespace hostdb::demo {

namespace {

// Distinct from the calendar's tags 11 and 12, so the same seed, line and day are not derived
// twice for different purposes.
enum StreamTag : std::uint64_t { kLoginStream = 21, kDayStream = 22 };

const QString kAuditor = QStringLiteral("AUDITOR");

// Draws 32 characters from the system generator, not from the seed, so it differs between runs.
// The alphabet leaves out I, O, l, 0 and 1, which are easily confused.
QString unknownPassword()
{
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString password;
    for (int i = 0; i < 32; ++i)
        password +=
            alphabet[static_cast<qsizetype>(QRandomGenerator::system()->bounded(static_cast<int>(alphabet.size())))];
    return password;
}

void writeMasterData(const DemoMasterData& master, DemoWriters& w, const DemoOptions& options)
{
    for (const DemoCompany& c : master.companies) {
        QVariant logo;
        if (c.hasLogo) {
            // Empty bytes count as a failed drawing and abort the whole creation; a company
            // without a logo gets a null instead.
            const QByteArray bytes = options.logo(c.code);
            if (bytes.isEmpty())
                throw dac::DatabaseError(QStringLiteral("HOSTDB-DEMO"),
                                         QStringLiteral("the logo of company %1 could not be drawn").arg(c.code));
            logo = bytes;
        }
        w.empresa.insert({c.code, c.name, c.sif, c.city, c.state, logo});
        if (c.hasParameters)
            w.parametros.insert({c.code, c.emissionDate ? QVariant(*c.emissionDate) : QVariant()});
    }
    for (const DemoLine& l : master.lines)
        w.linhaProducao.insert(
            {l.id, l.company, l.description, l.active ? 1 : 0, l.processType, l.sif, l.localProducao});
    for (const auto& raisers : master.raisersByCompany)
        for (const DemoRaiser& r : raisers)
            w.entidade.insert({r.entityId, r.name});
    for (const auto& [id, name] : master.agents)
        w.entidade.insert({id, name});
    const auto& cities = DemoNames::cities();
    // A city's id is its position plus one, so reordering DemoNames::cities() renumbers the rows.
    for (std::size_t i = 0; i < cities.size(); ++i)
        w.cidade.insert({static_cast<int>(i) + 1, cities[i].name, cities[i].state});
    for (const DemoCep& cep : master.ceps)
        w.cep.insert({cep.cep, cep.cityId});
    for (const DemoSpecies& s : master.species)
        w.especieGado.insert({s.id, s.description, QString(QLatin1Char(s.sex))});
    for (const DemoFarm& f : master.farms)
        w.propriedadeRural.insert({f.id, f.name, f.cep});
    for (const DemoDestination& d : master.destinations)
        w.destinoAbate.insert(
            {d.id, d.code, d.description, d.priority ? QVariant(*d.priority) : QVariant(), d.classification});
    for (const DemoReason& r : master.reasons)
        w.motivoDesclassificacao.insert({r.code, r.number, r.description, r.visibleInCorral ? 1 : 0});
    for (const DemoSanitaryReason& r : master.sanitaryReasons)
        w.motivoAbateSanitario.insert({r.id, r.description});
}

} // namespace

DemoDatabaseGenerator::DemoDatabaseGenerator(DemoOptions options) : options_(std::move(options))
{
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(options_.scale >= DemoOptions::kMinScale && options_.scale <= DemoOptions::kMaxScale))
        throw std::invalid_argument("the demo scale must lie between 0.001 and 100");
    if (!options_.logo)
        throw std::invalid_argument("the demo generator needs a logo maker");
}

QString DemoDatabaseGenerator::userName() const
{
    // Derived afresh at each call, so the name asked for beforehand equals the one create() uses.
    DemoRandom random = DemoRandom::derived(options_.seed, {kLoginStream});
    return DemoNames::loginName(random);
}

DemoSummary DemoDatabaseGenerator::create(const QString& path, const QString& password,
                                          const QString& rolePassword) const
{
    const DemoMasterData master(options_.seed);
    DemoSummary summary;
    summary.userName = userName();

    HostAccount demoUser;
    demoUser.user = summary.userName;
    demoUser.password = password;
    demoUser.allCompanies = false;
    for (const DemoCompany& c : master.companies)
        if (c.grantedToDemoUser)
            demoUser.companies.append(c.code);
    HostAccount auditor;
    auditor.user = kAuditor;
    auditor.password = unknownPassword();
    auditor.allCompanies = true;
    HostDatabaseOptions databaseOptions;
    databaseOptions.passwordIterations = options_.passwordIterations;
    // Stays outside the try block: an existing path is refused here, and the catch below would
    // delete the very file that was refused.
    createHostDatabase(path, {demoUser, auditor}, rolePassword, databaseOptions);

    try {
        // Lives inside the try block so that, on an exception, the writers and then the connection
        // are destroyed before the catch removes the file.
        HostAdminConnection admin(path);
        admin.begin();
        DemoWriters writers(admin);
        writeMasterData(master, writers, options_);

        const DemoCalendar calendar(options_.seed, options_.scale);
        DemoIds ids;
        DemoDayGenerator days(master, writers, ids, summary.counts);
        // Date outside, line inside: the ids are handed out in this order, so swapping the loops
        // would renumber the rows of the same seed.
        for (QDate date = calendar.firstDay(); date <= DemoCalendar::lastDay(); date = date.addDays(1)) {
            for (const DemoLine& line : master.lines) {
                if (!calendar.isSlaughterDay(line, date))
                    continue;
                const int lots = calendar.lotCount(line, date);
                // Each line and day has its own generator, so the number of draws made for one day
                // does not shift the draws of the next.
                DemoRandom random = DemoRandom::derived(
                    options_.seed,
                    {kDayStream, static_cast<std::uint64_t>(line.id), static_cast<std::uint64_t>(date.toJulianDay())});
                days.generate(line, date, lots, random);
                // Reached only for days that passed isSlaughterDay(), so the busy fields keep
                // their defaults if the busiest line has no volume.
                if (DemoCalendar::isBusyDay(line, date)) {
                    summary.busyLineId = line.id;
                    summary.busyDay = date;
                    summary.busyDayLots = lots;
                }
            }
        }
        admin.commit();

        summary.companies = static_cast<int>(master.companies.size());
        summary.lines = static_cast<int>(master.lines.size());
        for (const DemoLine& line : master.lines)
            summary.slaughterLines += line.volume > 0 ? 1 : 0;
        summary.firstDay = calendar.firstDay();
        summary.lastDay = DemoCalendar::lastDay();
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    return summary;
}

} // namespace hostdb::demo

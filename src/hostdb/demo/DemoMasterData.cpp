/*
 * Builds the part of the demo database that stays the same from day to day: tables written out by
 * hand, then postal codes, raisers, farms and agents drawn at random from a seed. The constructor
 * fills them in an order that matters, since raisers are made for each company and their farms
 * take postal codes from the list built just before. Rows refer to one another by id or by vector
 * position, so the order of the entries is part of the data. Lookups that search a table throw
 * std::out_of_range when nothing matches instead of returning a default.
 */
#include "hostdb/demo/DemoMasterData.h"

#include "hostdb/demo/DemoNames.h"

#include <stdexcept>

namespace hostdb::demo {

namespace {

// Each tag selects a separate random sequence, so an extra draw while making places does not shift
// the draws that make raisers. Changing a value changes the data a given seed produces.
enum StreamTag : std::uint64_t { kPlacesStream = 1, kRaisersStream = 2 };

// Entity ids are handed out in one run: with 4 companies the raisers take 1 to 180 and the agents
// 181 to 188. Changing either count moves the ids and random draws that follow.
constexpr int kRaisersPerCompany = 45;
constexpr int kAgents = 8;
// Farms whose postal code has no row, and farms whose postal code names a city without a row.
constexpr int kFarmsWithoutCepRow = 2;
constexpr int kFarmsWithoutCityRow = 2;
// Must stay outside the real city ids, which run from 1 to the number of cities, now 40.
constexpr int kMissingCityId = 9999;

// Returns eight digits, five for the city and three for the variant: index 1 gives 11000 + 2111 =
// 13111, so "13111000", or "13111970" when rural. The last city, index 39, gives 93329, clear of
// the codes starting with 9998 and 9999 used for farms without a place. Index 42 is the highest
// that still fits five digits (99662).
QString cityCep(int cityIndex, bool rural)
{
    // Distinct five-digit prefixes, one per city.
    const int prefix = 11000 + cityIndex * 2111;
    return QStringLiteral("%1%2").arg(prefix).arg(rural ? QStringLiteral("970") : QStringLiteral("000"));
}

} // namespace

DemoMasterData::DemoMasterData(std::uint64_t seed)
{
    // makeRaisers reads both companies and ceps, so it has to come last; before makePlaces it
    // would find no postal code to give a farm.
    makeFixedTables();
    makePlaces(seed);
    makeRaisers(seed);
}

void DemoMasterData::makeFixedTables()
{
    const auto company = [](int code, const QString& sif, const QString& city, const QString& state, bool logo,
                            bool parameters, std::optional<int> emission, bool granted) {
        DemoCompany c;
        c.code = code;
        c.name = DemoNames::plantName(code - 1);
        c.sif = sif;
        c.city = city;
        c.state = state;
        c.hasLogo = logo;
        c.hasParameters = parameters;
        c.emissionDate = emission;
        c.grantedToDemoUser = granted;
        return c;
    };
    // The emission setting occurs as 1, 0 and null, and company 4 lacks the logo, the parameters
    // and the grant. A company's position in this list is also its index in raisersByCompany.
    companies = {
        company(1, QStringLiteral("1940"), QStringLiteral("Barretos"), QStringLiteral("SP"), true, true, 1, true),
        company(2, QStringLiteral("3371"), QStringLiteral("Três Lagoas"), QStringLiteral("MS"), true, true, 0, true),
        company(3, QStringLiteral("4507"), QStringLiteral("Rondonópolis"), QStringLiteral("MT"), true, true,
                std::nullopt, true),
        company(4, QStringLiteral("2583"), QStringLiteral("Araguaína"), QStringLiteral("TO"), false, false,
                std::nullopt, false),
    };

    const auto line = [](int id, int companyCode, const QString& description, bool active, const char* process,
                         const QString& sif, const QString& local, double volume, bool saturdays) {
        DemoLine l;
        l.id = id;
        l.company = companyCode;
        l.description = description;
        l.active = active;
        l.processType = QLatin1String(process);
        l.sif = sif;
        l.localProducao = local;
        l.volume = volume;
        l.saturdays = saturdays;
        return l;
    };
    // Every way the report writes a line's inspection location: the line's own SIF and place,
    // the company's SIF with the line's place, the company's SIF and city.
    lines = {
        line(1, 1, QStringLiteral("Abate Bovinos - Linha 1"), true, "M", {}, {}, 1.0, true),
        line(2, 1, QStringLiteral("Abate Bovinos - Linha 2"), true, "M", QStringLiteral("2020"),
             QStringLiteral("Unidade Lins"), 0.6, false),
        line(3, 1, QStringLiteral("Desossa"), true, "D", {}, {}, 0, false),
        line(4, 1, QStringLiteral("Abate Bovinos - Linha 3 (desativada)"), false, "M", {}, {}, 0, false),
        line(5, 2, QStringLiteral("Abate Bovinos"), true, "M", QStringLiteral("3371"), {}, 0.7, false),
        line(6, 2, QStringLiteral("Abate Suínos"), true, "S", {}, {}, 0, false),
        line(7, 3, QStringLiteral("Abate Bovinos"), true, "M", {}, QStringLiteral("Planta Rondonópolis"), 0.5, false),
        line(8, 4, QStringLiteral("Abate Bovinos"), true, "M", {}, {}, 0.4, false),
    };

    // The weights add up to 100, so each can be read as a percentage. Destination 7 is the one
    // without a priority and destination 5 the one without a classification; the two lookups for
    // those cases throw if such an entry is removed.
    const auto destination = [](int id, const char* code, const QString& description, std::optional<int> priority,
                                const char* classification, int weight) {
        DemoDestination d;
        d.id = id;
        d.code = QLatin1String(code);
        d.description = description;
        d.priority = priority;
        d.classification = QLatin1String(classification);
        d.weight = weight;
        return d;
    };
    destinations = {
        destination(1, "UE", QStringLiteral("União Europeia"), 1, "UE", 22),
        destination(2, "CHN", QStringLiteral("China"), 2, "CHINA", 20),
        destination(3, "LTA", QStringLiteral("Lista Trace"), 3, "LISTA TRACE", 14),
        destination(4, "EUA", QStringLiteral("Estados Unidos"), 4, "EUA", 8),
        destination(5, "HIL", QStringLiteral("Cota Hilton"), 5, "", 4),
        destination(6, "CHL", QStringLiteral("Chile"), 6, "CHILE", 6),
        destination(7, "MI", QStringLiteral("Mercado Interno"), std::nullopt, "MERCADO INTERNO", 26),
    };

    const auto reason = [](const char* code, int number, const QString& description, bool visible) {
        return DemoReason{QLatin1String(code), number, description, visible};
    };
    reasons = {
        reason("SB", 1, QStringLiteral("Animal sem brinco de identificação"), false),
        reason("BI", 2, QStringLiteral("Brinco ilegível ou danificado"), true),
        reason("DIV", 3, QStringLiteral("Divergência entre GTA e DIA"), true),
        reason("VAC", 4, QStringLiteral("Vacinação contra aftosa não comprovada"), true),
        reason("CAR", 5, QStringLiteral("Carência de medicamento não cumprida"), true),
        reason("PRH", 6, QStringLiteral("Propriedade fora da lista de habilitação"), false),
        reason("LES", 7, QStringLiteral("Lesão ou contusão grave"), true),
    };
    sanitaryReasons = {
        {21, QStringLiteral("Fratura de membro")},
        {22, QStringLiteral("Animal caído")},
        {23, QStringLiteral("Contusão generalizada")},
        {24, QStringLiteral("Suspeita de doença infecciosa")},
    };
    // speciesOfSex picks from this list by position, so a new species belongs at the end and the
    // existing order must hold.
    species = {
        {1, QStringLiteral("Boi"), 'M'},     {2, QStringLiteral("Vaca"), 'F'},  {3, QStringLiteral("Novilha"), 'F'},
        {4, QStringLiteral("Garrote"), 'M'}, {5, QStringLiteral("Touro"), 'M'},
    };
}

// City ids are the position in DemoNames::cities() plus one. Each city gets one ordinary code and,
// half the time, a rural one as well.
void DemoMasterData::makePlaces(std::uint64_t seed)
{
    DemoRandom random = DemoRandom::derived(seed, {kPlacesStream});
    const auto& cities = DemoNames::cities();
    for (int i = 0; i < static_cast<int>(cities.size()); ++i) {
        ceps.push_back({cityCep(i, false), i + 1});
        if (random.chance(0.5))
            ceps.push_back({cityCep(i, true), i + 1});
    }
    // These rows must be the last ones added, because makeRaisers takes them from the end of ceps.
    // The number is padded to four digits, giving "99980100" and "99980107".
    for (int i = 0; i < kFarmsWithoutCityRow; ++i)
        ceps.push_back({QStringLiteral("9998%1").arg(i * 7 + 100, 4, 10, QLatin1Char('0')), kMissingCityId});
}

void DemoMasterData::makeRaisers(std::uint64_t seed)
{
    DemoRandom random = DemoRandom::derived(seed, {kRaisersStream});
    const auto& cities = DemoNames::cities();
    // Never empty for a real city, since makePlaces gives each at least its ordinary code; the
    // random pick in addFarm relies on that.
    const auto cepsOfCity = [&](int cityId) {
        std::vector<QString> found;
        for (const DemoCep& cep : ceps)
            if (cep.cityId == cityId)
                found.push_back(cep.cep);
        return found;
    };
    // Returns the farm's index, not a reference, because farms keeps growing and may reallocate.
    // The id is one higher than the index: the first farm has id 1 and index 0.
    const auto addFarm = [&](int cityIndex) {
        DemoFarm farm;
        farm.id = static_cast<int>(farms.size()) + 1;
        farm.name = DemoNames::farmName(random);
        farm.cep = random.pick(cepsOfCity(cityIndex + 1));
        farm.state = cities[static_cast<std::size_t>(cityIndex)].state;
        farms.push_back(farm);
        return static_cast<int>(farms.size()) - 1;
    };

    int entityId = 0;
    for (std::size_t c = 0; c < companies.size(); ++c) {
        std::vector<DemoRaiser> raisers;
        for (int r = 0; r < kRaisersPerCompany; ++r) {
            DemoRaiser raiser;
            raiser.entityId = ++entityId;
            raiser.name = random.chance(0.15) ? DemoNames::firmName(random) : DemoNames::personName(random);
            const int home = random.between(0, static_cast<int>(cities.size()) - 1);
            raiser.farms.push_back(addFarm(home));
            // About three raisers in ten get a second farm, usually in the home city. The other
            // draw covers all cities, so it can land on the home city too.
            if (random.chance(0.3))
                raiser.farms.push_back(
                    addFarm(random.chance(0.7) ? home : random.between(0, static_cast<int>(cities.size()) - 1)));
            raisers.push_back(raiser);
        }
        raisersByCompany.push_back(std::move(raisers));
    }
    for (int a = 0; a < kAgents; ++a)
        agents.emplace_back(++entityId, DemoNames::personName(random));
    lastEntityId_ = entityId;

    // A few farms lose their place: no postal-code row, or a postal code whose city is gone.
    std::vector<int> candidates(farms.size());
    for (std::size_t i = 0; i < farms.size(); ++i)
        candidates[i] = static_cast<int>(i);
    // Shuffling indices and taking the first few gives distinct farms, so no farm is changed
    // twice. It leaves the order of farms alone, which the raisers' indices depend on.
    random.shuffle(candidates);
    for (int i = 0; i < kFarmsWithoutCepRow + kFarmsWithoutCityRow; ++i) {
        DemoFarm& farm = farms[static_cast<std::size_t>(candidates[static_cast<std::size_t>(i)])];
        // For i = 0 and 1 the codes are "99990200" and "99990213", which ceps does not contain.
        // For i = 2 and 3 they are the last and second-last entries of ceps, which name the
        // missing city. Either way the farm keeps its state.
        if (i < kFarmsWithoutCepRow)
            farm.cep = QStringLiteral("9999%1").arg(i * 13 + 200, 4, 10, QLatin1Char('0'));
        else
            farm.cep = ceps[ceps.size() - static_cast<std::size_t>(i - kFarmsWithoutCepRow) - 1].cep;
        // Stores the index into farms, as DemoRaiser::farms does, not the farm id.
        farmsWithoutPlace.push_back(candidates[static_cast<std::size_t>(i)]);
    }
}

const DemoDestination& DemoMasterData::destination(int id) const
{
    for (const DemoDestination& d : destinations)
        if (d.id == id)
            return d;
    throw std::out_of_range("no demo destination with that id");
}

// Tests whether a priority is present, so a priority of 0 would count as having one.
const DemoDestination& DemoMasterData::destinationWithoutPriority() const
{
    for (const DemoDestination& d : destinations)
        if (!d.priority)
            return d;
    throw std::out_of_range("no demo destination without priority");
}

const DemoDestination& DemoMasterData::destinationWithoutClassification() const
{
    for (const DemoDestination& d : destinations)
        if (d.classification.isEmpty())
            return d;
    throw std::out_of_range("no demo destination without classification");
}

// Males come out as 75% species 1, 17.5% species 4 (0.25 × 0.7) and 7.5% species 5; females as 70%
// species 2 and 30% species 3. A sex other than 'M' is treated as female.
const DemoSpecies& DemoMasterData::speciesOfSex(DemoRandom& random, char sex) const
{
    // Steers and cows are most of the cattle; bulls and heifers are fewer.
    if (sex == 'M')
        return species[random.chance(0.75) ? 0 : (random.chance(0.7) ? 3 : 4)];
    return species[random.chance(0.7) ? 1 : 2];
}

// Turns a company code into the index used by raisersByCompany, which is not the code itself: code
// 1 is at position 0.
int DemoMasterData::companyPosition(int code) const
{
    for (std::size_t i = 0; i < companies.size(); ++i)
        if (companies[i].code == code)
            return static_cast<int>(i);
    throw std::out_of_range("no demo company with that code");
}

} // namespace hostdb::demo

/*
 * Invents one slaughter day of one line and writes its rows from the top down: lots with their
 * purchase orders, trucks, items with corral links, permits, and animal records with their
 * anomalies. A plan made first spreads the special cases over the lots, so every day contains
 * them, and chance fills in the rest. generate() sets the day's line, raisers, date and corral
 * counter, which the later steps read. A LotState carries what a lot's trucks share, above all the
 * running permit numbers. All draws come from one generator in sequence, so adding or moving a
 * draw changes everything after it.
 */
#include "hostdb/demo/DemoDayGenerator.h"

#include "hostdb/demo/DemoNames.h"

#include <QTime>

#include <algorithm>

namespace hostdb::demo {

namespace {

// Year first and zero-padded, so the stored texts sort in time order.
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
constexpr int kAgeBands = 5;
// Most cattle are slaughtered at two to three years of age.
constexpr int kAgeBandWeights[kAgeBands] = {4, 18, 42, 26, 10};

// Lets the rows hold both ways of saying "none", a null and a plain 0; callers draw the choice
// once per row.
QVariant nullable(int value, bool nullWhenZero)
{
    if (value == 0 && nullWhenZero)
        return {};
    return value;
}

// Walks the weights, which add up to 100, until the roll is used up. A roll of 25 leaves 21, then
// 3, then falls below zero at band 2. The final return is reached only if the weights add up to
// less than the roll.
int ageBand(DemoRandom& random)
{
    int roll = random.between(1, 100);
    for (int band = 0; band < kAgeBands; ++band) {
        roll -= kAgeBandWeights[band];
        if (roll <= 0)
            return band;
    }
    return kAgeBands - 1;
}

} // namespace

bool DemoDayGenerator::LotPlan::has(LotCase c) const
{
    return std::find(cases.begin(), cases.end(), c) != cases.end();
}

DemoDayGenerator::DemoDayGenerator(const DemoMasterData& master, DemoWriters& writers, DemoIds& ids, DemoCounts& counts)
    : master_(master)
    , writers_(writers)
    , ids_(ids)
    , counts_(counts)
{}

void DemoDayGenerator::generate(const DemoLine& line, const QDate& date, int lotCount, DemoRandom& random)
{
    // These members must be set before the first generateLot(). The two pointers refer to the
    // caller's line and to the master data and are replaced at the next call.
    line_ = &line;
    raisers_ = &master_.raisersByCompany[static_cast<std::size_t>(master_.companyPosition(line.company))];
    date_ = date;
    dateText_ = date.startOfDay().toString(kDateTimeFormat);
    // Counts on through all lots of the day, so no two lots of a line's day share a corral name.
    nextCorral_ = random.between(1, 20);
    ++counts_.days;

    const std::vector<LotPlan> plans = planLots(lotCount, random);
    for (std::size_t i = 0; i < plans.size(); ++i)
        generateLot(plans[i], static_cast<int>(i) + 1, random);
}

std::vector<DemoDayGenerator::LotPlan> DemoDayGenerator::planLots(int lotCount, DemoRandom& random) const
{
    // At least one plan, even for a count of zero; otherwise the modulo below would divide by
    // zero.
    std::vector<LotPlan> plans(static_cast<std::size_t>(std::max(lotCount, 1)));
    // Each case goes to its own lot while there are lots enough; a short day stacks them.
    std::vector<int> order(plans.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    random.shuffle(order);
    std::size_t slot = 0;
    // Deals the cases out in shuffled lot order, wrapping round when the lots run out. There are
    // 14 cases: with 44 lots, 14 lots get one each; with 3 lots they carry 5, 5 and 4.
    const auto nextLot = [&]() -> LotPlan& { return plans[static_cast<std::size_t>(order[slot++ % order.size()])]; };
    for (TruckCase c : {TruckCase::UnidentifiedPermit, TruckCase::IdentifiedPermit, TruckCase::PartialIdentification,
                        TruckCase::DisqualifiedPermit, TruckCase::NoPlate, TruckCase::FarmWithoutPlace,
                        TruckCase::CancelledLink, TruckCase::CorralLosses})
        nextLot().trucks.push_back(c);
    for (LotCase c :
         {LotCase::SanitarySlaughter, LotCase::DestinationWithoutPriority, LotCase::DestinationWithoutClassification,
          LotCase::AccessorRaiser, LotCase::OrderRaiser, LotCase::SecondSeries})
        nextLot().cases.push_back(c);
    return plans;
}

// Draws by weight: with weights 5, 3 and 2, a roll of 7 leaves 2 after the first and drops below
// zero at the second. Both loops must filter alike, or the total would not match the weights
// walked.
int DemoDayGenerator::pickDestination(DemoRandom& random, DestinationPool pool) const
{
    const bool classifiedOnly = pool == DestinationPool::Classified;
    int total = 0;
    for (const DemoDestination& d : master_.destinations)
        if (!classifiedOnly || !d.classification.isEmpty())
            total += d.weight;
    int roll = random.between(1, total);
    for (const DemoDestination& d : master_.destinations) {
        if (classifiedOnly && d.classification.isEmpty())
            continue;
        roll -= d.weight;
        if (roll <= 0)
            return d.id;
    }
    return master_.destinations.front().id;
}

// Any reason but 'SB' (no ear tag), which comes first in the list: an animal with a record has
// its tag.
const DemoReason& DemoDayGenerator::pickTaggedReason(DemoRandom& random) const
{
    // Index 0 is never drawn, so the list needs at least two entries and its order matters. The
    // result refers to the list's own entry, which lets generatePermit() compare two picks by
    // address.
    return master_.reasons[static_cast<std::size_t>(random.between(1, static_cast<int>(master_.reasons.size()) - 1))];
}

// Writes the order, the lot, the slaughter record and any sanitary slaughters before the trucks,
// so the ids that later rows refer to are already in use. Planned cases override the values drawn
// by chance.
void DemoDayGenerator::generateLot(const LotPlan& plan, int sequence, DemoRandom& random)
{
    const DemoRaiser& raiser = random.pick(*raisers_);
    QVariant owner = raiser.entityId;
    QVariant agent;
    if (random.chance(0.7))
        agent = random.pick(master_.agents).first;
    QVariant lotRaiser = raiser.entityId;
    if (random.chance(0.08))
        lotRaiser = QVariant();
    // Leaves the agent as the only party named: neither the order nor the lot has a raiser.
    if (plan.has(LotCase::AccessorRaiser)) {
        lotRaiser = QVariant();
        owner = QVariant();
        agent = random.pick(master_.agents).first;
    }
    // Here the order keeps its owner, so the raiser can be found there although the lot names
    // none.
    if (plan.has(LotCase::OrderRaiser))
        lotRaiser = QVariant();

    LotState lot;
    lot.orderId = ++ids_.order;
    lot.lotId = ++ids_.lot;
    // A lot that carries one of the day's cases is bought for a destination the report shows,
    // so the case reaches the report's rows.
    const bool carriesACase = !plan.trucks.empty() || !plan.cases.empty();
    lot.destinationId = pickDestination(random, carriesACase ? DestinationPool::Classified : DestinationPool::All);
    if (plan.has(LotCase::DestinationWithoutPriority))
        lot.destinationId = master_.destinationWithoutPriority().id;
    // Checked last, so it wins if one lot carries both destination cases. They are dealt in
    // succession, so that happens only on a one-lot day.
    if (plan.has(LotCase::DestinationWithoutClassification))
        lot.destinationId = master_.destinationWithoutClassification().id;
    const int orderFarm = raiser.farms.front();

    writers_.ordemCompraGado.insert(
        {lot.orderId, line_->company, line_->id, owner, agent, master_.farms[static_cast<std::size_t>(orderFarm)].id});
    writers_.loteAbate.insert({lot.lotId, lot.orderId, dateText_, sequence, lot.destinationId, lotRaiser});
    ++counts_.lots;

    // The corral staff may send a lot elsewhere, but not the lots that show a destination case.
    QVariant corralDestination;
    const bool keepsDestination =
        plan.has(LotCase::DestinationWithoutPriority) || plan.has(LotCase::DestinationWithoutClassification);
    // A null destination means the corral staff changed nothing. The draw comes first in the
    // condition, so it is made for every lot, whether or not its result may be used.
    if (random.chance(0.12) && !keepsDestination)
        corralDestination = pickDestination(random, DestinationPool::Classified);
    writers_.registroAbate.insert({++ids_.slaughterRecord, lot.lotId, corralDestination});

    if (plan.has(LotCase::SanitarySlaughter) || random.chance(0.05)) {
        const int animals = random.between(1, 3);
        for (int i = 0; i < animals; ++i) {
            writers_.abateSanitario.insert(
                {++ids_.sanitarySlaughter, lot.lotId, random.pick(master_.sanitaryReasons).id});
            ++counts_.sanitarySlaughters;
        }
    }

    // A lot is mostly steers, mostly cows, or mixed.
    const int profile = random.between(1, 100);
    // 55 lots in 100 are nearly all male, 30 nearly all female and 15 evenly mixed.
    lot.maleShare = profile <= 55 ? 0.95 : (profile <= 85 ? 0.05 : 0.5);
    const int corrals = random.chance(0.3) ? 2 : 1;
    for (int i = 0; i < corrals; ++i)
        lot.corrals.push_back(QStringLiteral("C%1").arg(nextCorral_++, 2, 10, QLatin1Char('0')));
    lot.series = random.chance(0.85) ? QStringLiteral("A") : QStringLiteral("E");
    lot.nextNumber = random.between(100000, 899999);
    // The second number is drawn below whether or not this is true, so the flag does not change
    // how many draws follow.
    lot.secondSeries = plan.has(LotCase::SecondSeries) || random.chance(0.05);
    lot.secondSeriesNumber = random.between(100000, 899999);

    std::vector<TruckCase> trucks = plan.trucks;
    const int roll = random.between(1, 100);
    const int trucksWanted = roll <= 10 ? 1 : (roll <= 40 ? 2 : (roll <= 75 ? 3 : 4));
    // Plain trucks only fill up to the wanted number; a lot with more planned cases than the roll
    // asks for keeps all of them.
    while (static_cast<int>(trucks.size()) < trucksWanted)
        trucks.push_back(TruckCase::Plain);
    for (TruckCase truckCase : trucks) {
        int farm = orderFarm;
        if (raiser.farms.size() > 1 && random.chance(0.2))
            farm = raiser.farms.back();
        generateTruck(lot, truckCase, farm, random);
    }
}

// Writes one receiving with its items, corral links and permits. The head count is split over the
// permits first, then each share is split by sex, and the items take the sums, so items and
// permits agree on the number of males and females.
void DemoDayGenerator::generateTruck(LotState& lot, TruckCase truckCase, int raiserFarm, DemoRandom& random)
{
    int farmIndex = raiserFarm;
    if (truckCase == TruckCase::FarmWithoutPlace)
        farmIndex = random.pick(master_.farmsWithoutPlace);
    const DemoFarm& farm = master_.farms[static_cast<std::size_t>(farmIndex)];

    // Trucks arrive from the afternoon before until early on the slaughter day.
    const QDateTime arrival = QDateTime(date_.addDays(-1), QTime(13, 0)).addSecs(random.between(0, 16 * 3600 - 1));
    QVariant plate = DemoNames::truckPlate(random);
    // The plate has already been drawn and is then discarded, so a missing plate does not save
    // those draws.
    if (truckCase == TruckCase::NoPlate || random.chance(0.03))
        plate = QVariant();
    const QString plateState = random.chance(0.8)
        ? farm.state
        : DemoNames::cities()[static_cast<std::size_t>(
                                  random.between(0, static_cast<int>(DemoNames::cities().size()) - 1))]
              .state;

    const int receivingId = ++ids_.receiving;
    writers_.recebimentoGado.insert(
        {receivingId, lot.orderId, farm.id, arrival.toString(kDateTimeFormat), plate, plateState});
    ++counts_.receivings;

    // These cases set the state of the whole permit. Holding them to one permit keeps the rule
    // below that several permits on a truck are identified, which None or Partial would break.
    const bool singlePermit = truckCase == TruckCase::UnidentifiedPermit
        || truckCase == TruckCase::PartialIdentification || truckCase == TruckCase::DisqualifiedPermit;
    int permits = 1;
    if (!singlePermit) {
        const int roll = random.between(1, 100);
        permits = roll <= 50 ? 1 : (roll <= 82 ? 2 : 3);
    }
    const int animals = random.between(12, 34);
    std::vector<int> perPermit(static_cast<std::size_t>(permits), 0);
    int left = animals;
    for (int p = 0; p < permits - 1; ++p) {
        // Holds back 4 head for every permit still to come, and the limit below leaves 4 more.
        // With 12 head and 3 permits each gets exactly 4; with 30 head and 2 permits the first
        // gets 4 to 22 and the last the remainder.
        const int most = left - 4 * (permits - p - 1);
        const int share = random.between(4, std::max(4, most - 4));
        perPermit[static_cast<std::size_t>(p)] = share;
        left -= share;
    }
    perPermit.back() = left;

    int truckMales = 0;
    int truckFemales = 0;
    std::vector<std::pair<int, int>> sexes;
    for (int count : perPermit) {
        int males = 0;
        for (int a = 0; a < count; ++a)
            males += random.chance(lot.maleShare) ? 1 : 0;
        sexes.emplace_back(males, count - males);
        truckMales += males;
        truckFemales += count - males;
    }

    const DemoSpecies& maleSpecies = master_.speciesOfSex(random, 'M');
    const DemoSpecies& femaleSpecies = master_.speciesOfSex(random, 'F');
    for (const auto& [species, quantity] : {std::pair<const DemoSpecies*, int>(&maleSpecies, truckMales),
                                            std::pair<const DemoSpecies*, int>(&femaleSpecies, truckFemales)}) {
        // A truck of one sex gets a single item row rather than a second one with quantity 0.
        if (quantity == 0)
            continue;
        const int itemId = ++ids_.item;
        writers_.itemRecebimentoGado.insert({itemId, receivingId, species->id, quantity});
        generateCorralLinks(lot, itemId, quantity, truckCase, random);
    }
    counts_.animals += animals;

    for (std::size_t p = 0; p < perPermit.size(); ++p) {
        // A receiving with several permits always has its animals identified: its corral
        // quantities cannot be told apart by permit.
        Identification identification = Identification::Full;
        if (permits == 1) {
            const int roll = random.between(1, 100);
            identification =
                roll <= 30 ? Identification::Full : (roll <= 90 ? Identification::None : Identification::Partial);
        }
        // The planned cases come after the roll so that they override it. IdentifiedPermit may
        // meet several permits, which are Full already.
        if (truckCase == TruckCase::UnidentifiedPermit)
            identification = Identification::None;
        if (truckCase == TruckCase::IdentifiedPermit || truckCase == TruckCase::DisqualifiedPermit)
            identification = Identification::Full;
        if (truckCase == TruckCase::PartialIdentification)
            identification = Identification::Partial;
        const bool disqualified = truckCase == TruckCase::DisqualifiedPermit || random.chance(0.015);
        generatePermit(lot, receivingId, arrival, sexes[p].first, sexes[p].second, identification, disqualified,
                       random);
    }
}

// Splits one item over the lot's corrals. The links marked "C", with their losses added, sum to
// the item's quantity; a link marked "E" repeats the full quantity, so summing both kinds would
// count the animals twice.
void DemoDayGenerator::generateCorralLinks(LotState& lot, int itemId, int quantity, TruckCase truckCase,
                                           DemoRandom& random)
{
    if (truckCase == TruckCase::CancelledLink || random.chance(0.02)) {
        // First placed in a corral, then moved: the old link stays, no longer confirmed.
        writers_.loteAbateCurral.insert({++ids_.corralLink, lot.lotId, itemId, lot.corrals.front(), QStringLiteral("E"),
                                         quantity, QVariant(), QVariant(), QVariant()});
    }
    std::vector<int> parts{quantity};
    if (lot.corrals.size() > 1 && quantity > 6 && random.chance(0.4)) {
        // Leaves at least 2 head on either side: 20 head split into anything from 2 and 18 to 18
        // and 2.
        const int first = random.between(2, quantity - 2);
        parts = {first, quantity - first};
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const int part = parts[i];
        int rejected = 0;
        int emergency = 0;
        int dead = 0;
        if (truckCase == TruckCase::CorralLosses || random.chance(0.06)) {
            // Each loss is capped at a third of the part, so the three together cannot exceed it.
            // A part of 10 with 2, 1 and 1 lost confirms 6; a part of 2 allows no losses, even for
            // CorralLosses, which otherwise forces one emergency.
            rejected = std::min(part / 3, random.between(0, 2));
            emergency = std::min(part / 3, random.between(truckCase == TruckCase::CorralLosses ? 1 : 0, 1));
            dead = std::min(part / 3, random.between(0, 1));
        }
        const bool nullWhenZero = random.chance(0.7);
        // A split needs two corrals, so the second part goes to the second one; an unsplit item
        // goes to the first.
        const QString& corral = lot.corrals[std::min(i, lot.corrals.size() - 1)];
        writers_.loteAbateCurral.insert({++ids_.corralLink, lot.lotId, itemId, corral, QStringLiteral("C"),
                                         part - rejected - emergency - dead, nullable(rejected, nullWhenZero),
                                         nullable(emergency, nullWhenZero), nullable(dead, nullWhenZero)});
    }
}

// Writes one permit, its anomalies and the records of its identified animals. The ten age columns
// add up to the permit's males and females even when only some of the animals, or none, get a
// record of their own.
void DemoDayGenerator::generatePermit(LotState& lot, int receivingId, const QDateTime& arrival, int males, int females,
                                      Identification identification, bool disqualified, DemoRandom& random)
{
    const int permitId = ++ids_.permit;
    QString series = lot.series;
    int number = 0;
    // The second series has its own counter, so a permit taken from it leaves no gap in the lot's
    // main numbers.
    if (lot.secondSeries && random.chance(0.4)) {
        series = QStringLiteral("B");
        number = lot.secondSeriesNumber++;
    } else {
        number = lot.nextNumber;
        // Mostly consecutive numbers, so a lot's list folds into ranges; now and then a gap.
        lot.nextNumber += random.chance(0.8) ? 1 : random.between(2, 9);
    }

    int bands[2][kAgeBands] = {};
    std::vector<char> animals;
    for (int i = 0; i < males; ++i) {
        ++bands[0][ageBand(random)];
        animals.push_back('M');
    }
    for (int i = 0; i < females; ++i) {
        ++bands[1][ageBand(random)];
        animals.push_back('F');
    }
    // Mixes the sexes before the list is cut for partial identification; unshuffled, the animals
    // left without a record would come from the females at the end.
    random.shuffle(animals);
    const bool nullWhenZero = random.chance(0.7);

    QVariant reasonCode;
    const DemoReason* permitReason = nullptr;
    if (disqualified) {
        permitReason = &pickTaggedReason(random);
        reasonCode = permitReason->code;
        ++counts_.disqualifiedPermits;
    }
    writers_.gta.insert({permitId, receivingId, lot.lotId, number, series, disqualified ? 1 : 0, reasonCode,
                         nullable(bands[0][0], nullWhenZero), nullable(bands[0][1], nullWhenZero),
                         nullable(bands[0][2], nullWhenZero), nullable(bands[0][3], nullWhenZero),
                         nullable(bands[0][4], nullWhenZero), nullable(bands[1][0], nullWhenZero),
                         nullable(bands[1][1], nullWhenZero), nullable(bands[1][2], nullWhenZero),
                         nullable(bands[1][3], nullWhenZero), nullable(bands[1][4], nullWhenZero)});
    ++counts_.permits;

    const int domesticMarket = master_.destinationWithoutPriority().id;
    const auto occurred = [&](int hours) { return arrival.addSecs(hours * 3600).toString(kDateTimeFormat); };
    if (disqualified) {
        const QVariant movedTo = random.chance(0.6) ? QVariant(domesticMarket) : QVariant();
        writers_.historicoAnomaliaGta.insert(
            {++ids_.permitHistory, permitId, permitReason->code, movedTo, occurred(1)});
        if (random.chance(0.5)) {
            const DemoReason& second = pickTaggedReason(random);
            // Compares addresses, not codes: the same entry drawn twice adds no second row.
            if (&second != permitReason)
                writers_.historicoAnomaliaGta.insert(
                    {++ids_.permitHistory, permitId, second.code, movedTo, occurred(2)});
        }
    }

    // Such a permit has its age columns and any permit history, but no animal rows, and it stays
    // out of the identified count.
    if (identification == Identification::None)
        return;
    ++counts_.identifiedPermits;
    std::size_t recorded = animals.size();
    // Drops 1 to 4 animals but keeps at least one: of 20 head, 16 to 19 get a record.
    if (identification == Identification::Partial && recorded > 1)
        recorded -= static_cast<std::size_t>(random.between(1, std::min(4, static_cast<int>(recorded) - 1)));
    for (std::size_t i = 0; i < recorded; ++i) {
        const int animalId = ++ids_.animal;
        const DemoReason* reason = nullptr;
        QVariant movedTo;
        bool animalDisqualified = false;
        // On a disqualified permit the first two animals repeat its reason and the third gets a
        // reason picked for itself, so both kinds occur together. The remaining animals are
        // disqualified by chance, about 1 in 40.
        if (disqualified && i < 2) {
            // Disqualified for the permit's own reason: counted under the permit, not the animal.
            reason = permitReason;
            animalDisqualified = true;
        } else if ((disqualified && i == 2) || random.chance(0.025)) {
            reason = &pickTaggedReason(random);
            animalDisqualified = true;
            if (random.chance(0.6))
                movedTo = domesticMarket;
        } else if (random.chance(0.02)) {
            // An anomaly that only changes where the animal goes.
            reason = &pickTaggedReason(random);
            movedTo = pickDestination(random, DestinationPool::All);
        }
        // A reason goes into the animal's row only if it disqualifies. An anomaly that merely
        // moves the animal shows up in the history row below alone.
        writers_.dia.insert({animalId, permitId, QString(QLatin1Char(animals[i])), animalDisqualified ? 1 : 0,
                             animalDisqualified ? QVariant(reason->code) : QVariant()});
        if (reason)
            writers_.historicoAnomaliaDia.insert(
                {++ids_.animalHistory, animalId, reason->code, movedTo, occurred(random.between(1, 6))});
    }
    counts_.identifiedAnimals += static_cast<std::int64_t>(recorded);
}

} // namespace hostdb::demo

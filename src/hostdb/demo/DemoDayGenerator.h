#pragma once

#include "hostdb/demo/DemoCounts.h"
#include "hostdb/demo/DemoMasterData.h"
#include "hostdb/demo/DemoRandom.h"
#include "hostdb/demo/DemoWriters.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace hostdb::demo {

// Writes one slaughter day of one line: purchase orders, lots in sequence, trucks with their
// permits, received items and corral links, identified animals, anomalies, slaughter records
// and sanitary slaughters. Every day carries each case the report distinguishes (see
// LotFeature), spread over different lots, so any day shows every branch.
class DemoDayGenerator {
public:
    DemoDayGenerator(const DemoMasterData& master, DemoWriters& writers, DemoIds& ids, DemoCounts& counts);

    void generate(const DemoLine& line, const QDate& date, int lotCount, DemoRandom& random);

private:
    enum class TruckCase {
        Plain,
        UnidentifiedPermit, // no animal records: counted from corral quantities
        IdentifiedPermit, // one record per animal
        PartialIdentification, // fewer records than the permit's band total (reason 'SB')
        DisqualifiedPermit, // with anomaly history; some animals share its reason
        NoPlate,
        FarmWithoutPlace, // its farm's postal code or city has no row
        CancelledLink, // a corral link in a situation other than 'C'
        CorralLosses, // rejected, emergency and dead animals in the corral
    };
    enum class LotCase {
        Plain,
        SanitarySlaughter,
        DestinationWithoutPriority,
        DestinationWithoutClassification,
        AccessorRaiser, // no raiser on the lot, no owner on the order: the agent's name
        OrderRaiser, // no raiser on the lot: the order's owner
        SecondSeries, // permits of two series
    };
    struct LotPlan {
        std::vector<TruckCase> trucks;
        std::vector<LotCase> cases;
        bool has(LotCase c) const;
    };
    struct LotState {
        int lotId = 0;
        int orderId = 0;
        int destinationId = 0;
        std::vector<QString> corrals;
        double maleShare = 0.5;
        QString series;
        int nextNumber = 0;
        int secondSeriesNumber = 0;
        bool secondSeries = false;
    };
    enum class Identification { None, Full, Partial };
    // Which destinations a pick draws from: all, or those with a traceability classification
    // (the ones the report shows).
    enum class DestinationPool { All, Classified };

    std::vector<LotPlan> planLots(int lotCount, DemoRandom& random) const;
    void generateLot(const LotPlan& plan, int sequence, DemoRandom& random);
    void generateTruck(LotState& lot, TruckCase truckCase, int raiserFarm, DemoRandom& random);
    void generatePermit(LotState& lot, int receivingId, const QDateTime& arrival, int males, int females,
                        Identification identification, bool disqualified, DemoRandom& random);
    void generateCorralLinks(LotState& lot, int itemId, int quantity, TruckCase truckCase, DemoRandom& random);
    int pickDestination(DemoRandom& random, DestinationPool pool) const;
    const DemoReason& pickTaggedReason(DemoRandom& random) const;

    const DemoMasterData& master_;
    DemoWriters& writers_;
    DemoIds& ids_;
    DemoCounts& counts_;
    const DemoLine* line_ = nullptr;
    const std::vector<DemoRaiser>* raisers_ = nullptr;
    QDate date_;
    QString dateText_;
    int nextCorral_ = 1;
};

} // namespace hostdb::demo

#pragma once

#include "hostdb/demo/DemoRandom.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace hostdb::demo {

struct DemoCompany {
    int code = 0;
    QString name;
    QString sif;
    QString city;
    QString state;
    bool hasLogo = false;
    bool hasParameters = false; // a DUVRA_PEC.PARAMETROS row
    std::optional<int> emissionDate; // DATA_EMISSAO_RELATORIO (null when empty)
    bool grantedToDemoUser = false;
};

struct DemoLine {
    int id = 0;
    int company = 0;
    QString description;
    bool active = true;
    QString processType; // 'M' slaughter, others are not offered by the report
    QString sif; // empty: the company's
    QString localProducao; // empty: the company's city
    double volume = 0; // share of the busiest line's lots per day; 0: no slaughter days
    bool saturdays = false;
};

struct DemoDestination {
    int id = 0;
    QString code;
    QString description;
    std::optional<int> priority;
    QString classification; // empty: no traceability classification
    int weight = 0; // how often lots are bought for it
};

struct DemoReason {
    QString code;
    int number = 0;
    QString description;
    bool visibleInCorral = true;
};

struct DemoSanitaryReason {
    int id = 0;
    QString description;
};

struct DemoSpecies {
    int id = 0;
    QString description;
    char sex = 'M';
};

struct DemoCep {
    QString cep;
    int cityId = 0;
};

struct DemoFarm {
    int id = 0;
    QString name;
    QString cep;
    QString state;
};

struct DemoRaiser {
    int entityId = 0;
    QString name;
    std::vector<int> farms; // indices into DemoMasterData::farms
};

// Everything that does not change from day to day: plants, lines, destinations, reasons,
// species, places, raisers, farms and agents. It depends on the seed only, never on the
// scale, so a larger database keeps the same raisers, farms and busy day.
class DemoMasterData {
public:
    explicit DemoMasterData(std::uint64_t seed);

    std::vector<DemoCompany> companies;
    std::vector<DemoLine> lines;
    std::vector<DemoDestination> destinations;
    std::vector<DemoReason> reasons;
    std::vector<DemoSanitaryReason> sanitaryReasons;
    std::vector<DemoSpecies> species;
    std::vector<DemoCep> ceps; // a few name a city that has no row
    std::vector<DemoFarm> farms;
    std::vector<int> farmsWithoutPlace; // farms whose postal code or city has no row
    std::vector<std::vector<DemoRaiser>> raisersByCompany; // index = company position
    std::vector<std::pair<int, QString>> agents; // entity id, name

    const DemoDestination& destination(int id) const;
    const DemoDestination& destinationWithoutPriority() const;
    const DemoDestination& destinationWithoutClassification() const;
    const DemoSpecies& speciesOfSex(DemoRandom& random, char sex) const;
    int companyPosition(int code) const;
    int lastEntityId() const { return lastEntityId_; }

private:
    void makeFixedTables();
    void makePlaces(std::uint64_t seed);
    void makeRaisers(std::uint64_t seed);

    int lastEntityId_ = 0;
};

} // namespace hostdb::demo

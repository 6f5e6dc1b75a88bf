#pragma once

#include "hostdb/demo/DemoRandom.h"

#include <QString>

#include <vector>

namespace hostdb::demo {

struct DemoCity {
    QString name;
    QString state; // two-letter abbreviation
};

// Portuguese-looking names for the people, farms, plants and places of the demo database.
class DemoNames {
public:
    // Cattle-raising towns; the list is fixed, so every seed has the same cities.
    static const std::vector<DemoCity>& cities();
    static QString personName(DemoRandom& random);
    // A raiser that is a firm rather than a person.
    static QString firmName(DemoRandom& random);
    static QString farmName(DemoRandom& random);
    static QString plantName(int index);
    // A database login in the host's form for unquoted names: initial and surname, A-Z only.
    static QString loginName(DemoRandom& random);
    // A Brazilian truck plate, old style (ABC1234) or Mercosul (ABC1D23).
    static QString truckPlate(DemoRandom& random);
};

} // namespace hostdb::demo

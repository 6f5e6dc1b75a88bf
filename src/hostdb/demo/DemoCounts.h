#pragma once

#include <cstdint>

namespace hostdb::demo {

// Identifiers handed out so far, one counter per generated table.
struct DemoIds {
    int order = 0;
    int lot = 0;
    int receiving = 0;
    int item = 0;
    int corralLink = 0;
    int permit = 0;
    int animal = 0;
    int animalHistory = 0;
    int permitHistory = 0;
    int slaughterRecord = 0;
    int sanitarySlaughter = 0;
};

// What the generated days hold, for the summary.
struct DemoCounts {
    int days = 0; // slaughter days of all lines together
    int lots = 0;
    int receivings = 0;
    int permits = 0;
    int identifiedPermits = 0;
    int disqualifiedPermits = 0;
    std::int64_t animals = 0; // head received
    std::int64_t identifiedAnimals = 0; // animal records (DIA)
    int sanitarySlaughters = 0;
};

} // namespace hostdb::demo

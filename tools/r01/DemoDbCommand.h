#pragma once

#include <QStringList>

namespace r01tool {

// r01 demo-db --out DIR [--seed N] [--scale S]
// Writes DIR/host.db, a demo host database generated from the seed and the scale, and
// DIR/r01.ini, the deployment settings that connect to it (created owner-only before any
// secret is written). Refuses to replace either file.
class DemoDbCommand {
public:
    static int run(const QStringList& arguments);
};

} // namespace r01tool

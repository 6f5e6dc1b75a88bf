#pragma once

#include "lookup/ModalRunner.h"

#include <QString>

namespace lookup {
class LookupDialog;
}

namespace r01tool {

// Checks `r01 lookup`'s --result and --field against the statement's columns once the dialog
// has run it and before the window shows: the dialogs themselves find a --result past the
// columns only after the pick, and a --field past them leaves the search column blank. While it
// lives it is the lookup dialogs' modal runner; a problem keeps the window from showing (the
// dialog ends as cancelled) and is kept for the command to report.
class LookupColumnCheck {
public:
    // `result` and `field` are 1-based as the command takes them; with `multi` --result counts
    // from the column after SEL and --field in the search list.
    LookupColumnCheck(int result, int field, bool multi);
    ~LookupColumnCheck();
    LookupColumnCheck(const LookupColumnCheck&) = delete;
    LookupColumnCheck& operator=(const LookupColumnCheck&) = delete;

    // Why the window was not shown; empty when it was.
    const QString& problem() const { return problem_; }

    // The problem with the options for a dialog whose statement has run; empty when none.
    QString check(const lookup::LookupDialog& dialog) const;

private:
    int result_;
    int field_;
    bool multi_;
    QString problem_;
    lookup::ModalRunner previous_;
};

} // namespace r01tool

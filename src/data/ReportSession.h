#pragma once

#include <QImage>
#include <QtGlobal>

namespace dac {
class Connection;
}

namespace data {

// What a report's run needs of the data module, and no more: the session's connection, the
// scratch list its legends are read from, and the company's logo. The data module
// (TGlobal_Library) is one; a run that takes this knows nothing of the module's other duties
// (connecting, the company, the log).
class ReportSession {
public:
    // The session's connection; every statement of the run goes through it.
    virtual dac::Connection& connection() = 0;
    // Deletes the scratch list's (DUVRA.CLAUSULA_IN) rows of one key.
    virtual void clearScratchList(qint32 key) = 0;
    // The current company's logo, or a null image; never throws.
    virtual QImage companyLogo() = 0;

protected:
    ReportSession() = default;
    ReportSession(const ReportSession&) = default;
    ReportSession& operator=(const ReportSession&) = default;
    ~ReportSession() = default;
};

} // namespace data

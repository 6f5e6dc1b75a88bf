#pragma once

#include <QByteArray>
#include <QString>

namespace report {

// Who wrote a report's files: the creator a PDF names in its document information and the
// eight-byte mark a page archive starts with. The engine's own are neutral; a program names
// itself through its reports' settings (ReportSettings::identity), which the printing code
// hands to the devices.
struct OutputIdentity {
    static constexpr int kArchiveMarkSize = 8;

    QString pdfCreator = QStringLiteral("Report engine");
    QByteArray archiveMark = QByteArrayLiteral("RPTPAGES");

    bool operator==(const OutputIdentity&) const = default;
};

} // namespace report

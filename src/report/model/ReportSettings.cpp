/*
 * Works out the page geometry in millimetres and the default output paths in the user's documents
 * folder.
 */
#include "report/model/ReportSettings.h"

#include <QDir>
#include <QStandardPaths>

namespace report {

namespace {

QString inDocuments(const QString& fileName)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(fileName);
}

} // namespace

QSizeF ReportSettings::pageSize() const
{
    const QSizeF portrait = paper.size(QPageSize::Millimeter);
    if (orientation == QPageLayout::Landscape)
        return QSizeF(portrait.height(), portrait.width());
    return portrait;
}

QRectF ReportSettings::printableRect() const
{
    // A portrait A4 page of 210 by 297 mm with margins of 6.35 mm leaves 197.3 by 284.3 mm,
    // starting at (6.35, 6.35).
    return QRectF(QPointF(0, 0), pageSize()).marginsRemoved(margins);
}

QString ReportSettings::defaultPdfFileName()
{
    return inDocuments(QStringLiteral("Report.pdf"));
}

QString ReportSettings::defaultArchiveFileName()
{
    return inDocuments(QStringLiteral("ReportArchive.raf"));
}

} // namespace report

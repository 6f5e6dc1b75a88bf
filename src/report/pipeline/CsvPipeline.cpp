/*
 * Drains a CsvRecordReader into memory, so a malformed row throws before a pipeline is returned.
 * The two factories differ only in the source they give the reader; readAll then does the work for
 * both.
 */
#include "report/pipeline/CsvPipeline.h"

#include "report/model/ReportError.h"
#include "report/pipeline/CsvRecordReader.h"

#include <QFile>
#include <QFileInfo>

namespace report {

CsvPipeline CsvPipeline::fromText(const QString& name, const QString& text, QChar separator)
{
    CsvRecordReader reader(name, text, separator);
    return readAll(reader);
}

CsvPipeline CsvPipeline::readAll(CsvRecordReader& reader)
{
    CsvPipeline pipeline(reader.name(), reader.columns());
    QVariantList values;
    while (reader.next(values))
        pipeline.addRow(values);
    return pipeline;
}

CsvPipeline CsvPipeline::fromFile(const QString& fileName, QChar separator)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Cannot read the CSV file %1: %2").arg(fileName, file.errorString()));
    // The pipeline and the error messages of the reader carry the file's name without its folder.
    CsvRecordReader reader(QFileInfo(fileName).fileName(), file, separator);
    return readAll(reader);
}

} // namespace report

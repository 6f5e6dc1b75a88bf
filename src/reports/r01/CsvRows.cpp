/*
 * Loads a whole CSV source into memory by running a CsvRowStream to its end, which leaves typing
 * and header checks to the stream. An error in any row throws out of the loop, so the caller gets
 * all rows or none.
 */
#include "reports/r01/CsvRows.h"

#include "reports/r01/CsvRowStream.h"

namespace r01 {

namespace {

CsvRows readAll(CsvRowStream& stream)
{
    CsvRows rows(stream.name(), stream.columnNames());
    // first() must come before eof() is asked, because a new stream reports its end until then.
    for (stream.first(); !stream.eof(); stream.next())
        rows.addRow(stream.values());
    return rows;
}

} // namespace

CsvRows CsvRows::fromText(const QString& name, const QString& text, const ColumnTypes& types,
                          const QStringList& expectedColumns)
{
    CsvRowStream stream(name, text, types, expectedColumns);
    return readAll(stream);
}

CsvRows CsvRows::fromFile(const QString& fileName, const ColumnTypes& types, const QStringList& expectedColumns)
{
    // The temporary stream lives until readAll() returns, and its file with it.
    return readAll(*CsvRowStream::openFile(fileName, types, expectedColumns));
}

const CsvRows::ColumnTypes& CsvRows::r01Types()
{
    // Built on the first call and shared afterwards. Keys are upper case because the stream looks
    // names up that way.
    static const ColumnTypes types = {
        {QStringLiteral("CODIGO_EMPRESA"), ColumnType::Number},
        {QStringLiteral("P_DATA_ABATE"), ColumnType::DateTime},
        {QStringLiteral("SEQUENCIA_QUEBRA"), ColumnType::Number},
        {QStringLiteral("DATA_CHEGADA"), ColumnType::DateTime},
        {QStringLiteral("QUANTIDADE_BOI"), ColumnType::Count},
        {QStringLiteral("QUANTIDADE_VACA"), ColumnType::Count},
        {QStringLiteral("QUANTIDADE_TOTAL"), ColumnType::Count},
        {QStringLiteral("INDICE_SEQUENCIA"), ColumnType::Number},
        {QStringLiteral("PRIORIDADE"), ColumnType::Number},
        {QStringLiteral("QTDE"), ColumnType::Count},
        {QStringLiteral("MOTIVO"), ColumnType::Number},
    };
    return types;
}

} // namespace r01

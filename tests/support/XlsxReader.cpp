/*
 * Reads an .xlsx file by running a Python script on it and turning the JSON it prints into a
 * Workbook of sheets and cells. Tests then look cells up by reference, such as "B3", or take a row
 * as texts. Reading has two kinds of failure: a missing interpreter or module gives no workbook
 * and a reason, while other script errors fail the running test.
 */
#include "XlsxReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <stdexcept>

namespace xlsxtest {

Cell Sheet::at(const QString& reference) const
{
    const auto found = cells.find(reference);
    // A cell the script did not report comes back as a default Cell, so a test cannot tell it from
    // a stored cell with the same contents.
    return found == cells.end() ? Cell{} : found->second;
}

QStringList Sheet::rowTexts(int row, int columns) const
{
    QStringList texts;
    for (int column = 0; column < columns; ++column) {
        // Column 2 of row 5 gives "C5". One letter is all this makes, so `columns` must not exceed
        // 26.
        const Cell cell = at(QString(QChar(static_cast<char16_t>(u'A' + column))) + QString::number(row));
        // Numbers keep six significant digits, so 1234567 becomes "1.23457e+06". A value that is
        // neither number nor string gives an empty text.
        texts.append(cell.value.isDouble() ? QString::number(cell.value.toDouble()) : cell.value.toString());
    }
    return texts;
}

QStringList Workbook::sheetNames() const
{
    QStringList names;
    for (const Sheet& sheet : sheets)
        names.append(sheet.name);
    return names;
}

// The reference points into this workbook and is valid only as long as it lives.
const Sheet& Workbook::sheet(const QString& name) const
{
    for (const Sheet& sheet : sheets) {
        if (sheet.name == name)
            return sheet;
    }
    throw std::out_of_range("no sheet " + name.toStdString());
}

std::optional<Workbook> readWorkbook(const QString& path, QString* whyNot)
{
    // Debian's python3-openpyxl belongs to Debian's interpreter, which another python3 found
    // first on the PATH (a pyenv shim) does not see.
    QProcess reader;
    bool started = false;
    for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        reader.start(python, {QStringLiteral(R01_XLSX_CELLS_PY), path});
        if (!reader.waitForStarted())
            continue;
        started = true;
        reader.waitForFinished(60000);
        // Exit code 3 means this interpreter lacks openpyxl, so the next one gets its turn; any
        // other code ends the search.
        if (reader.exitCode() != 3)
            break;
    }
    // `whyNot` is written on this path alone and must not be null.
    if (!started || reader.exitCode() == 3) {
        *whyNot =
            started ? QStringLiteral("python3-openpyxl is not installed") : QStringLiteral("python3 is not installed");
        return std::nullopt;
    }
    const QByteArray output = reader.readAllStandardOutput();
    // EXPECT_EQ records the failure but does not return, so unreadable output still continues
    // below and yields an empty workbook.
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QJsonObject root = QJsonDocument::fromJson(output).object();
    Workbook book;
    book.title = root.value(QStringLiteral("properties")).toObject().value(QStringLiteral("title")).toString();
    book.author = root.value(QStringLiteral("properties")).toObject().value(QStringLiteral("author")).toString();
    for (const QJsonValue sheetValue : root.value(QStringLiteral("sheets")).toArray()) {
        const QJsonObject sheetObject = sheetValue.toObject();
        Sheet sheet;
        sheet.name = sheetObject.value(QStringLiteral("name")).toString();
        sheet.rowCount = sheetObject.value(QStringLiteral("maxRow")).toInt();
        const QJsonObject cells = sheetObject.value(QStringLiteral("cells")).toObject();
        for (auto cell = cells.begin(); cell != cells.end(); ++cell) {
            const QJsonObject fields = cell.value().toObject();
            sheet.cells[cell.key()] =
                Cell{fields.value(QStringLiteral("type")).toString(), fields.value(QStringLiteral("value")),
                     fields.value(QStringLiteral("format")).toString(), fields.value(QStringLiteral("bold")).toBool()};
        }
        book.sheets.push_back(std::move(sheet));
    }
    return book;
}

} // namespace xlsxtest

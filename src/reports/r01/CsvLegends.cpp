/*
 * Splits text or a file into the two legend sections and turns each into typed rows. Input arrives
 * through a NextLine function, so a string and a file share one path: forEachLine() numbers the
 * lines and spots section names, fromLines() gathers the text under each name, and readSection()
 * parses it with the section's expected columns. Parsing starts only after the last line, so a
 * missing or repeated section is told from the complete input.
 */
#include "reports/r01/CsvLegends.h"

#include "report/model/ReportError.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <functional>
#include <optional>

namespace r01 {

namespace {

const QStringList kHabilitacoesColumns = {QStringLiteral("PRIORIDADE"), QStringLiteral("SIGLA"),
                                          QStringLiteral("DESCRICAO"), QStringLiteral("QTDE")};
const QStringList kMotivosColumns = {QStringLiteral("MOTIVO"), QStringLiteral("DESCRICAO"), QStringLiteral("QTDE")};

// The section a line names, or an empty text.
QString sectionNamed(QStringView line)
{
    // The '#' is optional and spaces around it are dropped, but the name itself must match
    // exactly, including case and accents.
    QStringView name = line.trimmed();
    if (name.startsWith(u'#'))
        name = name.mid(1).trimmed();
    if (name == CsvLegends::kHabilitacoesSection || name == CsvLegends::kMotivosSection)
        return name.toString();
    return {};
}

struct TextLine {
    int number; // 1-based
    qsizetype start; // offset in the text
    QString text; // without its line end
    QString section; // the section it names; none inside a quoted field that spans lines
};

// Gives the next line without its '\n', false after the last; text that ends with a line end
// has an empty last line.
using NextLine = std::function<bool(QString& line)>;

// The returned function keeps a reference to `text` and its own position, so the text must outlive
// it and each call to linesOf() starts afresh.
NextLine linesOf(const QString& text)
{
    return [&text, start = qsizetype(0)](QString& line) mutable {
        // start equal to the size still gives a line: "a\n" yields "a" and then an empty one,
        // after which start is 3 and reading ends.
        if (start > text.size())
            return false;
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        line = text.mid(start, end - start);
        start = end + 1;
        return true;
    };
}

// Calls `visit` for every line until it returns false.
void forEachLine(const NextLine& nextLine, const std::function<bool(const TextLine&)>& visit)
{
    bool insideQuotes = false;
    qsizetype start = 0;
    QString line;
    for (int number = 1; nextLine(line); ++number) {
        // Taken before the '\r' is removed, so that `start` keeps counting the characters really
        // in the text.
        const qsizetype size = line.size();
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const bool atRecordStart = !insideQuotes;
        insideQuotes = (line.count(QLatin1Char('"')) % 2 == 1) != insideQuotes;
        if (!visit(TextLine{number, start, line, atRecordStart ? sectionNamed(line) : QString()}))
            return;
        start += size + 1;
    }
}

struct Section {
    int line = 0; // of the section's name
    QString text;
};

CsvRows readSection(const QString& name, const QString& title, const std::optional<Section>& section,
                    const QStringList& columns)
{
    if (!section) {
        throw report::ReportError(
            QStringLiteral("Legends %1: expected a line \"# %2\" followed by its rows (%3), found none")
                .arg(name, title, columns.join(QLatin1Char(','))));
    }
    // A name with nothing after it has no header line to parse, so the expected columns stand in
    // for it.
    if (section->text.trimmed().isEmpty())
        return CsvRows(title, columns);
    return CsvRows::fromText(QStringLiteral("%1 (%2, from line %3)").arg(name, title).arg(section->line + 1),
                             section->text, CsvRows::r01Types(), columns);
}

} // namespace

QString CsvLegends::textBeforeLegends(const QString& text)
{
    qsizetype end = text.size();
    forEachLine(linesOf(text), [&end](const TextLine& line) {
        if (line.section.isEmpty())
            return true;
        // The offset of the naming line itself, so the text returned keeps the line end before it.
        end = line.start;
        return false;
    });
    return text.left(end);
}

bool CsvLegends::isSectionLine(QStringView line)
{
    return !sectionNamed(line).isEmpty();
}

CsvLegends CsvLegends::fromText(const QString& name, const QString& text)
{
    return fromLines(name, linesOf(text));
}

CsvLegends CsvLegends::fromLines(const QString& name, const std::function<bool(QString& line)>& nextLine)
{
    std::optional<Section> habilitacoes;
    std::optional<Section> motivos;
    // Points at the section being filled; null until the first name, which is how the receiving
    // rows are skipped.
    std::optional<Section>* current = nullptr;
    forEachLine(nextLine, [&](const TextLine& line) {
        if (!line.section.isEmpty()) {
            std::optional<Section>& section = line.section == kHabilitacoesSection ? habilitacoes : motivos;
            // An engaged optional means the name was seen, even if no rows followed it.
            if (section) {
                throw report::ReportError(QStringLiteral("Legends %1, line %2: section \"%3\" is given a second time "
                                                         "(first on line %4)")
                                              .arg(name)
                                              .arg(line.number)
                                              .arg(line.section)
                                              .arg(section->line));
            }
            section = Section{line.number, QString()};
            current = &section;
        } else if (current != nullptr && !((*current)->text.isEmpty() && line.text.trimmed().isEmpty())) {
            (*current)->text += line.text + QLatin1Char('\n');
        }
        return true;
    });
    // Read into a variable first because the order in which arguments are evaluated is not fixed;
    // this way an error in the first legend is the one reported.
    CsvRows habilitacaoRows = readSection(name, kHabilitacoesSection, habilitacoes, kHabilitacoesColumns);
    return CsvLegends(std::move(habilitacaoRows), readSection(name, kMotivosSection, motivos, kMotivosColumns));
}

CsvLegends CsvLegends::fromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw report::ReportError(
            QStringLiteral("Cannot read the legends file %1: %2").arg(fileName, file.errorString()));
    // A line at a time: the legends may follow a long list of receiving rows, which are skipped.
    // Read into buffers kept for every line, not a buffer allocated for each.
    QStringDecoder decoder(QStringDecoder::Utf8);
    constexpr qint64 kPieceBytes = 16 * 1024;
    // One byte more than a piece, because readLine() ends what it stores with a zero byte.
    QByteArray piece(kPieceBytes + 1, Qt::Uninitialized);
    QByteArray bytes;
    bool lastLine = false;
    return fromLines(QFileInfo(fileName).fileName(), [&](QString& line) {
        if (lastLine)
            return false;
        bytes.resize(0);
        // A line longer than a piece is joined from several: 20000 bytes come as 16384 and then
        // 3616. Decoding waits for the whole line, so a character cut between two pieces is put
        // together first.
        do {
            const qint64 read = file.readLine(piece.data(), piece.size());
            if (read <= 0)
                break;
            bytes.append(piece.constData(), read);
        } while (!bytes.endsWith('\n'));
        // The loop leaves in the same way at the end of the file and on a failure; only the error
        // state tells them apart.
        if (file.error() != QFileDevice::NoError) {
            throw report::ReportError(
                QStringLiteral("Cannot read the legends file %1: %2").arg(fileName, file.errorString()));
        }
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        else
            lastLine = true;
        line = decoder.decode(bytes);
        return true;
    });
}

CsvLegends CsvLegends::empty()
{
    return CsvLegends(CsvRows(kHabilitacoesSection, kHabilitacoesColumns), CsvRows(kMotivosSection, kMotivosColumns));
}

} // namespace r01

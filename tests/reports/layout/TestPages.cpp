/*
 * Builds the in-memory rows the layout tests run on, generates the document from them and searches
 * its pages. Receiving rows are spread over a version's column list by name, the legend rows are
 * added in fixed column order, and LayoutRun keeps the pipelines together with the layout that
 * reads them. The search helpers return pointers into the page, so the document must stay alive
 * while they are used. Texts are matched as whole strings, and order follows the page's primitives
 * except in textsInFont.
 */
#include "TestPages.h"

#include "report/generation/Generator.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace layouttest {

namespace {

// The V6 columns with GTA in front and PLACA_CAMINHAO behind. GTA therefore appears twice, and
// both places get the same value because values are looked up by name.
const QStringList kColumnsV8 = {"GTA",
                                "EMPRESA",
                                "CODIGO_EMPRESA",
                                "LINHA_PRODUCAO",
                                "P_DATA_ABATE",
                                "SEQUENCIA_QUEBRA",
                                "SEQUENCIA",
                                "CURRAL",
                                "DATA_CHEGADA",
                                "PECUARISTA",
                                "PROPRIEDADE",
                                "CIDADE",
                                "QUANTIDADE_BOI",
                                "QUANTIDADE_VACA",
                                "QUANTIDADE_TOTAL",
                                "SIGLA",
                                "GTA",
                                "QTDE_MOTIVO_NC",
                                "USUARIO",
                                "INDICE_SEQUENCIA",
                                "SIF",
                                "PRIORIDADE",
                                "PLACA_CAMINHAO"};

// Has no plate column, so a plate set on a Receiving row is dropped for V6.
const QStringList kColumnsV6 = {
    "EMPRESA",   "CODIGO_EMPRESA", "LINHA_PRODUCAO",  "P_DATA_ABATE",     "SEQUENCIA_QUEBRA",
    "SEQUENCIA", "CURRAL",         "DATA_CHEGADA",    "PECUARISTA",       "PROPRIEDADE",
    "CIDADE",    "QUANTIDADE_BOI", "QUANTIDADE_VACA", "QUANTIDADE_TOTAL", "SIGLA",
    "GTA",       "QTDE_MOTIVO_NC", "USUARIO",         "INDICE_SEQUENCIA", "SIF",
    "PRIORIDADE"};

// Columns that describe the company, line, day and user are the same on all rows; the rest come
// from the row. Types matter as much as values, because the spreadsheet tests check them.
QVariant valueOf(const QString& column, const Receiving& row, int index)
{
    if (column == "GTA")
        return row.gta;
    if (column == "EMPRESA")
        return QStringLiteral("1 - Frigorífico Modelo Ltda");
    if (column == "CODIGO_EMPRESA")
        return 1.0;
    if (column == "LINHA_PRODUCAO")
        return QStringLiteral("10 - Abate Bovinos");
    if (column == "P_DATA_ABATE")
        return QDateTime(QDate(2025, 3, 14), QTime(0, 0));
    // The lot goes in twice, as a number here and as text in SEQUENCIA below.
    if (column == "SEQUENCIA_QUEBRA")
        return row.lot;
    if (column == "SEQUENCIA")
        return QString::number(row.lot);
    if (column == "CURRAL")
        return row.curral;
    if (column == "DATA_CHEGADA")
        return row.chegada;
    if (column == "PECUARISTA")
        return row.pecuarista;
    if (column == "PROPRIEDADE")
        return row.propriedade;
    if (column == "CIDADE")
        return row.cidade;
    if (column == "QUANTIDADE_BOI")
        return row.boi;
    if (column == "QUANTIDADE_VACA")
        return row.vaca;
    // Derived, so a row's total can't disagree with its parts: 3 and 2 give 5.
    if (column == "QUANTIDADE_TOTAL")
        return row.boi + row.vaca;
    if (column == "SIGLA")
        return row.sigla;
    if (column == "QTDE_MOTIVO_NC")
        return row.motivoNc;
    if (column == "USUARIO")
        return QStringLiteral("OPERADOR");
    if (column == "INDICE_SEQUENCIA")
        return static_cast<double>(index);
    if (column == "SIF")
        return QStringLiteral("Serviço de Inspeção Federal - 1234 - Campo Grande-MS");
    if (column == "PRIORIDADE")
        return 1.0;
    if (column == "PLACA_CAMINHAO")
        return row.placa;
    // A column added to a list above but not handled here reads as an invalid value, with no
    // error.
    return {};
}

} // namespace

// The caller owns the returned pipeline and must keep it as long as a layout reads it.
std::unique_ptr<report::MemoryPipeline> receivingRows(r01::R01Version version, const std::vector<Receiving>& rows)
{
    const QStringList& columns = version == r01::R01Version::V8 ? kColumnsV8 : kColumnsV6;
    auto pipeline = std::make_unique<report::MemoryPipeline>(QStringLiteral("ppBDEPipeline1"), columns);
    int index = 0;
    int lot = -1;
    for (const Receiving& row : rows) {
        // Numbers the rows within a lot, comparing with the previous row before lot is updated.
        // Lots 1, 1, 2 give 1, 2, 1. Rows of one lot must be adjacent, since 1, 2, 1 would give 1,
        // 1, 1.
        index = row.lot == lot ? index + 1 : 1;
        lot = row.lot;
        QVariantList values;
        for (const QString& column : columns)
            values.append(valueOf(column, row, index));
        pipeline->addRow(values);
    }
    return pipeline;
}

std::unique_ptr<report::MemoryPipeline> habilitacaoRows(const std::vector<Habilitacao>& rows)
{
    // addRow takes values by position, so this column order and the order in the loop must change
    // together.
    auto pipeline = std::make_unique<report::MemoryPipeline>(QStringLiteral("ppBDEPipeline3"),
                                                             QStringList{"PRIORIDADE", "SIGLA", "DESCRICAO", "QTDE"});
    for (const Habilitacao& row : rows)
        pipeline->addRow({row.prioridade, row.sigla, row.descricao, row.qtde});
    return pipeline;
}

std::unique_ptr<report::MemoryPipeline> motivoRows(const std::vector<Motivo>& rows)
{
    auto pipeline = std::make_unique<report::MemoryPipeline>(QStringLiteral("ppBDEPipeline2"),
                                                             QStringList{"MOTIVO", "DESCRICAO", "QTDE"});
    // Goes through addMotivo, so rows added later by a test have the same shape as these.
    for (const Motivo& row : rows)
        addMotivo(*pipeline, row);
    return pipeline;
}

void addMotivo(report::MemoryPipeline& pipeline, const Motivo& row)
{
    pipeline.addRow({row.motivo, row.descricao, row.qtde});
}

// The layout is built on the pipelines themselves, so they must be declared before it in the
// class: members are initialised in declaration order, whatever this list says. A test can then
// change a pipeline and generate again.
LayoutRun::LayoutRun(r01::R01Version version, const std::vector<Receiving>& rows,
                     const std::vector<Habilitacao>& habilitacaoList, const std::vector<Motivo>& motivoList)
    : receiving(receivingRows(version, rows))
    , habilitacoes(habilitacaoRows(habilitacaoList))
    , motivos(motivoRows(motivoList))
    , layout(version, *receiving, *habilitacoes, *motivos)
{}

std::shared_ptr<report::Document> LayoutRun::generate()
{
    // A new generator for each call, but the same layout, so state set on the layout carries over
    // to the next call. The returned document is shared and outlives the generator.
    report::Generator generator(layout.ppRelatorio());
    generator.generateAll();
    return generator.document();
}

std::vector<const report::TextPrimitive*> texts(const report::Page& page)
{
    std::vector<const report::TextPrimitive*> result;
    for (const report::Primitive& primitive : page.primitives) {
        if (const auto* text = std::get_if<report::TextPrimitive>(&primitive))
            result.push_back(text);
    }
    return result;
}

std::vector<const report::TextPrimitive*> findTexts(const report::Page& page, const QString& text)
{
    std::vector<const report::TextPrimitive*> result;
    for (const auto* primitive : texts(page)) {
        // Whole text, case included: searching for "Total" doesn't find "Total Geral".
        if (primitive->text == text)
            result.push_back(primitive);
    }
    return result;
}

const report::TextPrimitive* findText(const report::Page& page, const QString& text)
{
    // The first in page order when the text occurs more than once, or null when it doesn't occur.
    const auto found = findTexts(page, text);
    return found.empty() ? nullptr : found.front();
}

// Adds up all pages, so 0 proves that a text is nowhere in the document, which findText on one
// page can't.
int countOf(const report::Document& document, const QString& text)
{
    int count = 0;
    for (const report::Page& page : document.pages())
        count += static_cast<int>(findTexts(page, text).size());
    return count;
}

// Sorted into reading order, top to bottom and then left to right, so tests can compare runs of
// neighbouring texts without depending on the order in which they were drawn.
QStringList textsInFont(const report::Page& page, double pointSize, bool bold)
{
    std::vector<const report::TextPrimitive*> matching;
    for (const auto* text : texts(page)) {
        if (text->font.pointSize == pointSize && text->font.bold == bold)
            matching.push_back(text);
    }
    std::stable_sort(matching.begin(), matching.end(), [](const auto* a, const auto* b) {
        if (std::fabs(a->box.top() - b->box.top()) > 1.0)
            return a->box.top() < b->box.top();
        return a->box.left() < b->box.left();
    });
    QStringList result;
    for (const auto* text : matching)
        result.append(text->text);
    return result;
}

std::vector<const report::LinePrimitive*> verticalLinesAt(const report::Page& page, double x)
{
    std::vector<const report::LinePrimitive*> result;
    for (const report::Primitive& primitive : page.primitives) {
        const auto* line = std::get_if<report::LinePrimitive>(&primitive);
        // Both ends must lie at x, which rules out horizontal rules that merely start there.
        if (line != nullptr && std::fabs(line->from.x() - x) < 0.001 && std::fabs(line->to.x() - x) < 0.001)
            result.push_back(line);
    }
    return result;
}

std::vector<const report::RectPrimitive*> rectsFilled(const report::Page& page, const QColor& fill)
{
    std::vector<const report::RectPrimitive*> result;
    for (const report::Primitive& primitive : page.primitives) {
        const auto* rect = std::get_if<report::RectPrimitive>(&primitive);
        // Rectangles without a valid fill colour are left out, so asking for an invalid colour
        // finds nothing instead of the unfilled ones.
        if (rect != nullptr && rect->fill.isValid() && rect->fill == fill)
            result.push_back(rect);
    }
    return result;
}

} // namespace layouttest

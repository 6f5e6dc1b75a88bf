/*
 * Builds a landscape receiving report in code and fills its in-memory pipeline with repeatable
 * made-up rows. One column table drives the header boxes, captions, detail cells, vertical rules
 * and sums, which keeps them aligned. The constructor creates the bands and binds items to
 * pipeline columns by name; fillRows then adds rows whose values follow the order of the column
 * name list. Rows have to be added before a generator runs over the report, since the constructor
 * leaves the pipeline without any.
 */
#include "GridLayout.h"

#include "report/model/Calc.h"
#include "report/model/DataText.h"
#include "report/model/Label.h"
#include "report/model/Line.h"
#include "report/model/Memo.h"
#include "report/model/Shape.h"
#include "report/model/SystemVariable.h"

#include <QDateTime>

#include <array>
#include <random>

using namespace report;

namespace {

// The box edges frame the column in the header and place its rule, while x and width place the
// narrower detail text inside. For the first column the box runs from 0 to 7.938 and the text from
// 1.058 to 6.617.
struct Column {
    const char* caption;
    double boxLeft;
    double boxRight;
    const char* field;
    double x;
    double width;
    ItemKind kind;
    Qt::Alignment alignment;
};

// Position in this table carries meaning: the constructor sums entries 6 to 8 and lets the last
// entry stretch, so inserting or moving a column means adjusting those indexes too. Some boxes
// overlap on purpose of their coordinates: the first ends at 7.938 and the second starts at 7.673.
const std::array<Column, 12> kColumns{{
    {"Lote", 0, 7.938, "SEQUENCIA", 1.058, 5.559, ItemKind::DataText, Qt::AlignRight | Qt::AlignVCenter},
    {"Curral", 7.673, 24.607, "CURRAL", 8.467, 14.03, ItemKind::Memo, Qt::AlignHCenter},
    {"Data de Chegada", 24.343, 51.86, "DATA_CHEGADA", 25.407, 25.522, ItemKind::Memo, Qt::AlignHCenter},
    {"Pecuarista", 51.595, 103.179, "PECUARISTA", 52.654, 48.145, ItemKind::Memo, Qt::AlignHCenter},
    {"Propriedade Rural", 103.188, 141.023, "PROPRIEDADE", 104.775, 34.66, ItemKind::Memo, Qt::AlignHCenter},
    {"Cidade", 141.024, 174.097, "CIDADE", 141.817, 30.956, ItemKind::Memo, Qt::AlignHCenter},
    {"Macho", 173.832, 185.474, "QUANTIDADE_BOI", 174.626, 10.054, ItemKind::DataText,
     Qt::AlignRight | Qt::AlignVCenter},
    {"Fêmea", 185.209, 196.851, "QUANTIDADE_VACA", 186.003, 10.319, ItemKind::DataText,
     Qt::AlignRight | Qt::AlignVCenter},
    {"Total", 196.586, 208.228, "QUANTIDADE_TOTAL", 198.703, 8.467, ItemKind::DataText,
     Qt::AlignRight | Qt::AlignVCenter},
    {"Habilitação", 207.963, 228.601, "SIGLA", 208.757, 19.05, ItemKind::DataText, Qt::AlignLeft | Qt::AlignVCenter},
    {"Placa Veiculo", 228.336, 252.678, "PLACA_CAMINHAO", 230.72, 19.05, ItemKind::DataText,
     Qt::AlignLeft | Qt::AlignVCenter},
    {"GTA", 252.417, 284.42, "GTA", 255.059, 28.046, ItemKind::Memo, Qt::AlignLeft},
}};

// fillRows passes its values in exactly this order, so a change here needs the same change there.
// The first name only drives the group break, and the last two feed the page header and page
// footer instead of a grid column.
const QStringList kColumnNames{"SEQUENCIA_QUEBRA",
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
                               "PLACA_CAMINHAO",
                               "GTA",
                               "EMPRESA",
                               "USUARIO"};

FontSpec arial(double size, bool bold = false)
{
    return FontSpec{QStringLiteral("Arial"), size, bold};
}

// Adds an item of type T to the band and returns a reference to it, so callers can set what only
// that type has, such as a field or a caption. T has to offer setGeometry, setFont and
// setAlignment.
template <typename T>
T& text(Band& band, const QString& name, double x, double y, double w, double h, const FontSpec& font,
        Qt::Alignment alignment = Qt::AlignLeft)
{
    auto& item = band.add<T>(name);
    item.setGeometry(x, y, w, h);
    item.setFont(font);
    item.setAlignment(alignment);
    return item;
}

} // namespace

GridLayout::GridLayout()
    : pipeline(std::make_unique<MemoryPipeline>(QStringLiteral("ppBDEPipeline1"), kColumnNames))
    , report(std::make_unique<Report>(QStringLiteral("ppRelatorio")))
{
    report->settings().orientation = QPageLayout::Landscape;
    // The report gets a plain pointer while this object keeps ownership. Since pipeline is
    // declared before report, it is destroyed after it, and the pointer stays valid for the
    // report's whole life.
    report->setPipeline(pipeline.get());

    Band& header = report->addBand(BandKind::PageHeader, QStringLiteral("ppHeaderBand1"), 47.89);
    auto& title = text<Label>(header, QStringLiteral("ppLabel1"), 141.288, 11.642, 141.288, 5.821, arial(14, true),
                              Qt::AlignRight);
    title.setText(QStringLiteral("Monitoramento de Recebimento de Animais - Etapa Curral"));
    title.setAutoSize(true);
    header.add<Shape>(QStringLiteral("ppShape30")).setGeometry(0, 18.521, 284.3, 17.727);
    auto& company = text<DataText>(header, QStringLiteral("ppDBText4"), 35.719, 20.902, 105.304, 3.704, arial(8));
    company.setField(QStringLiteral("EMPRESA"));
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        const Column& c = kColumns[i];
        header.add<Shape>(QStringLiteral("head%1").arg(i)).setGeometry(c.boxLeft, 41.01, c.boxRight - c.boxLeft, 6.607);
        // The caption is inset by 0.5 on both sides of its box, hence the width less 1: the first
        // box is 7.938 wide and its caption 6.938.
        auto& caption = text<Label>(header, QStringLiteral("caption%1").arg(i), c.boxLeft + 0.5, 42.337,
                                    c.boxRight - c.boxLeft - 1, 4, arial(9, true), Qt::AlignHCenter);
        // Captions hold accented letters as UTF-8 bytes, which fromLatin1 would garble. The field
        // names are plain ASCII, so fromLatin1 serves for them.
        caption.setText(QString::fromUtf8(c.caption));
        caption.setAutoSize(true);
    }

    // A new group begins when SEQUENCIA_QUEBRA changes, so the rows of one lot must follow each
    // other in the pipeline. The group header has height 0 and no items; only the footer shows
    // anything.
    Group& group =
        report->addGroup(QStringLiteral("ppGroup1"), QStringLiteral("SEQUENCIA_QUEBRA"),
                         QStringLiteral("ppGroupHeaderBand1"), 0, QStringLiteral("ppGroupFooterBand1"), 4.763);
    group.setKeepTogether(true);

    Band& detail = report->addBand(BandKind::Detail, QStringLiteral("ppDetailBand1"), 5.027);
    // The height can grow with the row's contents, which the last column's memo needs when its
    // permit list wraps.
    detail.setHeightRule(HeightRule::Dynamic);
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        const Column& c = kColumns[i];
        if (c.kind == ItemKind::DataText) {
            text<DataText>(detail, QStringLiteral("detail%1").arg(i), c.x, 0.53, c.width, 3.44, arial(7), c.alignment)
                .setField(QString::fromLatin1(c.field));
        } else {
            auto& memo =
                text<Memo>(detail, QStringLiteral("detail%1").arg(i), c.x, 0.53, c.width, 3.44, arial(7), c.alignment);
            memo.setField(QString::fromLatin1(c.field));
            // Only the last column may grow; the other memos keep their height of 3.44 whatever
            // the length of their text.
            memo.setStretch(i == kColumns.size() - 1);
        }
        auto& rule = detail.add<Line>(QStringLiteral("rule%1").arg(i));
        rule.setSide(LineSide::Right);
        rule.setGeometry(c.boxRight - 0.3, 0, 0.3, 5.027);
        // Without this the rule would stay 5.027 high and stop short of the bottom of a row made
        // taller by its memo.
        rule.setStretchWithBand(true);
    }
    // The loop draws a rule at the right edge of each column, so the left edge of the grid needs
    // this one of its own.
    auto& left = detail.add<Line>(QStringLiteral("ppLineLeft"));
    left.setSide(LineSide::Right);
    left.setGeometry(0, 0, 0.263, 5.027);
    left.setStretchWithBand(true);

    Band& footer = group.footer();
    footer.add<Shape>(QStringLiteral("ppShape6")).setGeometry(0, 0, 284.035, 4.763);
    Band& summary = report->addBand(BandKind::Summary, QStringLiteral("ppSummaryBand1"), 5.556);
    auto& totalCaption = text<Label>(summary, QStringLiteral("ppLabel14"), 153.152, 1.323, 16.679, 3.895,
                                     arial(9, true), Qt::AlignRight);
    totalCaption.setText(QStringLiteral("Total Geral"));
    totalCaption.setAutoSize(true);
    // Entries 6 to 8 are the male, female and total counts. Their boxes are all 11.642 wide, for
    // example 185.474 - 173.832, which is why the width is a constant here.
    for (int i = 6; i <= 8; ++i) {
        const Column& c = kColumns[static_cast<std::size_t>(i)];
        footer.add<Shape>(QStringLiteral("footBox%1").arg(i)).setGeometry(c.boxLeft, 0, 11.642, 4.763);
        auto& sum = text<Calc>(footer, QStringLiteral("lotSum%1").arg(i), c.x, 1.323, c.width, 2.91, arial(7, true),
                               Qt::AlignRight);
        sum.setField(QString::fromLatin1(c.field));
        // Ties the sum to the lot, so it starts again with the next group. The summary's sums
        // below get no reset group and run over the whole report.
        sum.setResetGroup(&group);
        summary.add<Shape>(QStringLiteral("sumBox%1").arg(i)).setGeometry(c.boxLeft, 0, 11.642, 5.556);
        text<Calc>(summary, QStringLiteral("grandSum%1").arg(i), c.x, 1.058, c.width, 3.969, arial(9, true),
                   Qt::AlignRight)
            .setField(QString::fromLatin1(c.field));
    }

    Band& pageFooter = report->addBand(BandKind::PageFooter, QStringLiteral("ppFooterBand1"), 4.233);
    auto& rule = pageFooter.add<Line>(QStringLiteral("ppLine1"));
    rule.setGeometry(0, 0, 283.898, 0.529);
    auto& credit = text<Label>(pageFooter, QStringLiteral("ppLabel2"), 0, 0.528, 32.808, 3.704,
                               FontSpec{QStringLiteral("Verdana"), 9});
    credit.setText(QStringLiteral("KESTRAVO Software"));
    credit.setAutoSize(true);
    text<DataText>(pageFooter, QStringLiteral("ppDBText22"), 81.492, 0.528, 43.921, 3.969, arial(10))
        .setField(QStringLiteral("USUARIO"));
    auto& date =
        text<SystemVariable>(pageFooter, QStringLiteral("ppSystemVariable1"), 225.69, 0.528, 33.867, 3.969, arial(10));
    date.setVariable(SystemVariableKind::DateTime);
    // The right edge, 275.696 + 8.202 = 283.898, matches the end of the line above, so the
    // right-aligned page number finishes flush with it.
    auto& page = text<SystemVariable>(pageFooter, QStringLiteral("ppSystemVariable3"), 275.696, 0.528, 8.202, 4.233,
                                      arial(10), Qt::AlignRight);
    page.setVariable(SystemVariableKind::PageNumber);
}

// Zero or a negative count adds nothing. Each call starts again from the same seed and from lot 1,
// and adds to whatever rows the pipeline already holds.
void GridLayout::fillRows(int rows)
{
    static const QStringList farmers{"João Carlos da Silva", "Maria Aparecida Ferreira", "Agropecuária Boa Vista Ltda",
                                     "Antônio Pereira de Souza Neto", "Fazendas Reunidas Santa Helena S/A"};
    static const QStringList farms{"Fazenda Santa Maria", "Sítio Boa Esperança", "Fazenda Três Irmãos do Vale Verde",
                                   "Estância São Jorge", "Fazenda Rio Claro"};
    static const QStringList cities{"Campo Grande - MS", "Dourados - MS", "Rondonópolis - MT", "Araçatuba - SP",
                                    "Presidente Prudente - SP"};
    static const QStringList classes{"UE", "CHINA", "LISTA GERAL", "HILTON", "RUSSIA"};
    // The engine's sequence is fixed by the C++ standard, and plain remainders are used because
    // the results of the standard distributions may differ between libraries. Adding, removing or
    // reordering a draw changes the data that follows it.
    std::mt19937 random(20240611);
    // Captures the engine by reference, so each pick advances the one shared sequence; a copy
    // would return the same choice again and again.
    auto pick = [&random](const QStringList& list) {
        return list.at(static_cast<qsizetype>(random() % static_cast<unsigned>(list.size())));
    };
    const QDateTime arrival(QDate(2024, 6, 11), QTime(5, 40));
    int lot = 0;
    int row = 0;
    while (row < rows) {
        ++lot;
        const int lotRows = 1 + static_cast<int>(random() % 12);
        // The second condition cuts the last lot short so that the total is exact: with 10 rows
        // wanted and 7 present, a lot of 12 gets only 3.
        for (int r = 0; r < lotRows && row < rows; ++r, ++row) {
            const int males = static_cast<int>(random() % 40);
            const int females = static_cast<int>(random() % 40);
            QStringList gta;
            // One to six six-digit numbers, joined by commas below, give the stretching memo texts
            // of varying length.
            const int permits = 1 + static_cast<int>(random() % 6);
            for (int g = 0; g < permits; ++g)
                gta.append(QStringLiteral("%1").arg(100000 + static_cast<int>(random() % 900000)));
            // The lot number goes in twice, once for the group break and once for the printed
            // column. Arrival times are a minute apart, so row 60 arrives at 06:40, and plates run
            // from ABC1000 to ABC9999 before repeating at row 9000.
            pipeline->addRow({lot, lot, QStringLiteral("%1, %2").arg(random() % 60).arg(random() % 60),
                              arrival.addSecs(60 * row), pick(farmers), pick(farms), pick(cities), males, females,
                              males + females, pick(classes), QStringLiteral("ABC%1").arg(1000 + row % 9000),
                              gta.join(QStringLiteral(", ")), QStringLiteral("Frigorífico Modelo S/A - Unidade 1"),
                              QStringLiteral("OPERADOR")});
        }
    }
}

#include "R01HostFixture.h"

#include <gtest/gtest.h>

namespace {

using Fixture = R01HostFixture;
using r01::R01Version;

constexpr double kCaseLine = 30; // a line of company 1 (SIF 1234, Campo Grande-MS)

// Where the inspection service and its location in the page header come from: the line's own
// SIF and production site when it has both, else the company's SIF with the line's site or,
// without one, the company's city.
struct SifCase {
    const char* name;
    // An empty QVariant writes NULL to the column, which is how a case says that the line lacks
    // the value.
    QVariant lineSif;
    QVariant localProducao;
    const char* expected; // UTF-8
};

class R01HeaderSif : public testing::TestWithParam<SifCase> {};

TEST_P(R01HeaderSif, ComesFromTheLineOrFallsBackToTheCompany)
{
    Fixture host;
    // The line goes in first because the order, and later the run, refer to it by its id.
    host.admin().insert(QStringLiteral("DUVRA_PCP.LINHA_PRODUCAO"),
                        {{"ID_LINHA_PRODUCAO", kCaseLine},
                         {"CODIGO_EMPRESA", Fixture::kCompany},
                         {"DESCRICAO", "Linha do caso"},
                         {"ATIVA", 1},
                         {"TIPO_PROCESSO", "M"},
                         {"SIF", GetParam().lineSif},
                         {"LOCAL_PRODUCAO", GetParam().localProducao}});
    const int order = host.addOrder(kCaseLine);
    const int lot = host.addLot(order, 1);
    const int receiving = host.addReceiving(order, QDateTime(Fixture::kDay, QTime(5, 0)));
    host.addCorralItem(receiving, lot, Fixture::kMacho, 3);
    host.addPermit(Fixture::Permit(receiving, lot, 100));

    for (const R01Version version : {R01Version::V8, R01Version::V6}) {
        r01::R01ReportData data(host.library(), version);
        data.openReceiving(Fixture::run(1, Fixture::kDay, kCaseLine));
        const std::vector<R01Row> rows = fetchRows(data.Q_Relatorio);
        // One permit without identified animals gives one row. The assertion stops the test before
        // rows[0] could be read from an empty result.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].value("SIF").toString(), QString::fromUtf8(GetParam().expected))
            << (version == R01Version::V8 ? "V8" : "V6");
        EXPECT_EQ(rows[0].value("EMPRESA").toString(), QStringLiteral("1 - Frigorífico Alfa"));
        EXPECT_EQ(rows[0].value("LINHA_PRODUCAO").toString(), QStringLiteral("30 - Linha do caso"));
    }
}

// A site alone is combined with the company's SIF, giving 1234 with Sidrolândia-MS. A SIF alone is
// not used: 4321 without a site gives 1234 with Campo Grande-MS, the same text as a line with
// neither.
INSTANTIATE_TEST_SUITE_P(Lines, R01HeaderSif,
                         testing::Values(SifCase{"line_sif_and_site", "4321", "Bataguassu-MS",
                                                 "Serviço de Inspeção Federal - 4321 - Bataguassu-MS"},
                                         SifCase{"site_without_line_sif", QVariant(), "Sidrolândia-MS",
                                                 "Serviço de Inspeção Federal - 1234 - Sidrolândia-MS"},
                                         SifCase{"line_sif_without_site", "4321", QVariant(),
                                                 "Serviço de Inspeção Federal - 1234 - Campo Grande-MS"},
                                         SifCase{"company_fallback", QVariant(), QVariant(),
                                                 "Serviço de Inspeção Federal - 1234 - Campo Grande-MS"}),
                         [](const testing::TestParamInfo<SifCase>& param) { return std::string(param.param.name); });

} // namespace

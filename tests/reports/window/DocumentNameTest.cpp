/*
 * Checks how an R01 run is named: the document title built from version, line and day, and the
 * title, author and file name that nameRunDocuments writes into the report settings.
 */
#include "reports/r01/R01DocumentName.h"

#include "report/model/ReportSettings.h"

#include <gtest/gtest.h>

namespace {

struct TitleCase {
    const char* name;
    r01::R01Version version;
    const char* line;
    QDate day;
    const char* title;
};

class R01DocumentTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(R01DocumentTitleTest, NamesTheReportTheLineAndTheDay)
{
    EXPECT_EQ(r01::documentTitle(GetParam().version, QString::fromUtf8(GetParam().line), GetParam().day),
              QString::fromUtf8(GetParam().title));
}

// Blanks around and inside the line are simplified, so " Abate  Bovinos " on 2 January becomes
// "Abate Bovinos" and 02/01/2025. An empty line and a null QDate each drop out with their dash,
// leaving the bare report name.
INSTANTIATE_TEST_SUITE_P(
    Titles, R01DocumentTitleTest,
    ::testing::Values(
        TitleCase{"Version8", r01::R01Version::V8, "Linha 1", QDate(2025, 5, 30),
                  "R01 - Monitoramento de Recebimento de Animais - Etapa Curral – Linha 1 – 30/05/2025"},
        TitleCase{"Version6", r01::R01Version::V6, " Abate  Bovinos ", QDate(2025, 1, 2),
                  "R01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral – Abate Bovinos – 02/01/2025"},
        TitleCase{"NoLineNorDay", r01::R01Version::V8, "", QDate(),
                  "R01 - Monitoramento de Recebimento de Animais - Etapa Curral"}),
    [](const ::testing::TestParamInfo<TitleCase>& test) { return std::string(test.param.name); });

TEST(R01RunDocuments, TitleAuthorAndFileNameComeFromTheRun)
{
    report::ReportSettings settings;
    r01::nameRunDocuments(settings, r01::R01Version::V8, QStringLiteral("Linha 1"), QDate(2025, 5, 30),
                          QStringLiteral(" OPERADOR "));
    EXPECT_EQ(settings.documentName,
              QStringLiteral("R01 - Monitoramento de Recebimento de Animais - Etapa Curral – Linha 1 – 30/05/2025"));
    EXPECT_EQ(settings.documentAuthor, QStringLiteral("OPERADOR"));
    // The same day stands as 30/05/2025 in the title but as 30-05-2025 here, because a slash would
    // split a file name into folders.
    EXPECT_EQ(settings.suggestedFileName, QStringLiteral("R01 Linha 1 30-05-2025"));
}

} // namespace

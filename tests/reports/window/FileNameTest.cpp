/*
 * Checks the file name suggested for an R01 run: "R01", the line and the day as dd-MM-yyyy, joined
 * by single spaces.
 */
#include "reports/r01/R01FileName.h"

#include <gtest/gtest.h>

namespace {

struct FileNameCase {
    const char* name;
    const char* line;
    QDate day;
    const char* file;
};

class R01FileNameTest : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(R01FileNameTest, NamesTheReportTheLineAndTheDay)
{
    EXPECT_EQ(r01::suggestedFileName(QString::fromUtf8(GetParam().line), GetParam().day),
              QString::fromUtf8(GetParam().file));
}

// Blanks are simplified, so "  Linha   3 " on 31 December gives "R01 Linha 3 31-12-2025". An empty
// line drops out together with its space, leaving "R01 30-05-2025", while a hyphen within the line
// is kept.
INSTANTIATE_TEST_SUITE_P(
    Names, R01FileNameTest,
    ::testing::Values(FileNameCase{"LineAndDay", "Linha 1", QDate(2025, 5, 30), "R01 Linha 1 30-05-2025"},
                      FileNameCase{"LineAsListed", "Abate Bovinos - Linha 2", QDate(2025, 1, 2),
                                   "R01 Abate Bovinos - Linha 2 02-01-2025"},
                      FileNameCase{"BlanksOfTheLineSimplified", "  Linha   3 ", QDate(2025, 12, 31),
                                   "R01 Linha 3 31-12-2025"},
                      FileNameCase{"NoLineListed", "", QDate(2025, 5, 30), "R01 30-05-2025"}),
    [](const ::testing::TestParamInfo<FileNameCase>& test) { return std::string(test.param.name); });

} // namespace

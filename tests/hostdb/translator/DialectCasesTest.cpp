#include "DialectCaseFile.h"
#include "TestCatalog.h"
#include "TranslatorTestDatabase.h"

#include "hostdb/translator/Translator.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The dialect cases of cases/*.test (see cases/README.md), one test each, named by file, line and
// case. The folder is the source folder's (R01_TRANSLATOR_CASES, set by CMake), whatever the
// working directory. A file the reader refuses, or a folder without case files, is a failing test
// that says what is wrong and where.
namespace hostdb::test {
namespace {

// A case to run, or what is wrong with the case folder or one of its files.
struct Entry {
    std::optional<DialectCase> dialectCase;
    QString problem;
    int problemIndex = 0;
};

void PrintTo(const Entry& entry, std::ostream* out)
{
    if (entry.dialectCase)
        *out << entry.dialectCase->location().toStdString() << ' ' << entry.dialectCase->name.toStdString();
    else
        *out << entry.problem.toStdString();
}

std::vector<Entry> entries()
{
    const DialectCaseFolder folder = readDialectCaseFolder(QStringLiteral(R01_TRANSLATOR_CASES));
    std::vector<Entry> all;
    for (qsizetype i = 0; i < folder.problems.size(); ++i)
        all.push_back(Entry{std::nullopt, folder.problems[i], static_cast<int>(i)});
    for (const DialectCase& c : folder.cases)
        all.push_back(Entry{c, {}, 0});
    return all;
}

std::string testName(const ::testing::TestParamInfo<Entry>& info)
{
    if (!info.param.dialectCase)
        return "case_folder_problem_" + std::to_string(info.param.problemIndex);
    const DialectCase& c = *info.param.dialectCase;
    std::string name = QFileInfo(c.file).completeBaseName().toStdString();
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    }
    return name + '_' + std::to_string(c.line) + '_' + c.name.toStdString();
}

// Compared as standard strings, so that a failure prints the texts.
template <typename Texts>
std::vector<std::string> standard(const Texts& texts)
{
    std::vector<std::string> out;
    for (const QString& text : texts)
        out.push_back(text.toStdString());
    return out;
}

void runCase(const DialectCase& c)
{
    using Kind = DialectCase::Kind;
    switch (c.kind) {
    case Kind::Translate:
        EXPECT_EQ(translate(c.oracle).sql.toStdString(), c.expected.front().toStdString());
        return;
    case Kind::Types:
        EXPECT_EQ(standard(translateUncached(c.oracle, &hostCatalog()).columnTypes), standard(c.expected));
        return;
    case Kind::Refused:
        try {
            translate(c.oracle);
            FAIL() << "translated without error";
        } catch (const TranslationError& error) {
            EXPECT_TRUE(QString::fromStdString(error.what()).contains(c.expected.front()))
                << "message: " << error.what();
        }
        return;
    default:
        break;
    }

    TranslatorTestDatabase database;
    switch (c.kind) {
    case Kind::Query:
        EXPECT_EQ(standard(database.run(c.oracle, c.params).rows), standard(c.expected));
        break;
    case Kind::Statement:
        database.run(c.oracle, c.params);
        EXPECT_EQ(standard(database.run(c.check).rows), standard(c.expected));
        break;
    case Kind::Columns:
        EXPECT_EQ(standard(database.run(c.oracle, c.params).columns), standard(c.expected));
        break;
    case Kind::Fails:
        try {
            database.run(c.oracle, c.params);
            FAIL() << "ran without error";
        } catch (const std::runtime_error& error) {
            EXPECT_TRUE(QString::fromStdString(error.what()).contains(c.expected.front())) << error.what();
        }
        break;
    default:
        break;
    }
}

class TranslatorDialectCaseTest : public ::testing::TestWithParam<Entry> {};

TEST_P(TranslatorDialectCaseTest, GivesWhatTheCaseFileExpects)
{
    if (!GetParam().dialectCase)
        FAIL() << GetParam().problem.toStdString();
    const DialectCase& c = *GetParam().dialectCase;
    const std::string file = c.file.toStdString();
    const ::testing::ScopedTrace trace(file.c_str(), c.line, c.name.toStdString());
    runCase(c);
}

INSTANTIATE_TEST_SUITE_P(Translator, TranslatorDialectCaseTest, ::testing::ValuesIn(entries()), testName);

} // namespace
} // namespace hostdb::test

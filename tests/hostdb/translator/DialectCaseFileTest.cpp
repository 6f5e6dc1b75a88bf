/*
 * Checks the case file reader at two levels. parseDialectCases gets text held in memory: one
 * well-formed text whose records are compared field by field, and a table of malformed texts, each
 * of which must throw MalformedCaseFile with the right file, line and reason.
 * readDialectCaseFolder gets real files in a temporary folder, to show that problems are collected
 * in the result instead of thrown. Line numbers are part of what is tested, so adding or removing
 * a line in a text shifts the expected ones.
 */
#include "DialectCaseFile.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace hostdb::test {
namespace {

using Kind = DialectCase::Kind;

// A line of blanks ends a record as an empty one does; CR LF line ends read as LF.
TEST(DialectCaseFile, ReadsEachKindOfRecord)
{
    const QString text = QStringLiteral("# a comment\n"
                                        "\n"
                                        "translate plain\n"
                                        "select 1 from dual\n"
                                        "----\n"
                                        "SELECT 1 AS \"1\"\n"
                                        "   \n"
                                        "# rows may be none\n"
                                        "query with_binds\n"
                                        ":id = 4\n"
                                        ":day = DATE '2024-03-05'\n"
                                        ":text = 'it''s'\n"
                                        ":nothing = NULL\n"
                                        "select :id\n"
                                        "  from dual\n"
                                        "----\n"
                                        "\n"
                                        "statement dml\n"
                                        "delete duvra.clausula_in\n"
                                        "----\n"
                                        "select count(*) from duvra.clausula_in\n"
                                        "----\n"
                                        "0\n"
                                        "\n"
                                        "types hints\r\n"
                                        "select 1, x from dual\r\n"
                                        "----\r\n"
                                        "NUMBER\r\n"
                                        "<none>\r\n");
    const std::vector<DialectCase> cases = parseDialectCases(QStringLiteral("some.test"), text);
    // Stops the test on a wrong count, as the checks below index up to cases[3].
    ASSERT_EQ(cases.size(), 4u);

    EXPECT_EQ(cases[0].kind, Kind::Translate);
    EXPECT_EQ(cases[0].location(), QStringLiteral("some.test:3"));
    EXPECT_EQ(cases[0].name, QStringLiteral("plain"));
    EXPECT_EQ(cases[0].expected, QStringList{QStringLiteral("SELECT 1 AS \"1\"")});

    EXPECT_EQ(cases[1].kind, Kind::Query);
    EXPECT_EQ(cases[1].line, 9);
    // Lines are joined with LF and keep their leading blanks; the bind lines above them are not
    // part of the text.
    EXPECT_EQ(cases[1].oracle, QStringLiteral("select :id\n  from dual"));
    EXPECT_TRUE(cases[1].expected.isEmpty());
    // In the order of the file, with the types parseBind produces: a 64-bit integer, a date, text
    // with its doubled quote made single, and an invalid QVariant for NULL.
    const TranslatorTestDatabase::Params params{{QStringLiteral("id"), 4LL},
                                                {QStringLiteral("day"), QDate(2024, 3, 5)},
                                                {QStringLiteral("text"), QStringLiteral("it's")},
                                                {QStringLiteral("nothing"), QVariant()}};
    EXPECT_EQ(cases[1].params, params);

    EXPECT_EQ(cases[2].kind, Kind::Statement);
    EXPECT_EQ(cases[2].check, QStringLiteral("select count(*) from duvra.clausula_in"));
    EXPECT_EQ(cases[2].expected, QStringList{QStringLiteral("0")});

    EXPECT_EQ(cases[3].kind, Kind::Types);
    EXPECT_EQ(cases[3].expected, QStringList({QStringLiteral("NUMBER"), QString()}));
}

// A file that does not follow the format is refused at the line where it goes wrong.
struct MalformedCase {
    const char* name;
    const char* text;
    // Searched for within the message, so it may stop before the message ends.
    const char* error;
};

void PrintTo(const MalformedCase& c, std::ostream* out)
{
    *out << c.name;
}

const MalformedCase malformed[] = {
    {"no_case", "# only a comment\n\n", "bad.test:1: the file holds no case"},
    {"unknown_record", "\nselect 1 from dual\n----\n1\n", "bad.test:2: 'select' starts no record"},
    {"no_name", "query\nselect 1 from dual\n----\n1\n", "bad.test:1: expected a case name"},
    {"name_with_blank", "query two words\nselect 1 from dual\n----\n1\n", "bad.test:1: expected a case name"},
    {"no_oracle_text", "query a\n----\n1\n", "bad.test:1: the record has no Oracle text"},
    {"no_separator", "query a\nselect 1 from dual\n", "bad.test:1: the record has no '----' after the Oracle text"},
    {"statement_without_check", "statement a\ndelete t\n----\n", "bad.test:1: a statement record has a check query"},
    {"statement_without_second_separator", "statement a\ndelete t\n----\nselect 1 from dual\n",
     "bad.test:1: the record has no '----' after the check query"},
    {"second_separator", "query a\nselect 1 from dual\n----\n1\n----\n2\n", "bad.test:5: one '----' too many"},
    {"missing_blank_line", "query a\nselect 1 from dual\n----\n1\nquery b\nselect 2 from dual\n----\n2\n",
     "bad.test:5: a record starts inside the one above"},
    {"translate_without_text", "translate a\nselect 1 from dual\n----\n",
     "bad.test:1: a translate record expects one line after '----', found 0"},
    {"refused_with_two_lines", "refused a\nmerge x\n----\nMERGE\nstatement\n",
     "bad.test:1: a refused record expects one line after '----', found 2"},
    {"columns_without_names", "columns a\nselect 1 from dual\n----\n",
     "bad.test:1: a columns record expects one column name a line"},
    {"bind_in_translate", "translate a\n:x = 1\nselect :x from dual\n----\nSELECT :X\n",
     "bad.test:2: bind values belong to query, statement and columns records"},
    {"bind_without_value", "query a\n:x =\nselect :x from dual\n----\n1\n", "bad.test:2: expected a bind value"},
    {"bind_of_an_unquoted_word", "query a\n:x = abc\nselect :x from dual\n----\n1\n",
     "bad.test:2: the value of :x must be an integer, 'text', DATE 'yyyy-mm-dd' or NULL"},
    {"bind_of_no_date", "query a\n:x = DATE '2024-02-30'\nselect :x from dual\n----\n1\n",
     "bad.test:2: 2024-02-30 is no date"},
    {"name_used_twice", "query a\nselect 1 from dual\n----\n1\n\nquery a\nselect 2 from dual\n----\n2\n",
     "bad.test:6: case a is already named at line 1"},
};

class DialectCaseFileMalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(DialectCaseFileMalformedTest, IsRefusedWithFileAndLine)
{
    // An exception of another type is not caught below and fails the test as well.
    const MalformedCase& c = GetParam();
    try {
        parseDialectCases(QStringLiteral("bad.test"), QString::fromUtf8(c.text));
        // Records the failure and returns without throwing, so the handler below does not see it.
        FAIL() << "read without error";
    } catch (const MalformedCaseFile& error) {
        EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(DialectCaseFile, DialectCaseFileMalformedTest, ::testing::ValuesIn(malformed),
                         [](const ::testing::TestParamInfo<MalformedCase>& param) {
                             // Becomes part of the test's name, so names in the table must be
                             // unique and made of letters, digits and underscores.
                             return std::string(param.param.name);
                         });

TEST(DialectCaseFolder, AFolderWithoutCaseFilesIsAProblem)
{
    // Removes the folder and its files when the test ends, even after a failed assertion.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder is not empty on purpose: a file with another ending must not count as a case
    // file.
    QFile other(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));

    const DialectCaseFolder folder = readDialectCaseFolder(dir.path());
    EXPECT_TRUE(folder.cases.empty());
    // Guards front() below, which needs at least one entry.
    ASSERT_EQ(folder.problems.size(), 1);
    EXPECT_TRUE(folder.problems.front().contains(QStringLiteral("no case files (*.test)")))
        << folder.problems.front().toStdString();
}

// A malformed file is a problem of its own; the other files' cases are still read.
TEST(DialectCaseFolder, AMalformedFileLeavesTheOthersRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Local to the lambda, the QFile is closed on return, so the text is on disk before the folder
    // is read. A failed assertion in here leaves the lambda only, not the test.
    const auto write = [&dir](const char* name, const char* text) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("a.test", "query one\nselect 1 from dual\n----\n1\n");
    // Ends without a "----", so parsing throws once the Oracle text has been taken.
    write("b.test", "query two\nselect 2 from dual\n");

    const DialectCaseFolder folder = readDialectCaseFolder(dir.path());
    ASSERT_EQ(folder.cases.size(), 1u);
    // filePath joins folder and text without looking for the file, so appending ":1" to the name
    // gives the same string as location().
    EXPECT_EQ(folder.cases.front().location(), dir.filePath(QStringLiteral("a.test:1")));
    // Compares the complete list and wording, so a second problem, or one for a.test, would fail
    // here.
    EXPECT_EQ(folder.problems,
              QStringList{dir.filePath(QStringLiteral("b.test:1: the record has no '----' after the "
                                                      "Oracle text"))});
}

} // namespace
} // namespace hostdb::test

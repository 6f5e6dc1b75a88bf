/*
 * Pins how bind variables are found in SQL text and how that text is rewritten with ? markers. The
 * scan yields a list of occurrences in text order; the rewriting takes this list together with the
 * text it came from, and a third function reduces the list to distinct names. Quotes and comments
 * must survive untouched at both steps.
 */
#include "dac/ParameterScanner.h"

#include <gtest/gtest.h>

namespace dac {
namespace {

struct ScanCase {
    const char* label;
    const char* sql;
    QStringList occurrences; // in order, upper-cased
    // The marker replaces the colon and the name together; the rest of the text, comments and line
    // breaks included, stays as written.
    const char* positional;
};

void PrintTo(const ScanCase& c, std::ostream* os)
{
    *os << c.label;
}

class ParameterScan : public ::testing::TestWithParam<ScanCase> {};

// Occurrences are not merged, so names and markers pair up one to one: ":Id, :ID, :id" and ":iD"
// give four ID entries and four markers.
TEST_P(ParameterScan, FindsOnlyRealBindVariables)
{
    const QString sql = QString::fromUtf8(GetParam().sql);
    const auto found = findParameters(sql);
    QStringList names;
    for (const auto& occurrence : found)
        names << occurrence.name;
    EXPECT_EQ(names, GetParam().occurrences);
    EXPECT_EQ(toPositional(sql, found), QString::fromUtf8(GetParam().positional));
}

// A colon inside quotes or a comment starts no variable, and neither do "::", ":=" or a colon at
// the end of the text. The doubled quote in 'it''s :no' does not close the literal, so :no remains
// text. A quote or comment that is never closed reaches to the end and hides :x.
INSTANTIATE_TEST_SUITE_P(
    Table, ParameterScan,
    ::testing::Values(
        ScanCase{"plain",
                 "SELECT * FROM t WHERE a = :A AND b = :b_2",
                 {"A", "B_2"},
                 "SELECT * FROM t WHERE a = ? AND b = ?"},
        ScanCase{"quoted date format",
                 "SELECT TO_CHAR(d, 'dd/mm/yyyy hh24:mi') FROM t WHERE d = :DATA_ABATE",
                 {"DATA_ABATE"},
                 "SELECT TO_CHAR(d, 'dd/mm/yyyy hh24:mi') FROM t WHERE d = ?"},
        ScanCase{"escaped quote",
                 "SELECT 'it''s :no' FROM t WHERE x = :yes",
                 {"YES"},
                 "SELECT 'it''s :no' FROM t WHERE x = ?"},
        ScanCase{"quoted identifier",
                 "SELECT \"quoted:ident\" FROM t WHERE x = :X",
                 {"X"},
                 "SELECT \"quoted:ident\" FROM t WHERE x = ?"},
        ScanCase{"line comment",
                 "SELECT 1 -- :x here\nFROM t WHERE y = :y",
                 {"Y"},
                 "SELECT 1 -- :x here\nFROM t WHERE y = ?"},
        ScanCase{"block comment",
                 "SELECT /* :y */ 1 FROM t /* a\n:z */ WHERE k = :k",
                 {"K"},
                 "SELECT /* :y */ 1 FROM t /* a\n:z */ WHERE k = ?"},
        ScanCase{"repeated and case-differing names",
                 "SELECT :Id, :ID, :id FROM t WHERE :iD > 0",
                 {"ID", "ID", "ID", "ID"},
                 "SELECT ?, ?, ? FROM t WHERE ? > 0"},
        ScanCase{"double colon", "SELECT a::text FROM t WHERE b = :b", {"B"}, "SELECT a::text FROM t WHERE b = ?"},
        ScanCase{"assignment", "BEGIN x := :v; END;", {"V"}, "BEGIN x := ?; END;"},
        ScanCase{"name at end of text", "SELECT * FROM t WHERE a = :LAST", {"LAST"}, "SELECT * FROM t WHERE a = ?"},
        ScanCase{"colon at end of text", "SELECT 1 FROM t :", {}, "SELECT 1 FROM t :"},
        ScanCase{"block call",
                 "BEGIN DUVRA.PKG_DUVRA.SET_EMPRESA(:empresa); END;",
                 {"EMPRESA"},
                 "BEGIN DUVRA.PKG_DUVRA.SET_EMPRESA(?); END;"},
        ScanCase{"unterminated quote", "SELECT 'open :x", {}, "SELECT 'open :x"},
        ScanCase{"unterminated comment", "SELECT 1 /* :x", {}, "SELECT 1 /* :x"}));

// The five occurrences b, A, B, a, c shrink to B, A, C: names differing in case are one, and the
// first appearance fixes the place.
TEST(ParameterNames, AreDistinctInOrderOfFirstOccurrence)
{
    const auto found = findParameters(QStringLiteral("SELECT :b, :A, :B, :a, :c FROM t"));
    EXPECT_EQ(parameterNamesOf(found), (QStringList{"B", "A", "C"}));
}

} // namespace
} // namespace dac

/*
 * Pins down how Oracle column types become FieldType values. Declared type names go through
 * mapDeclaredType, and bare precision and scale pairs through numberCategory and mapNumber. Field
 * descriptions in the form used by Qt's OCI driver are first turned into a declared name by
 * declaredTypeOfOciField. Where no declared type exists, typeOfRuntimeValue decides from the value
 * itself.
 */
#include "dac/TypeMap.h"

#include <QByteArray>
#include <QDateTime>
#include <QSqlField>

#include <gtest/gtest.h>

namespace dac {
namespace {

struct DeclaredCase {
    const char* declared;
    FieldType expected;
};

class DeclaredTypeMap : public ::testing::TestWithParam<DeclaredCase> {};

TEST_P(DeclaredTypeMap, MapsAsTheConnectionRulesSay)
{
    EXPECT_EQ(mapDeclaredType(QString::fromUtf8(GetParam().declared)), GetParam().expected) << GetParam().declared;
}

// With scale 0, precision picks the type: up to 2 is Int8, up to 4 Int16, up to 8 Int32, and from
// 9 on Decimal. A scale of 1 to 4 with precision up to 18 is Decimal as well. Beyond either limit
// the number is a long decimal, which becomes Double when its scale is not 0: NUMBER(15,6) passes
// 4 with its scale, and NUMBER(19,2) passes 18 with its precision. Spaces and lower case are
// accepted, but an unreadable precision makes the whole type Unknown.
INSTANTIATE_TEST_SUITE_P(
    Declared, DeclaredTypeMap,
    ::testing::Values(DeclaredCase{"NUMBER(1)", FieldType::Int8}, DeclaredCase{"NUMBER(2)", FieldType::Int8},
                      DeclaredCase{"NUMBER(3)", FieldType::Int16}, DeclaredCase{"NUMBER(4)", FieldType::Int16},
                      DeclaredCase{"NUMBER(5)", FieldType::Int32}, DeclaredCase{"NUMBER(8)", FieldType::Int32},
                      DeclaredCase{"NUMBER(9)", FieldType::Decimal}, DeclaredCase{"NUMBER(12)", FieldType::Decimal},
                      DeclaredCase{"NUMBER(18)", FieldType::Decimal}, DeclaredCase{"NUMBER(10,2)", FieldType::Decimal},
                      DeclaredCase{"NUMBER(2,1)", FieldType::Decimal}, // short, but rules 2..4 need scale 0
                      DeclaredCase{"NUMBER(18,4)", FieldType::Decimal},
                      DeclaredCase{"NUMBER(15,6)", FieldType::Double}, // scale above 4: long decimal, rule 1
                      DeclaredCase{"NUMBER(20,6)", FieldType::Double},
                      DeclaredCase{"NUMBER(19,2)", FieldType::Double}, // precision above 18: long decimal
                      DeclaredCase{"NUMBER(20)", FieldType::Decimal}, // long, but rule 1 needs a scale of 1..38
                      DeclaredCase{"NUMBER(38)", FieldType::Decimal},
                      DeclaredCase{"NUMBER", FieldType::Double}, // precision and scale open: computed number
                      DeclaredCase{"NUMBER(*,0)", FieldType::Decimal}, // open precision is long; scale 0 fits no rule
                      DeclaredCase{"NUMBER(*,2)", FieldType::Double},
                      DeclaredCase{"NUMBER(5,-2)", FieldType::Double}, // negative scale is open
                      DeclaredCase{"number ( 4 )", FieldType::Int16}, DeclaredCase{"INTEGER", FieldType::Decimal},
                      DeclaredCase{"FLOAT", FieldType::Double}, DeclaredCase{"BINARY_DOUBLE", FieldType::Double},
                      DeclaredCase{"DATE", FieldType::DateTime}, DeclaredCase{"TIMESTAMP(6)", FieldType::DateTime},
                      DeclaredCase{"VARCHAR2", FieldType::Text}, DeclaredCase{"VARCHAR2(40)", FieldType::Text},
                      DeclaredCase{"CHAR(1)", FieldType::Text}, DeclaredCase{"CLOB", FieldType::Text},
                      DeclaredCase{"BLOB", FieldType::Binary}, DeclaredCase{"LONG RAW", FieldType::Binary},
                      DeclaredCase{"", FieldType::Unknown}, // expression: decided by its value
                      DeclaredCase{"NUMBER(x)", FieldType::Unknown}, DeclaredCase{"GEOMETRY", FieldType::Unknown}));

struct SpecCase {
    // An empty optional means the declaration left the value open, which is not the same as 0.
    std::optional<int> precision;
    std::optional<int> scale;
    NumberCategory category;
    FieldType expected;
};

class NumberSpecMap : public ::testing::TestWithParam<SpecCase> {};

// An open precision or scale counts as long, and it also satisfies the range that leads to Double.
// That is why precision 4 with an open scale becomes Double and not Int16.
TEST_P(NumberSpecMap, OpenRangesPassEveryRule)
{
    const auto& c = GetParam();
    // Category and type are checked apart because the type alone hides the category: (18,4) and
    // (19,0) both end as Decimal, one as a short decimal and the other as a long one.
    EXPECT_EQ(numberCategory({c.precision, c.scale}), c.category);
    EXPECT_EQ(mapNumber({c.precision, c.scale}), c.expected);
}

// The rows sit on the edges. (18,4) is the last short decimal, and one more digit of scale makes
// (18,5) long and Double. (39,2) is long too, but its precision is past 38, so it falls back to
// Decimal. Scale -127 acts like an open scale, with precision 0 as well as with none, whereas
// (0,0) is a real short number and gives Int8.
INSTANTIATE_TEST_SUITE_P(Specs, NumberSpecMap,
                         ::testing::Values(SpecCase{std::nullopt, std::nullopt, NumberCategory::LongDecimal,
                                                    FieldType::Double},
                                           SpecCase{std::nullopt, -127, NumberCategory::LongDecimal, FieldType::Double},
                                           SpecCase{0, -127, NumberCategory::LongDecimal, FieldType::Double},
                                           SpecCase{4, std::nullopt, NumberCategory::LongDecimal, FieldType::Double},
                                           SpecCase{0, 0, NumberCategory::ShortDecimal, FieldType::Int8},
                                           SpecCase{18, 4, NumberCategory::ShortDecimal, FieldType::Decimal},
                                           SpecCase{18, 5, NumberCategory::LongDecimal, FieldType::Double},
                                           SpecCase{19, 0, NumberCategory::LongDecimal, FieldType::Decimal},
                                           SpecCase{39, 2, NumberCategory::LongDecimal, FieldType::Decimal}));

struct FieldCase {
    QMetaType metaType;
    // For numbers, the field's length carries the Oracle precision and its precision carries the
    // Oracle scale, so 15 and 6 read as NUMBER(15,6).
    int length;
    int precision;
    const char* declared;
};

class OciFieldDescription : public ::testing::TestWithParam<FieldCase> {};

TEST_P(OciFieldDescription, BecomesTheDeclaredOracleType)
{
    QSqlField field(QStringLiteral("C"), GetParam().metaType);
    field.setLength(GetParam().length);
    field.setPrecision(GetParam().precision);
    EXPECT_EQ(declaredTypeOfOciField(field), QString::fromUtf8(GetParam().declared));
}

// Scale -127 marks a number without a fixed scale, and the length then tells the two kinds apart:
// 38 gives a bare NUMBER, 126 gives FLOAT. For dates, text and bytes the length is left out of the
// name, so a 40-character string is plain VARCHAR2.
INSTANTIATE_TEST_SUITE_P(Qoci, OciFieldDescription,
                         ::testing::Values(FieldCase{QMetaType::fromType<double>(), 4, 0, "NUMBER(4,0)"},
                                           FieldCase{QMetaType::fromType<double>(), 15, 6, "NUMBER(15,6)"},
                                           FieldCase{QMetaType::fromType<double>(), 38, -127, "NUMBER"},
                                           FieldCase{QMetaType::fromType<double>(), 126, -127, "FLOAT"},
                                           FieldCase{QMetaType::fromType<QDateTime>(), 7, 0, "DATE"},
                                           FieldCase{QMetaType::fromType<QString>(), 40, 0, "VARCHAR2"},
                                           FieldCase{QMetaType::fromType<QByteArray>(), 4000, 0, "BLOB"}));

TEST(RuntimeValueType, ExpressionsTakeTheTypeOfTheirValue)
{
    // A whole number is still Double, the same type a bare NUMBER column gets.
    EXPECT_EQ(typeOfRuntimeValue(QVariant(qlonglong(3))), FieldType::Double);
    EXPECT_EQ(typeOfRuntimeValue(QVariant(2.5)), FieldType::Double);
    EXPECT_EQ(typeOfRuntimeValue(QVariant(QStringLiteral("x"))), FieldType::Text);
    EXPECT_EQ(typeOfRuntimeValue(QVariant(QByteArray("\x01", 1))), FieldType::Binary);
    // A null carries no type, so the answer stays open.
    EXPECT_EQ(typeOfRuntimeValue(QVariant()), FieldType::Unknown);
}

} // namespace
} // namespace dac

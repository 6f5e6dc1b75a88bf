/*
 * Exercises the field list of a dataset: the defaults of a single field definition, lookup by
 * name, and changes to the list. Three lookups are compared over one shared set of fields:
 * indexOf() reports a miss as -1, find() as a null pointer and byName() as a DatabaseError.
 */
#include "dac/DatabaseError.h"
#include "dac/FieldSet.h"

#include <gtest/gtest.h>

namespace dac {
namespace {

FieldSet threeFields()
{
    // Mixed-case names let the tests tell a lookup that ignores case from one that needs the exact
    // spelling.
    return FieldSet({{QStringLiteral("ID"), FieldType::Int32},
                     {QStringLiteral("Nome"), FieldType::Text},
                     {QStringLiteral("DATA_ABATE"), FieldType::DateTime}});
}

TEST(FieldDefDefaults, AreWrittenAndLocateTheRowButAreNotRequired)
{
    const FieldDef field;
    EXPECT_EQ(field.providerFlags, ProviderFlags(pfInUpdate) | pfInWhere);
    EXPECT_FALSE(field.required);
}

TEST(FieldSetLookup, FindsNamesWithoutRegardToCaseInColumnOrder)
{
    FieldSet fields = threeFields();
    EXPECT_EQ(fields.count(), 3);
    EXPECT_EQ(fields.indexOf(QStringLiteral("nome")), 1);
    EXPECT_EQ(fields.indexOf(QStringLiteral("data_abate")), 2);
    // Only case is ignored: the trailing space counts, so this name is not found.
    EXPECT_EQ(fields.indexOf(QStringLiteral("NOME ")), -1);
    // Comparing addresses shows that the lookup hands out the stored element itself, not a copy.
    EXPECT_EQ(fields.find(QStringLiteral("id")), &fields.at(0));
    EXPECT_EQ(fields.find(QStringLiteral("CODIGO")), nullptr);
    EXPECT_EQ(&fields.byName(QStringLiteral("NOME")), &fields.at(1));
}

TEST(FieldSetLookup, UnknownNameSaysWhichNameAndWhatTheDatasetHas)
{
    const FieldSet fields = threeFields();
    try {
        fields.byName(QStringLiteral("CODIGO"));
        FAIL() << "expected a field-not-found error";
    } catch (const DatabaseError& error) {
        // The message lists the names in column order and in their stored spelling.
        EXPECT_EQ(error.text(), QStringLiteral("Field 'CODIGO' not found (the dataset has ID, Nome, DATA_ABATE)"));
    }
    try {
        FieldSet().byName(QStringLiteral("ID"));
        FAIL() << "expected a field-not-found error";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("Field 'ID' not found (the dataset has no fields)"));
    }
}

TEST(FieldSetLookup, AppendAndClearChangeTheFields)
{
    FieldSet fields;
    fields.append({QStringLiteral("A"), FieldType::Text});
    EXPECT_EQ(fields.indexOf(QStringLiteral("a")), 0);
    fields.clear();
    EXPECT_EQ(fields.count(), 0);
    EXPECT_THROW(fields.at(0), std::out_of_range);
}

} // namespace
} // namespace dac

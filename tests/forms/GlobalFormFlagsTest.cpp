/*
 * Checks the two static helpers that rewrite provider flags on a field set. Each test takes a
 * fresh set from threeFields(), applies one helper and compares the flags and Required marks of
 * all fields, so a change to a field that was not named shows up as well. SetFlagField works
 * through the given names, ignores case and raises on an unknown one. SetFlagKey decides for each
 * field whether it is a key, compares names exactly and ignores unknown ones.
 */
#include "forms/C_Global_Form7.h"

#include "dac/DatabaseError.h"
#include "dac/FieldSet.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using dac::ProviderFlags;

// A key field ends with exactly this set, whatever flags it had before.
const ProviderFlags kKey = ProviderFlags(dac::pfInUpdate) | dac::pfInWhere | dac::pfInKey;

// ID: written and locating, required; Nome: written, hidden, locating; Obs: locating, key.
dac::FieldSet threeFields()
{
    // All three start as required, so a cleared mark stands out. Their flags all differ, so
    // replacing flags can be told apart from adding or removing one.
    return dac::FieldSet({
        {QStringLiteral("ID"), dac::FieldType::Int32, ProviderFlags(dac::pfInUpdate) | dac::pfInWhere, true},
        {QStringLiteral("Nome"), dac::FieldType::Text, ProviderFlags(dac::pfInUpdate) | dac::pfHidden | dac::pfInWhere,
         true},
        {QStringLiteral("Obs"), dac::FieldType::Text, ProviderFlags(dac::pfInWhere) | dac::pfInKey, true},
    });
}

std::vector<ProviderFlags> flagsOf(const dac::FieldSet& fields)
{
    std::vector<ProviderFlags> flags;
    for (int i = 0; i < fields.count(); ++i)
        flags.push_back(fields.at(i).providerFlags);
    return flags;
}

std::vector<bool> requiredOf(const dac::FieldSet& fields)
{
    std::vector<bool> required;
    for (int i = 0; i < fields.count(); ++i)
        required.push_back(fields.at(i).required);
    return required;
}

struct FlagFieldCase {
    const char* name;
    QStringList fields;
    ProviderFlags flags;
    std::vector<ProviderFlags> expectedFlags;
    std::vector<bool> expectedRequired;
};

// GoogleTest finds this by argument type and prints the case name on failure, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const FlagFieldCase& c, std::ostream* os)
{
    *os << c.name;
}

class SetFlagField : public ::testing::TestWithParam<FlagFieldCase> {};

TEST_P(SetFlagField, GivesTheNamedFieldsExactlyTheFlagsAndClearsRequired)
{
    const FlagFieldCase& c = GetParam();
    dac::FieldSet fields = threeFields();
    // The helper is static and works on the set in place, so no window or application is needed.
    TCF_Global_Form7::SetFlagField(fields, c.fields, c.flags);
    EXPECT_EQ(flagsOf(fields), c.expectedFlags);
    EXPECT_EQ(requiredOf(fields), c.expectedRequired);
}

// The starting flags, in the order ID, Nome, Obs. The tables use them for fields that must not
// change.
const std::vector<ProviderFlags> kUntouched = flagsOf(threeFields());

// Flags are replaced, not merged: "nome" finds Nome, whose update, hidden and where flags shrink
// to update alone, and its Required mark goes. An empty flag set is valid and strips the field
// bare, while an empty name list leaves everything as it was.
INSTANTIATE_TEST_SUITE_P(
    Table, SetFlagField,
    ::testing::Values(
        FlagFieldCase{"EmptyListChangesNothing", {}, ProviderFlags(dac::pfHidden), kUntouched, {true, true, true}},
        FlagFieldCase{"OneFieldWithoutRegardToCase",
                      {QStringLiteral("nome")},
                      ProviderFlags(dac::pfInUpdate),
                      {kUntouched[0], ProviderFlags(dac::pfInUpdate), kUntouched[2]},
                      {true, false, true}},
        FlagFieldCase{"TwoFieldsNoFlagsAtAll",
                      {QStringLiteral("OBS"), QStringLiteral("id")},
                      ProviderFlags(),
                      {ProviderFlags(), kUntouched[1], ProviderFlags()},
                      {false, true, false}},
        FlagFieldCase{"NamedTwiceIsTheSame",
                      {QStringLiteral("ID"), QStringLiteral("Id")},
                      kKey,
                      {kKey, kUntouched[1], kUntouched[2]},
                      {false, true, true}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SetFlagFieldErrors, UnknownNameThrowsFieldNotFoundAndEarlierFieldsKeepTheirNewFlags)
{
    dac::FieldSet fields = threeFields();
    try {
        // Names are handled in order with no rollback. ID is already changed when CODIGO raises,
        // and Obs is never reached, so it keeps its flags and its mark.
        TCF_Global_Form7::SetFlagField(fields, {QStringLiteral("ID"), QStringLiteral("CODIGO"), QStringLiteral("Obs")},
                                       ProviderFlags(dac::pfHidden));
        FAIL() << "expected the field-not-found error";
    } catch (const dac::DatabaseError& error) {
        EXPECT_TRUE(error.text().startsWith(QStringLiteral("Field 'CODIGO' not found"))) << error.what();
    }
    EXPECT_EQ(flagsOf(fields),
              (std::vector<ProviderFlags>{ProviderFlags(dac::pfHidden), kUntouched[1], kUntouched[2]}));
    EXPECT_EQ(requiredOf(fields), (std::vector<bool>{false, true, true}));
}

struct FlagKeyCase {
    const char* name;
    QStringList keys;
    std::vector<ProviderFlags> expectedFlags;
};

void PrintTo(const FlagKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

// Unlike SetFlagField, the helper under test also touches the fields that are not named.
class SetFlagKey : public ::testing::TestWithParam<FlagKeyCase> {};

TEST_P(SetFlagKey, KeysGetExactlyUpdateWhereKeyAndTheOthersLoseWhere)
{
    dac::FieldSet fields = threeFields();
    TCF_Global_Form7::SetFlagKey(fields, GetParam().keys);
    EXPECT_EQ(flagsOf(fields), GetParam().expectedFlags);
    // The Required mark is not the provider's business.
    EXPECT_EQ(requiredOf(fields), (std::vector<bool>{true, true, true}));
}

// What is left of Nome when it is not a key: only the where flag goes, and hidden stays.
const ProviderFlags kNomeWithoutWhere = ProviderFlags(dac::pfInUpdate) | dac::pfHidden;

// A field that is not a key loses the where flag and nothing else. Obs therefore goes from where
// and key to key alone, still marked as a key though it was not named. A name in the wrong case
// matches nothing, so "id" and "OBS" give the same result as an empty list.
INSTANTIATE_TEST_SUITE_P(
    Table, SetFlagKey,
    ::testing::Values(
        FlagKeyCase{"TwoKeysAndAThird", {QStringLiteral("ID"), QStringLiteral("Obs")}, {kKey, kNomeWithoutWhere, kKey}},
        FlagKeyCase{"NamesInAnyOrder", {QStringLiteral("Obs"), QStringLiteral("ID")}, {kKey, kNomeWithoutWhere, kKey}},
        FlagKeyCase{"HiddenFieldAsKeyLosesHidden",
                    {QStringLiteral("Nome")},
                    {ProviderFlags(dac::pfInUpdate), kKey, ProviderFlags(dac::pfInKey)}},
        FlagKeyCase{"NamesAreCaseSensitive",
                    {QStringLiteral("id"), QStringLiteral("OBS")},
                    {ProviderFlags(dac::pfInUpdate), kNomeWithoutWhere, ProviderFlags(dac::pfInKey)}},
        FlagKeyCase{"UnknownNamesAreIgnored",
                    {QStringLiteral("CODIGO"), QStringLiteral("ID")},
                    {kKey, kNomeWithoutWhere, ProviderFlags(dac::pfInKey)}},
        FlagKeyCase{"NoKeysEveryFieldLosesWhere",
                    {},
                    {ProviderFlags(dac::pfInUpdate), kNomeWithoutWhere, ProviderFlags(dac::pfInKey)}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace

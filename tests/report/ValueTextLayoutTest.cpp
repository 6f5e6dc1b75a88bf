/*
 * Generates small reports and checks how values are printed in boxes that are too narrow for them.
 * Numbers, dates and times must be printed whole and run over the box edge, since a cut number
 * would read as another number; free text is cut to the box. Each case sends one value through a
 * pipeline, a detail band and the Generator, and then reads the text primitive from the first
 * page. The last test does the same for the date and time variables.
 */
#include "ReportTestSupport.h"

#include "report/model/Calc.h"
#include "report/model/DataText.h"
#include "report/generation/Generator.h"
#include "report/model/Memo.h"
#include "report/model/SystemVariable.h"
#include "report/generation/TextMeasurer.h"

#include <QDateTime>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace report::test {
namespace {

constexpr double kMargin = 10;
constexpr double kBoxLeft = 100;

// Selects the type of item that prints the value, so that the same rule is checked for each of
// them.
enum class Kind { DataText, FixedMemo, Sum };

struct WholeCase {
    const char* name;
    Kind kind;
    QVariant value;
    double boxWidth;
    Qt::Alignment alignment;
    // The printed text; empty when the value's text is cut (its start is printed).
    const char* whole;
};

class ValueTextLayoutTest : public ::testing::TestWithParam<WholeCase> {
protected:
    CLocaleScope locale;
};

// One row, one item of the case's kind in a box too narrow for its text.
TEST_P(ValueTextLayoutTest, NumbersDatesAndTimesOverflowAwayFromTheirAlignmentWhileFreeTextIsCut)
{
    const WholeCase& c = GetParam();
    MemoryPipeline rows(QStringLiteral("rows"), {QStringLiteral("VALUE")});
    // A single row prints the detail band once, which is why exactly one text is expected on the
    // page.
    rows.addRow({c.value});
    Report report(QStringLiteral("values"));
    report.settings().margins = QMarginsF(kMargin, kMargin, kMargin, kMargin);
    report.settings().dateTimeText = {QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss")};
    // The report is handed a pointer, so the rows must still exist when generateAll() reads them.
    report.setPipeline(&rows);
    Band& detail = report.addBand(BandKind::Detail, QStringLiteral("detail"), 10);
    TextItem* item = nullptr;
    // The new item is kept as a TextItem for the settings shared below. Each cast is valid because
    // it directly follows the add of that same type.
    switch (c.kind) {
    case Kind::DataText:
        item = &detail.add<DataText>(QStringLiteral("item"));
        static_cast<DataText*>(item)->setField(QStringLiteral("VALUE"));
        break;
    case Kind::FixedMemo:
        item = &detail.add<Memo>(QStringLiteral("item"));
        static_cast<Memo*>(item)->setField(QStringLiteral("VALUE"));
        break;
    case Kind::Sum:
        item = &detail.add<Calc>(QStringLiteral("item"));
        static_cast<Calc*>(item)->setField(QStringLiteral("VALUE"));
        break;
    }
    item->setFont({QStringLiteral("Arial"), 9, true});
    item->setAlignment(c.alignment);
    item->setGeometry(kBoxLeft, 1, c.boxWidth, 4);
    Generator generator(report);
    generator.generateAll();

    // These pointers lead into the generated page, so the generator and its document must stay
    // alive during the checks.
    const auto texts = primitivesOf<TextPrimitive>(generator.document()->page(0));
    ASSERT_EQ(texts.size(), 1u);
    const TextPrimitive& printed = *texts[0];
    // Positions on the page include the page margin: the box starts at 10 + 100 = 110 mm, and a
    // width of 8.467 puts its right edge at 118.467.
    const double boxLeft = kMargin + kBoxLeft;
    const double boxRight = boxLeft + c.boxWidth;
    // A cut text must stay inside the box and be a true start of the value, shorter than the
    // whole.
    if (c.whole[0] == '\0') {
        EXPECT_LE(printed.box.width(), c.boxWidth + 1e-6);
        EXPECT_GE(printed.box.left(), boxLeft - 1e-6);
        EXPECT_TRUE(c.value.toString().startsWith(printed.text)) << printed.text.toStdString();
        EXPECT_NE(printed.text, c.value.toString());
        return;
    }
    EXPECT_EQ(printed.text, QString::fromUtf8(c.whole));
    TextMeasurer measurer;
    // Measured with the item's own font, this is the width the printed box should take in place of
    // the narrower item box.
    const double width = measurer.width(item->font(), printed.text);
    // If a changed font or width let the text fit, the overflow checks below would prove nothing,
    // so the case stops here.
    ASSERT_GT(width, c.boxWidth) << "the case must not fit its box";
    EXPECT_NEAR(printed.box.width(), width, 1e-6);
    // The aligned edge stays where it was and the extra width goes to the other side. A
    // right-aligned "23022" still ends at 118.467 and starts left of 110; a centred text keeps its
    // middle.
    if (c.alignment & Qt::AlignRight)
        EXPECT_NEAR(printed.box.right(), boxRight, 1e-6) << "overflows to the left";
    else if (c.alignment & Qt::AlignHCenter)
        EXPECT_NEAR(printed.box.center().x(), (boxLeft + boxRight) / 2, 1e-6) << "overflows both sides";
    else
        EXPECT_NEAR(printed.box.left(), boxLeft, 1e-6) << "overflows to the right";
}

// Has no seconds, yet the report's time pattern prints them as ":00".
const QDateTime kArrival(QDate(2025, 5, 29), QTime(18, 11));

// Text that reads as a number, such as "-1234,5", overflows like one, while the plate "ABC1234-MS"
// is cut as free text. The sum runs over one row, so it equals that row's value.
INSTANTIATE_TEST_SUITE_P(
    Items, ValueTextLayoutTest,
    ::testing::Values(
        WholeCase{"grand_total", Kind::DataText, QVariant(23022.0), 8.467, Qt::AlignRight, "23022"},
        WholeCase{"number_as_text", Kind::DataText, QVariant(QStringLiteral("12345")), 5.559, Qt::AlignRight, "12345"},
        WholeCase{"decimal_as_text", Kind::DataText, QVariant(QStringLiteral("-1234,5")), 5, Qt::AlignLeft, "-1234,5"},
        WholeCase{"date_time", Kind::DataText, QVariant(kArrival), 20, Qt::AlignLeft, "29/05/2025 18:11:00"},
        WholeCase{"sum", Kind::Sum, QVariant(23022), 8.467, Qt::AlignRight, "23022"},
        WholeCase{"date_in_fixed_memo", Kind::FixedMemo, QVariant(kArrival), 20, Qt::AlignHCenter,
                  "29/05/2025 18:11:00"},
        WholeCase{"free_text", Kind::DataText, QVariant(QStringLiteral("Fazenda Boa Vista")), 20, Qt::AlignLeft, ""},
        WholeCase{"plate", Kind::DataText, QVariant(QStringLiteral("ABC1234-MS")), 10, Qt::AlignLeft, ""},
        WholeCase{"free_text_in_fixed_memo", Kind::FixedMemo, QVariant(QStringLiteral("Fazenda Boa Vista")), 20,
                  Qt::AlignHCenter, ""}),
    [](const ::testing::TestParamInfo<WholeCase>& testCase) { return std::string(testCase.param.name); });

TEST(SystemVariableTextTest, DateAndTimeFollowTheReportsDateTimeText)
{
    CLocaleScope locale;
    MemoryPipeline rows(QStringLiteral("rows"), {QStringLiteral("X")});
    rows.addRow({1});
    Report report(QStringLiteral("emission"));
    report.settings().dateTimeText = {QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss")};
    report.setPipeline(&rows);
    Band& detail = report.addBand(BandKind::Detail, QStringLiteral("detail"), 10);
    // The printed moment is not known beforehand, so patterns are matched instead of texts. The
    // time part of the date-time is optional because at midnight only the date is printed.
    const struct {
        SystemVariableKind kind;
        const char* pattern;
    } variables[] = {{SystemVariableKind::DateTime, "^\\d\\d/\\d\\d/\\d{4}( \\d\\d:\\d\\d:\\d\\d)?$"},
                     {SystemVariableKind::Date, "^\\d\\d/\\d\\d/\\d{4}$"},
                     {SystemVariableKind::Time, "^\\d\\d:\\d\\d:\\d\\d$"}};
    double y = 0;
    for (const auto& variable : variables) {
        // The position makes the names distinct: variable0, variable3 and variable6.
        auto& item = detail.add<SystemVariable>(QStringLiteral("variable%1").arg(y));
        item.setVariable(variable.kind);
        item.setFont({QStringLiteral("Arial"), 10, false});
        item.setGeometry(0, y, 10, 3); // narrower than any of the texts
        y += 3;
    }
    Generator generator(report);
    generator.generateAll();

    const auto texts = primitivesOf<TextPrimitive>(generator.document()->page(0));
    ASSERT_EQ(texts.size(), 3u);
    // Relies on the texts being painted in the order in which the items were added, so that each
    // meets its own pattern.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(QRegularExpression(QLatin1String(variables[i].pattern)).match(texts[i]->text).hasMatch())
            << texts[i]->text.toStdString();
    }
}

} // namespace
} // namespace report::test

/*
 * Checks how a detail band grows with a long memo, how it carries on over pages, and what a fixed
 * memo or a static band cuts off. The fixture holds one layout of side-by-side columns; tests add
 * rows, generate and then measure the text, rectangle and line primitives on the pages. Primitives
 * are picked out by kind, text or horizontal position. Page positions are band positions plus a 10
 * mm left margin, and the body starts at 30 mm.
 */
#include "ReportTestSupport.h"

#include "report/model/DataText.h"
#include "report/generation/Generator.h"
#include "report/model/Line.h"
#include "report/model/Memo.h"
#include "report/model/Shape.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace report::test {
namespace {

// A 10 mm dynamic detail band framed by a rectangle and closed by a vertical rule, both
// stretching with the band; a stretching GTA memo and a fixed NAME memo.
class StretchTest : public ::testing::Test {
protected:
    // Horizontal layout in the band: id 0 to 10, name 10 to 50, gta 100 to 128, rule at 130. The
    // position filters in gtaLines and the tests depend on these numbers.
    StretchTest() : rows(QStringLiteral("rows"), {QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("GTA")})
    {
        addPageBands(report);
        report.setPipeline(&rows);
        Band& detail = report.addBand(BandKind::Detail, QStringLiteral("detail"), 10);
        detail.setHeightRule(HeightRule::Dynamic);
        auto& frame = detail.add<Shape>(QStringLiteral("frame"));
        frame.setGeometry(0, 0, 190, 10);
        frame.setStretchWithBand(true);
        auto& id = detail.add<DataText>(QStringLiteral("id"));
        id.setField(QStringLiteral("ID"));
        id.setGeometry(0, 1, 10, 4);
        auto& name = detail.add<Memo>(QStringLiteral("name"));
        name.setField(QStringLiteral("NAME"));
        name.setFont({QStringLiteral("Arial"), 7});
        name.setGeometry(10, 1, 40, 3.44);
        auto& gta = detail.add<Memo>(QStringLiteral("gta"));
        gta.setField(QStringLiteral("GTA"));
        gta.setFont({QStringLiteral("Arial"), 7});
        gta.setStretch(true);
        gta.setGeometry(100, 1, 28, 3.472);
        auto& rule = detail.add<Line>(QStringLiteral("rule"));
        // The line runs along the right side of its 2 mm box, so at 128 + 2 = 130.
        rule.setSide(LineSide::Right);
        rule.setGeometry(128, 0, 2, 10);
        rule.setStretchWithBand(true);
    }

    // Space-separated six-digit numbers: words(3) is 100001 100002 100003. As no two are alike, a
    // lost, repeated or swapped word shows when the lines are joined again.
    static QString words(int count)
    {
        QStringList list;
        for (int i = 1; i <= count; ++i)
            list.append(QStringLiteral("%1").arg(100000 + i));
        return list.join(QLatin1Char(' '));
    }

    // GTA lines: text in the memo's column, across all pages, in order.
    static QStringList gtaLines(const Document& document)
    {
        QStringList lines;
        for (const Page& page : document.pages()) {
            for (const auto* text : primitivesOf<TextPrimitive>(page)) {
                // The memo starts at 100 in the band, 110 on the page; the tolerance absorbs
                // rounding.
                if (text->box.left() >= 110 - 1e-6 && text->box.left() < 140)
                    lines.append(text->text);
            }
        }
        return lines;
    }

    CLocaleScope locale;
    MemoryPipeline rows;
    Report report{QStringLiteral("stretch")};
};

TEST_F(StretchTest, LongMemoStretchesTheBandAndItsRulesWhileFixedMemoIsCut)
{
    const QString longName = QStringLiteral("Fazenda Santa Maria do Rio Grande Agropecuaria Limitada");
    rows.addRow({QStringLiteral("1"), longName, words(12)});
    rows.addRow({QStringLiteral("2"), QStringLiteral("Short"), QStringLiteral("9")});
    Generator generator(report);
    generator.generateAll();
    const Page& page = generator.document()->page(0);

    const QStringList gta = gtaLines(*generator.document());
    ASSERT_GT(gta.size(), 3);
    // The last entry is the 9 of row 2, so it is left out.
    EXPECT_EQ(gta.mid(0, gta.size() - 1).join(QLatin1Char(' ')), words(12)); // wrapped at spaces
    const auto firstLine = findText(page, gta.first());
    const double lineSpacing = firstLine->box.height();
    // The band grows by what the memo needs beyond its designed 3.472 mm; size() - 1 is again row
    // 1's line count. Three lines of 3.5 mm, for example, would make 10 + 10.5 - 3.472 = 17.028.
    const double grown = 10 + (gta.size() - 1) * lineSpacing - 3.472;
    for (const auto* text : primitivesOf<TextPrimitive>(page)) {
        if (gta.contains(text->text)) {
            EXPECT_LE(text->box.right(), 10 + 128 + 1e-6) << text->text.toStdString();
        }
    }

    const auto frames = primitivesOf<RectPrimitive>(page);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_NEAR(frames[0]->rect.height(), grown, 1e-6);
    EXPECT_NEAR(frames[1]->rect.top(), frames[0]->rect.bottom(), 1e-6); // next row below
    EXPECT_NEAR(frames[1]->rect.height(), 10, 1e-6);

    const auto rules = primitivesOf<LinePrimitive>(page);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_NEAR(rules[0]->from.x(), 10 + 130, 1e-6);
    EXPECT_NEAR(rules[0]->from.y(), frames[0]->rect.top(), 1e-6);
    EXPECT_NEAR(rules[0]->to.y(), frames[0]->rect.bottom(), 1e-6);

    // The fixed memo keeps the lines that fit its box: one, the start of the text.
    std::vector<const TextPrimitive*> nameLines;
    for (const auto* text : primitivesOf<TextPrimitive>(page)) {
        // The name column covers 20 to 60 on the page; the limit on top keeps out the name in row
        // 2.
        if (text->box.left() >= 20 - 1e-6 && text->box.left() < 60 && text->box.top() < frames[0]->rect.bottom())
            nameLines.push_back(text);
    }
    ASSERT_EQ(nameLines.size(), 1u);
    EXPECT_TRUE(longName.startsWith(nameLines[0]->text));
    EXPECT_LT(nameLines[0]->text.size(), longName.size());
    EXPECT_LE(nameLines[0]->box.width(), 40 + 1e-6);
}

TEST_F(StretchTest, BandTallerThanAPageContinuesOnTheNextPagesWithoutLosingRows)
{
    rows.addRow({QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("9")});
    rows.addRow({QStringLiteral("2"), QStringLiteral("b"), words(600)});
    rows.addRow({QStringLiteral("3"), QStringLiteral("c"), QStringLiteral("7")});
    Generator generator(report);
    generator.generateAll();
    const Document& document = *generator.document();

    ASSERT_GE(document.pageCount(), 3);
    ASSERT_TRUE(document.isComplete());
    const QStringList gta = gtaLines(document);
    ASSERT_GE(gta.size(), 3);
    EXPECT_EQ(gta.first(), QStringLiteral("9"));
    EXPECT_EQ(gta.last(), QStringLiteral("7"));
    // Without the 9 and the 7 of the neighbouring rows the lines must give back all 600 words, so
    // page breaks drop and repeat none.
    EXPECT_EQ(gta.mid(1, gta.size() - 2).join(QLatin1Char(' ')), words(600));
    EXPECT_EQ(pageOf(document, QStringLiteral("3")), document.pageCount() - 1);
    // Lines break between pages, never across the footer.
    for (const Page& page : document.pages()) {
        for (const auto* text : primitivesOf<TextPrimitive>(page)) {
            if (gta.contains(text->text)) {
                EXPECT_GE(text->box.top(), 30 - 1e-6);
                EXPECT_LE(text->box.bottom(), 30 + kBodyHeight + 1e-6);
            }
        }
    }
    // The frame goes on with the band on every page it covers, down to the last line there.
    for (int i = 1; i + 1 < document.pageCount(); ++i) {
        const auto rects = primitivesOf<RectPrimitive>(document.page(i));
        ASSERT_EQ(rects.size(), 1u) << "page " << i + 1;
        EXPECT_NEAR(rects[0]->rect.top(), 30, 1e-6);
        EXPECT_LE(rects[0]->rect.bottom(), 30 + kBodyHeight + 1e-6);
        // The frame must end within the last 4 mm of the body, below 273, so a page may not break
        // off early.
        EXPECT_GT(rects[0]->rect.bottom(), 30 + kBodyHeight - 4);
    }
}

TEST_F(StretchTest, StaticBandKeepsItsHeightAndCutsItsMemo)
{
    // The memo keeps its stretch setting; the static band alone holds it to its 3.472 mm box,
    // which takes one line of the twelve words.
    report.band(BandKind::Detail)->setHeightRule(HeightRule::Static);
    rows.addRow({QStringLiteral("1"), QStringLiteral("a"), words(12)});
    Generator generator(report);
    generator.generateAll();
    const Page& page = generator.document()->page(0);
    EXPECT_EQ(gtaLines(*generator.document()).size(), 1);
    EXPECT_NEAR(primitivesOf<RectPrimitive>(page).front()->rect.height(), 10, 1e-6);
}

} // namespace
} // namespace report::test

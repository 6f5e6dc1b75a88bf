/*
 * Checks font lookup and the measuring, wrapping and cutting of text in millimetres. Installed
 * fonts differ between machines, so the expectations are mostly ranges or relations between
 * measured widths instead of fixed numbers. The wrapping test derives its box width from the
 * measurer itself for the same reason.
 */
#include "report/document/FontResolver.h"
#include "report/generation/TextMeasurer.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

namespace report {
namespace {

TEST(FontResolverTest, LayoutFacesResolveToInstalledFamilies)
{
    const QStringList installed = QFontDatabase::families();
    for (const char* face : {"Arial", "Verdana", "MS Sans Serif", "Tahoma"}) {
        const QString family = FontResolver::resolvedFamily(QString::fromLatin1(face));
        EXPECT_TRUE(installed.contains(family)) << face << " -> " << family.toStdString();
    }
    // The exact substitute is only checked where that family is installed; elsewhere the loop
    // above is the whole test.
    if (installed.contains(QStringLiteral("Liberation Sans"))) {
        EXPECT_EQ(FontResolver::resolvedFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    }
}

TEST(TextMeasurerTest, WidthsAreInMillimetresAndGrowWithTheText)
{
    TextMeasurer measurer;
    const FontSpec arial{QStringLiteral("Arial"), 10};
    const double one = measurer.width(arial, QStringLiteral("Macho"));
    EXPECT_GT(one, 5); // five letters of 10 pt are a good centimetre wide
    EXPECT_LT(one, 15);
    EXPECT_NEAR(measurer.width(arial, QStringLiteral("MachoMacho")), 2 * one, 0.2);
    EXPECT_GT(measurer.width({QStringLiteral("Arial"), 10, true}, QStringLiteral("Macho")), one);
    const auto metrics = measurer.metrics(arial);
    // 10 pt is 10 * 25.4 / 72, about 3.53 mm, and 1.15 times that is about 4.06 mm.
    EXPECT_NEAR(metrics.lineSpacing, 10 * 25.4 / 72 * 1.15, 0.4); // about 1.15 em
    EXPECT_GT(metrics.ascent, 0);
    EXPECT_LT(metrics.ascent, metrics.lineSpacing);
}

TEST(TextMeasurerTest, WrapsAtWordBoundariesAndBreaksOnlyWordsWiderThanTheBox)
{
    TextMeasurer measurer;
    const FontSpec font{QStringLiteral("Arial"), 7};
    const QString text = QStringLiteral("0012345 0012346 0012347 0012348 0012349 0012350");
    const double word = measurer.width(font, QStringLiteral("0012345"));
    // The width of a space is what remains of two words with a space after both words are taken
    // off. The box below then holds two words and one space, with 0.01 mm to spare for rounding,
    // so six words make three lines.
    const double space = measurer.width(font, QStringLiteral("0012345 0012346")) - 2 * word;
    const QStringList lines = measurer.wrap(font, text, 2 * word + space + 0.01);
    EXPECT_EQ(lines, (QStringList{"0012345 0012346", "0012347 0012348", "0012349 0012350"}));

    // Without a space there is no word boundary, so the word itself is broken. Joining the pieces
    // must give it back with no letter lost and no hyphen added.
    const QStringList broken = measurer.wrap(font, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 10);
    EXPECT_GT(broken.size(), 1);
    EXPECT_EQ(broken.join(QString()), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    for (const QString& line : broken)
        EXPECT_LE(measurer.width(font, line), 10 + 1e-6);

    // The blank line between two line breaks is kept as an empty line, while a null text gives no
    // lines at all.
    EXPECT_EQ(measurer.wrap(font, QStringLiteral("one\n\ntwo"), 50), (QStringList{"one", "", "two"}));
    EXPECT_TRUE(measurer.wrap(font, QString(), 50).isEmpty());
}

TEST(TextMeasurerTest, CutKeepsTheLongestStartThatFits)
{
    TextMeasurer measurer;
    const FontSpec font{QStringLiteral("Arial"), 8};
    const QString text = QStringLiteral("Agropecuaria Santa Maria Limitada");
    const QString cut = measurer.cut(font, text, 20);
    EXPECT_TRUE(text.startsWith(cut));
    EXPECT_LE(measurer.width(font, cut), 20);
    // One more character would no longer fit, which proves the cut is the longest. This needs a
    // text wider than 20 mm as a whole.
    EXPECT_GT(measurer.width(font, text.left(cut.size() + 1)), 20);
    EXPECT_EQ(measurer.cut(font, QStringLiteral("R01"), 20), QStringLiteral("R01"));
}

} // namespace
} // namespace report

/*
 * Checks where generated labels and pictures land on the page. Each test builds a report with one
 * data row and one detail band, runs the generator, and reads the drawn primitives back from page
 * 0. Expected positions are page coordinates: the margin of 10 plus the item's place in its band.
 */
#include "ReportTestSupport.h"

#include "report/generation/Generator.h"
#include "report/model/Image.h"
#include "report/model/Label.h"
#include "report/generation/TextMeasurer.h"

#include <gtest/gtest.h>

namespace report::test {
namespace {

// One row of the case table. The expected edge is a function because the text's width is known
// only after the label has been generated and measured.
struct AutoSizeCase {
    const char* name;
    Qt::Alignment alignment;
    bool autoSize;
    const char* text;
    // Where the text's left edge must be, from the box (x 100, width 50, margin 10).
    std::function<double(double width)> expectedLeft;
};

class LabelLayoutTest : public ::testing::TestWithParam<AutoSizeCase> {};

TEST_P(LabelLayoutTest, AutoSizedLabelsKeepTheirAnchoredEdgeAndFixedOnesAreCut)
{
    const AutoSizeCase& c = GetParam();
    MemoryPipeline rows(QStringLiteral("rows"), {QStringLiteral("X")});
    rows.addRow({1});
    Report report(QStringLiteral("labels"));
    report.settings().margins = QMarginsF(10, 10, 10, 10);
    report.setPipeline(&rows);
    Band& detail = report.addBand(BandKind::Detail, QStringLiteral("detail"), 10);
    auto& label = detail.add<Label>(QStringLiteral("label"));
    label.setText(QString::fromUtf8(c.text));
    label.setFont({QStringLiteral("Arial"), 14, true});
    label.setAlignment(c.alignment);
    label.setAutoSize(c.autoSize);
    label.setGeometry(100, 1, 50, 6);
    Generator generator(report);
    generator.generateAll();

    const auto texts = primitivesOf<TextPrimitive>(generator.document()->page(0));
    // Stops the test on a wrong count, because the lines below index the first text.
    ASSERT_EQ(texts.size(), 1u);
    TextMeasurer measurer;
    // Measures the text that was placed, not the one that was set, so a cut label is compared with
    // its shortened width.
    const double width = measurer.width(label.font(), texts[0]->text);
    EXPECT_NEAR(texts[0]->box.width(), width, 1e-6);
    EXPECT_NEAR(texts[0]->box.left(), c.expectedLeft(width), 1e-6);
    if (c.autoSize) {
        EXPECT_EQ(texts[0]->text, QString::fromUtf8(c.text));
    } else {
        // The kept text must fit the box and be a prefix of the original, so characters may go
        // only from the end.
        EXPECT_LE(width, 50 + 1e-6);
        EXPECT_TRUE(QString::fromUtf8(c.text).startsWith(texts[0]->text));
    }
}

const char* const kTitle = "Monitoramento de Recebimento de Animais";

// The box runs from 10 + 100 = 110 to 160, with its centre at 135. A right-aligned text 80 wide
// must therefore start at 80, and a centred one 20 wide at 125.
INSTANTIATE_TEST_SUITE_P(
    Labels, LabelLayoutTest,
    ::testing::Values(AutoSizeCase{"right_grows_left", Qt::AlignRight, true, kTitle, [](double w) { return 160 - w; }},
                      AutoSizeCase{"left_grows_right", Qt::AlignLeft, true, kTitle, [](double) { return 110.0; }},
                      AutoSizeCase{"centre_stays", Qt::AlignHCenter, true, "R01", [](double w) { return 135 - w / 2; }},
                      AutoSizeCase{"fixed_is_cut", Qt::AlignRight, false, kTitle, [](double w) { return 160 - w; }}),
    [](const ::testing::TestParamInfo<AutoSizeCase>& testCase) { return std::string(testCase.param.name); });

TEST(ImageLayoutTest, PictureKeepsItsAspectRatioCentredInItsBox)
{
    MemoryPipeline rows(QStringLiteral("rows"), {QStringLiteral("X")});
    rows.addRow({1});
    Report report(QStringLiteral("images"));
    report.settings().margins = QMarginsF(10, 10, 10, 10);
    report.setPipeline(&rows);
    Band& detail = report.addBand(BandKind::Detail, QStringLiteral("detail"), 20);
    auto& image = detail.add<Image>(QStringLiteral("logo"));
    image.setGeometry(0, 1.058, 48.948, 16.404);
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    image.setPicture(picture);
    Generator generator(report);
    generator.generateAll();
    const auto images = primitivesOf<ImagePrimitive>(generator.document()->page(0));
    ASSERT_EQ(images.size(), 1u);
    // The picture is 2:1 and the box nearly 3:1, so the height is the limit: 16.404 high gives
    // 32.808 wide. The 16.14 left over is split, which puts the left edge at 10 + 8.07 = 18.07.
    EXPECT_NEAR(images[0]->rect.height(), 16.404, 1e-6);
    EXPECT_NEAR(images[0]->rect.width(), 32.808, 1e-6);
    EXPECT_NEAR(images[0]->rect.left(), 10 + (48.948 - 32.808) / 2, 1e-6);
    EXPECT_NEAR(images[0]->rect.top(), 10 + 1.058, 1e-6);
}

} // namespace
} // namespace report::test

/*
 * Checks that blank and drawn pictures are told apart, and that failures carry their reason. The
 * parameterised test paints a white 200x100 image, saves it as a PNG in a temporary folder and
 * inspects the file, so reading from disk is covered too. A separate test covers the two ways
 * inspect() can fail.
 */
#include "xsupport/ImageRegion.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct RegionCase {
    const char* name;
    // Paints on the white image before it is saved.
    std::function<void(QImage&)> draw;
    // Passed to inspect() as it stands, so it may reach beyond the picture.
    QRect area;
    bool content;
};

class ImageRegionCases : public ::testing::TestWithParam<RegionCase> {};

TEST_P(ImageRegionCases, TellsContentFromBlank)
{
    const RegionCase& c = GetParam();
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    c.draw(image);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(image.save(path));

    const xtest::ImageRegion region = xtest::ImageRegion::inspect(path, c.area);
    EXPECT_TRUE(region.error.isEmpty()) << region.describe().toStdString();
    EXPECT_EQ(region.hasContent(), c.content) << region.describe().toStdString();
}

void nothing(QImage&)
{}

void text(QImage& image)
{
    QPainter painter(&image);
    // 60 x 30 = 1800 black pixels out of 20000, or 9%, far above the default 0.1% threshold.
    painter.fillRect(QRect(20, 20, 60, 30), Qt::black);
}

void strayPixel(QImage& image)
{
    // Two colours, but 1 pixel of 20000 is 0.005%; the threshold of 20 pixels is what makes this
    // blank.
    image.setPixel(5, 5, qRgb(0, 0, 0));
}

// The block covers x 20 to 79, so the area starting at x 100 misses it. The names become part of
// the test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageRegionCases,
    ::testing::Values(RegionCase{"OneColourIsBlank", nothing, QRect(0, 0, 200, 100), false},
                      RegionCase{"DrawnBlockIsContent", text, QRect(0, 0, 200, 100), true},
                      RegionCase{"ContentOutsideTheAreaDoesNotCount", text, QRect(100, 0, 100, 100), false},
                      RegionCase{"OneStrayPixelIsBlank", strayPixel, QRect(0, 0, 200, 100), false},
                      RegionCase{"AreaIsClippedToThePicture", text, QRect(0, 0, 5000, 5000), true}),
    [](const ::testing::TestParamInfo<RegionCase>& param) { return std::string(param.param.name); });

TEST(ImageRegion, UnreadablePictureAndEmptyAreaSayWhy)
{
    const auto missing = xtest::ImageRegion::inspect(QStringLiteral("/nonexistent/x.png"), QRect(0, 0, 10, 10));
    EXPECT_FALSE(missing.hasContent());
    EXPECT_TRUE(missing.describe().contains(QStringLiteral("cannot read the picture /nonexistent/x.png")))
        << missing.describe().toStdString();

    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("small.png"));
    ASSERT_TRUE(image.save(path));
    // The picture ends at 9,9, so the intersection with this area is empty.
    const auto outside = xtest::ImageRegion::inspect(path, QRect(50, 50, 10, 10));
    EXPECT_FALSE(outside.hasContent());
    EXPECT_TRUE(outside.describe().contains(QStringLiteral("lies outside the 10x10 picture")))
        << outside.describe().toStdString();
}

} // namespace

#include "r01/CompanyLogo.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The logos `r01 demo-db` stores in DUVRA_FIS.EMPRESA.LOGOTIPO are bitmaps the report can load,
// each company's its own.
TEST(CompanyLogoTest, IsAReadableBitmapOfItsOwnPerCompany)
{
    QByteArray previous;
    for (int company = 1; company <= 4; ++company) {
        const QByteArray bytes = r01tool::CompanyLogo::bmp(company);
        QImage image;
        EXPECT_TRUE(image.loadFromData(bytes, "BMP")) << "company " << company;
        EXPECT_GT(image.width(), 0) << "company " << company;
        EXPECT_NE(bytes, previous) << "company " << company;
        previous = bytes;
    }
}

} // namespace

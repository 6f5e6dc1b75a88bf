/*
 * Checks that report archives read back as the document they were written from, and that bad ones
 * are refused with a message saying what is wrong. Most tests turn a document into bytes, change
 * or cut them, and read the result under the name test.raf, which the messages repeat. The
 * document is made once and shared by the tests of the fixture, so they must not change it.
 * Archives start with an eight-byte mark that a program may choose; one stored file checks that
 * old archives still open.
 */
#include "DeviceTestSupport.h"

#include "report/devices/PageArchive.h"
#include "report/model/ReportError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace report::test {
namespace {

// A one-page archive showing each picture once.
QByteArray archiveWithPictures(const std::vector<QImage>& pictures)
{
    Page page;
    page.number = 1;
    page.size = QSizeF(210, 297);
    // The pictures keep their order, so the picture at index 0 is primitive 1 of page 1 in the
    // error messages.
    for (const QImage& picture : pictures)
        page.primitives.push_back(ImagePrimitive{QRectF(10, 10, 50, 50), picture});
    Document document(QStringLiteral("pictures"));
    document.addPage(std::move(page));
    return PageArchive::toBytes(document);
}

// One bit per pixel keeps very large pictures cheap to make: 5600 x 5600 takes about 4 MB. The
// fill is needed because a new QImage has undefined pixels.
QImage blankPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_Mono);
    picture.fill(0);
    return picture;
}

class PageArchiveTest : public ::testing::Test {
protected:
    // Built once for the suite and released at its end, so the tests share one generation of the
    // report.
    static void SetUpTestSuite() { document = threePageDocument(); }
    static void TearDownTestSuite() { document.reset(); }

    // Reads the bytes and gives the error message, or an empty string if they were accepted.
    static QString errorOf(const QByteArray& bytes)
    {
        try {
            PageArchive::fromBytes(bytes, QStringLiteral("test.raf"));
        } catch (const ReportError& error) {
            return error.message();
        }
        return {};
    }

    static inline std::shared_ptr<Document> document;
};

TEST_F(PageArchiveTest, WrittenAndReadBackGivesTheSameDisplayLists)
{
    ASSERT_EQ(document->pageCount(), 3);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ReportArchive.raf"));
    PageArchive::write(*document, path);
    const Document read = PageArchive::read(path);
    EXPECT_EQ(read.title(), QStringLiteral("Monitoramento Teste"));
    ASSERT_EQ(read.pageCount(), 3);
    // Comparing page by page first makes a failure name the page that differs; the whole
    // comparison afterwards covers the rest of the document.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read.page(i), document->page(i)) << "page " << i + 1;
    EXPECT_EQ(read, *document);
}

TEST_F(PageArchiveTest, PictureUsedOnEveryPageIsStoredOnce)
{
    const QByteArray bytes = PageArchive::toBytes(*document);
    // A PNG begins with these four bytes, so counting them counts the stored pictures.
    EXPECT_EQ(bytes.count(QByteArray("\x89PNG")), 1);
}

TEST_F(PageArchiveTest, TruncatedArchiveGivesAClearError)
{
    const QByteArray bytes = PageArchive::toBytes(*document);
    // The lengths fall before the end of the mark, inside the version (9) and further into the
    // content, up to a single missing byte.
    for (const qsizetype length : {qsizetype(0), qsizetype(5), qsizetype(9), qsizetype(20), bytes.size() / 3,
                                   bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(length);
        const QString error = errorOf(bytes.left(length));
        ASSERT_FALSE(error.isEmpty());
        EXPECT_TRUE(error.startsWith(QStringLiteral("Report archive test.raf: "))) << error.toStdString();
        // With fewer than eight bytes the mark itself is incomplete, so the message need not speak
        // of truncation.
        if (length >= 8) {
            EXPECT_TRUE(error.contains(QStringLiteral("truncated"))) << error.toStdString();
        }
    }
}

TEST_F(PageArchiveTest, DamagedArchiveGivesAClearError)
{
    const QByteArray good = PageArchive::toBytes(*document);
    struct Case {
        const char* name;
        // A function, so that each input is built during its own turn of the loop; those starting
        // from the good archive change a copy.
        std::function<QByteArray()> bytes;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"not an archive", [] { return QByteArray("%PDF-1.4 something else"); }, "not a report archive"},
        {"newer format",
         [&good] {
             QByteArray b = good;
             // The version follows the mark in bytes 8 and 9, high byte first, so setting byte 9
             // gives version 99.
             b[9] = 99;
             return b;
         },
         "format version 99 is not supported"},
        {"trailing bytes", [&good] { return good + QByteArray("xx"); }, "2 bytes follow the last page"},
        {"huge page count",
         [&good] {
             QByteArray b = good;
             // The page count follows the mark (8), the version (2), the title's length (4), the
             // title (19 bytes) and 16 more bytes, so it starts at 8 + 2 + 4 + 19 + 16 = 49. A
             // longer title would move it.
             const qsizetype at = 8 + 2 + 4 + QByteArray("Monitoramento Teste").size() + 16;
             b[at] = '\x7f';
             return b;
         },
         "pages in"},
        {"picture too wide", [] { return archiveWithPictures({blankPicture(5600, 5600)}); },
         "picture 0 of page 1, primitive 1 measures 5600 x 5600 pixels; at most 4096 x 4096 are read"},
        {"picture too tall", [] { return archiveWithPictures({blankPicture(10, 4097)}); },
         "picture 0 of page 1, primitive 1 measures 10 x 4097 pixels"},
        {"pictures too large together",
         [] {
             // Both pictures respect the side limit, and only their sum is too large. The expected
             // 123 MB fits four bytes per pixel: 64,000,000 + 64,016,000 bytes are 122.1 MB of
             // 1024 x 1024 bytes, rounded up. At their own one bit per pixel they would need only
             // about 4 MB.
             return archiveWithPictures({blankPicture(4000, 4000), blankPicture(4000, 4001)});
         },
         "picture 1 of page 1, primitive 2 brings the archive's pictures to 123 MB decoded; at most 64 MB are read"},
        {"picture not a PNG",
         [] {
             QByteArray b = archiveWithPictures({blankPicture(8, 8)});
             // Breaks the signature without changing any length, so the archive's structure stays
             // intact and the fault shows when the picture is decoded.
             b[b.indexOf("\x89PNG") + 1] = 'X';
             return b;
         },
         "picture 0 of page 1, primitive 1 is not a readable PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString error = errorOf(c.bytes());
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.expected))) << error.toStdString();
    }
}

TEST_F(PageArchiveTest, PicturesWithinTheLimitsAreReadBack)
{
    // A side of exactly 4096 is still accepted. At four bytes per pixel this picture counts 16 MB,
    // so even two of them stay under 64 MB.
    const QImage picture = blankPicture(4096, 1024);
    const Document read = PageArchive::fromBytes(archiveWithPictures({picture, picture}), QStringLiteral("test.raf"));
    // Looks at the second primitive, so the repeated use of the picture must be restored too.
    const auto* image = std::get_if<ImagePrimitive>(&read.page(0).primitives.at(1));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->image.size(), QSize(4096, 1024));
    EXPECT_EQ(image->image.format(), QImage::Format_Mono);
}

TEST_F(PageArchiveTest, MarkIsTheEnginesOrTheProgramsOwnAndReadsBack)
{
    const OutputIdentity program{QStringLiteral("Test program"), QByteArrayLiteral("TSTPAGES")};
    const QByteArray neutral = PageArchive::toBytes(*document);
    const QByteArray own = PageArchive::toBytes(*document, program);
    EXPECT_TRUE(neutral.startsWith("RPTPAGES"));
    EXPECT_TRUE(own.startsWith("TSTPAGES"));
    // The mark takes the first eight bytes, so everything from byte 8 on must be equal.
    EXPECT_EQ(own.mid(8), neutral.mid(8)) << "only the mark differs";

    EXPECT_EQ(PageArchive::fromBytes(own, QStringLiteral("test.raf"), program), *document);
    EXPECT_EQ(PageArchive::fromBytes(neutral, QStringLiteral("test.raf"), program), *document)
        << "every reader takes the engine's own mark";
    EXPECT_EQ(errorOf(own),
              QStringLiteral("Report archive test.raf: not a report archive: expected the mark "
                             "\"RPTPAGES\" or \"R01PAGES\" at its start (at byte 8)"))
        << "a reader without the program's identity";
}

TEST_F(PageArchiveTest, MarkOfAnotherSizeIsRefused)
{
    // The mark has a fixed size of eight bytes. Shorter and longer ones, such as 5 or 12, are
    // refused on writing, before an unreadable archive can exist.
    for (const char* mark : {"", "PAGES", "TOOLONGPAGES"}) {
        SCOPED_TRACE(mark);
        EXPECT_THROW(PageArchive::toBytes(*document, OutputIdentity{QString(), QByteArray(mark)}), ReportError);
    }
}

// Written by the engine before the mark could be chosen, when every archive started with
// "R01PAGES": the page below, in a file of its own, so the test does not depend on today's writer.
TEST(PageArchiveBeforeMarks, OpensWithEveryIdentity)
{
    // These values describe what the stored file contains. Changing one here without the file
    // makes the comparison fail.
    Page page;
    page.number = 1;
    page.size = QSizeF(297, 210);
    TextPrimitive text;
    text.box = QRectF(10, 12, 40, 4.5);
    text.baseline = 15.5;
    text.text = QStringLiteral("Página 1 de 1");
    text.font.family = QStringLiteral("Arial");
    text.font.pointSize = 10;
    text.font.bold = true;
    page.primitives.push_back(text);
    page.primitives.push_back(RectPrimitive{QRectF(8, 10, 120, 8), Qt::black, QColor(238, 238, 238), 0.75});
    page.primitives.push_back(LinePrimitive{QPointF(8, 20), QPointF(128, 20), 1.5, Qt::black});
    QImage logo(2, 2, QImage::Format_RGB32);
    logo.fill(QColor(200, 30, 30));
    page.primitives.push_back(ImagePrimitive{QRectF(200, 5, 20, 20), logo});

    const QString fixture = QStringLiteral(R01_REPORT_FIXTURES "/ArchiveBeforeMarks.raf");
    // The old mark must be taken both by the default identity and by a program with a mark of its
    // own.
    for (const OutputIdentity& identity :
         {OutputIdentity{}, OutputIdentity{QString(), QByteArrayLiteral("TSTPAGES")}}) {
        SCOPED_TRACE(identity.archiveMark.toStdString());
        const Document read = PageArchive::read(fixture, identity);
        EXPECT_EQ(read.title(), QStringLiteral("Arquivo antigo"));
        ASSERT_EQ(read.pageCount(), 1);
        EXPECT_EQ(read.page(0), page);
    }
}

TEST_F(PageArchiveTest, MissingFileNamesTheFile)
{
    try {
        PageArchive::read(QStringLiteral("/nonexistent/ReportArchive.raf"));
        FAIL() << "expected a ReportError";
    } catch (const ReportError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("/nonexistent/ReportArchive.raf")));
    }
}

} // namespace
} // namespace report::test

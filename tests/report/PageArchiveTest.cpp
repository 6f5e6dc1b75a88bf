#include "DeviceTestSupport.h"

#include "report/PageArchive.h"
#include "report/ReportError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace report::test {
namespace {

class PageArchiveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { document = threePageDocument(); }
    static void TearDownTestSuite() { document.reset(); }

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
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read.page(i), document->page(i)) << "page " << i + 1;
    EXPECT_EQ(read, *document);
}

TEST_F(PageArchiveTest, PictureUsedOnEveryPageIsStoredOnce)
{
    const QByteArray bytes = PageArchive::toBytes(*document);
    EXPECT_EQ(bytes.count(QByteArray("\x89PNG")), 1);
}

TEST_F(PageArchiveTest, TruncatedArchiveGivesAClearError)
{
    const QByteArray bytes = PageArchive::toBytes(*document);
    for (const qsizetype length : {qsizetype(0), qsizetype(5), qsizetype(9), qsizetype(20), bytes.size() / 3,
                                   bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(length);
        const QString error = errorOf(bytes.left(length));
        ASSERT_FALSE(error.isEmpty());
        EXPECT_TRUE(error.startsWith(QStringLiteral("Report archive test.raf: "))) << error.toStdString();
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
        std::function<QByteArray()> bytes;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"not an archive", [] { return QByteArray("%PDF-1.4 something else"); }, "not a report archive"},
        {"newer format", [&good] { QByteArray b = good; b[9] = 99; return b; }, "format version 99 is not supported"},
        {"trailing bytes", [&good] { return good + QByteArray("xx"); }, "2 bytes follow the last page"},
        {"huge page count",
         [&good] {
             QByteArray b = good;
             const qsizetype at = 8 + 2 + 4 + QByteArray("Monitoramento Teste").size() + 16;
             b[at] = '\x7f';
             return b;
         },
         "pages in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString error = errorOf(c.bytes());
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.expected))) << error.toStdString();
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

}  // namespace
}  // namespace report::test

/*
 * Drives NotificationLog against a temporary program folder and checks the exact bytes it leaves
 * under LogPDV. The fixture gives the log a clock fed from a queue, so file names and line stamps
 * are known in advance, and the default locale supplies the date and time separators. Tests build
 * a fresh log for each save, so what links one save to the next is the file on disk. The later
 * tests cover failures: a folder that cannot be created is passed over silently, while an
 * unopenable file, a failed write or a refused prefix raises.
 */
#include "data/InputOutputError.h"
#include "data/NotificationLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

namespace {

using data::NotificationLog;

// Hour, minute and second have one digit each, so the expected 09:05:07 also proves the zero
// padding.
const QDateTime kMorning(QDate(2024, 3, 14), QTime(9, 5, 7));

// A program folder of its own, a clock the test sets, and the Brazilian separators.
class NotificationLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QLocale::setDefault(QLocale(QStringLiteral("pt_BR")));
    }
    // The default locale is process-wide, so it must be put back for the tests that run later.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // The clock captures this, so a log must not outlive the fixture. Once readings is empty the
    // clock stays at kMorning, so only a test about time has to fill the queue.
    NotificationLog log()
    {
        return NotificationLog(dir.path(), [this] {
            if (readings.empty())
                return kMorning;
            QDateTime next = readings.front();
            readings.pop_front();
            return next;
        });
    }
    QString logFile(const QString& name) const { return dir.filePath(QStringLiteral("LogPDV/") + name); }
    // The "<missing>" text keeps a file that could not be opened apart from an empty one when a
    // comparison fails.
    QByteArray contents(const QString& name) const
    {
        QFile file(logFile(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
    std::deque<QDateTime> readings;
};

TEST_F(NotificationLogTest, NamesTheFileByPrefixAndDay)
{
    // An empty prefix gives Notificacoes_, and a given prefix replaces it whole. The day follows
    // as year, month and day with two digits each, so 14/03/2024 becomes 240314.
    log().save(QStringLiteral("a"), QString());
    log().save(QStringLiteral("b"), QStringLiteral("Balanca_"));
    EXPECT_TRUE(QFileInfo::exists(logFile(QStringLiteral("Notificacoes_240314.txt"))));
    EXPECT_TRUE(QFileInfo::exists(logFile(QStringLiteral("Balanca_240314.txt"))));
    EXPECT_EQ(log().filePath(QString(), QDate(2023, 12, 31)), logFile(QStringLiteral("Notificacoes_231231.txt")));
}

struct LineCase {
    const char* name;
    const char* message;
    const char* expected;
};

class NotificationLogLineTest : public NotificationLogTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(NotificationLogLineTest, ChoosesTheLineByTheMarkers)
{
    log().save(QString::fromUtf8(GetParam().message), QString());
    EXPECT_EQ(contents(QStringLiteral("Notificacoes_240314.txt")), QByteArray(GetParam().expected));
}

// Markers are found as case-sensitive substrings: REINICIOU holds INICIO and CONFIMADO holds FIM.
// A marked line gets no stamp, FIM adds an empty line, and INICIO wins when both occur. The last
// message goes in as UTF-8 and comes out with one byte per character, € as 80. In such literals a
// hex digit right after an \x escape would be read as part of it.
const LineCase kLineCases[] = {
    {"Plain", "Pesagem gravada", "14/03/2024 09:05:07 - Pesagem gravada\r\n"},
    {"StartMarker", "INICIO do turno", "INICIO do turno\r\n"},
    {"EndMarkerThenEmptyLine", "FIM do turno", "FIM do turno\r\n\r\n"},
    {"BothMarkersCountAsStart", "FIM e INICIO", "FIM e INICIO\r\n"},
    {"MarkerAnywhere", "turno: INICIO", "turno: INICIO\r\n"},
    {"LongerWordWithTheMarker", "REINICIOU", "REINICIOU\r\n"},
    {"LongerWordWithTheEndMarker", "CONFIMADO", "CONFIMADO\r\n\r\n"},
    {"LowerCaseIsNoMarker", "inicio do turno", "14/03/2024 09:05:07 - inicio do turno\r\n"},
    {"MixedCaseIsNoMarker", "Fim do turno", "14/03/2024 09:05:07 - Fim do turno\r\n"},
    {"WrittenInTheHostsCodePage", "Inspeção €", "14/03/2024 09:05:07 - Inspe\xE7\xE3o \x80\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, NotificationLogLineTest, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& test) { return std::string(test.param.name); });

TEST_F(NotificationLogTest, AppendsToTheDaysFile)
{
    log().save(QStringLiteral("INICIO"), QString());
    log().save(QStringLiteral("um"), QString());
    log().save(QStringLiteral("FIM"), QString());
    EXPECT_EQ(contents(QStringLiteral("Notificacoes_240314.txt")),
              QByteArray("INICIO\r\n14/03/2024 09:05:07 - um\r\nFIM\r\n\r\n"));
}

TEST_F(NotificationLogTest, ReadsTheClockTwiceAcrossMidnight)
{
    // The first reading names the file and the second stamps the line, hence a line of the 15th in
    // the file of the 14th. A single reading, or the two in the other order, would change the
    // result.
    readings = {QDateTime(QDate(2024, 3, 14), QTime(23, 59, 59)), QDateTime(QDate(2024, 3, 15), QTime(0, 0, 0))};
    log().save(QStringLiteral("virada"), QString());
    EXPECT_EQ(contents(QStringLiteral("Notificacoes_240314.txt")), QByteArray("15/03/2024 00:00:00 - virada\r\n"));
}

TEST_F(NotificationLogTest, UsesTheLocalesSeparators)
{
    // Replaces the pt_BR of SetUp. Both separators become dots, but the order of day, month and
    // year and the file name stay the same.
    QLocale::setDefault(QLocale(QStringLiteral("fi_FI")));
    log().save(QStringLiteral("x"), QString());
    EXPECT_EQ(contents(QStringLiteral("Notificacoes_240314.txt")), QByteArray("14.03.2024 09.05.07 - x\r\n"));
}

TEST_F(NotificationLogTest, UncreatableFolderWritesNothingAndRaisesNothing)
{
    // A plain file stands where the program folder should be, so no folder can be made below it,
    // whatever rights the user running the test has.
    QFile blocker(dir.filePath(QStringLiteral("program")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const NotificationLog blocked(blocker.fileName(), [] { return kMorning; });
    EXPECT_NO_THROW(blocked.save(QStringLiteral("perdida"), QString()));
    EXPECT_FALSE(QFileInfo::exists(blocked.folderPath()));
}

TEST_F(NotificationLogTest, AFileThatCannotBeOpenedRaises)
{
    // Makes a directory under the log file's own name. LogPDV then exists, and it is the opening
    // of the file that fails.
    ASSERT_TRUE(QDir().mkpath(logFile(QStringLiteral("Notificacoes_240314.txt"))));
    try {
        log().save(QStringLiteral("x"), QString());
        FAIL() << "a directory in the file's place must raise";
    } catch (const data::InputOutputError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("Notificacoes_240314.txt")))
            << error.what();
    }
}

TEST_F(NotificationLogTest, AWriteErrorRaises)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full on this system";
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("LogPDV"))));
    // The device opens normally but refuses data for lack of space, so this reaches the write
    // error and not the open error. The link bears the name that the prefix and the day produce.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), logFile(QStringLiteral("Cheio_240314.txt"))));
    EXPECT_THROW(log().save(QStringLiteral("x"), QStringLiteral("Cheio_")), data::InputOutputError);
}

TEST_F(NotificationLogTest, APrefixThatWouldLeaveTheFolderIsRefused)
{
    // The backslash and drive forms are refused on every platform, also where they are ordinary
    // characters, and so is a..b, although it names no parent folder.
    for (const char* prefix : {"..", "../", "../../etc/x", "/tmp/x", "sub/x", "sub\\x", "C:x", "a..b"}) {
        EXPECT_THROW(log().save(QStringLiteral("x"), QLatin1String(prefix)), std::invalid_argument) << prefix;
    }
    // LogPDV itself must be absent too, so the prefix has to be checked before the folder is
    // created.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList())
        << "nothing may be written for a refused prefix";
}

} // namespace

/*
 * Checks what happens to the target file when writing an output fails, and that a good write
 * replaces it. The same tests run over a list of outputs, each reduced to a function that takes a
 * file name, so whole-document and streamed writers meet the same conditions. Failures are
 * provoked with a file size limit, a missing folder, a folder's own name and a full device. Two
 * further tests write to a named pipe, which a background thread drains.
 */
#include "DeviceTestSupport.h"

#include "report/generation/Generator.h"
#include "report/devices/FileWriteError.h"
#include "report/devices/PageArchive.h"
#include "report/devices/PageArchiveWriter.h"
#include "report/devices/PdfDevice.h"
#include "report/devices/PdfPageWriter.h"
#include "report/devices/XlsxWorkbook.h"
#include "report/model/ReportError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <thread>
#include <unistd.h>

namespace report::test {
namespace {

// Files of this process cannot grow past `bytes` while it lives: writes fail as on a full disk.
class FileSizeLimit {
public:
    // Ignoring SIGXFSZ matters because its default action ends the process; when it is ignored,
    // the write that passes the limit fails with an error code instead.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        // Only the soft limit is lowered. The hard limit stays as it was, so an unprivileged
        // process can raise the soft one again in the destructor.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Lifts the limit before the old signal handler returns, so no write can meet the limit with
    // the default action in force.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the saved limit a second time, possibly while another limit is in
    // force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

// A named pipe with a reader collecting what arrives, as a device the output goes to.
class PipeReader {
public:
    explicit PipeReader(const QString& path)
    {
        ::mkfifo(QFile::encodeName(path).constData(), 0600);
        // Opening without blocking returns at once although nobody writes yet; a blocking open for
        // reading would wait here for a writer and stall the test.
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        reader_ = std::thread([this] {
            char buffer[4096];
            for (;;) {
                const ssize_t got = ::read(fd_, buffer, sizeof buffer);
                // A read of 0 bytes means that no writer has the pipe open, which is true both
                // before the first one comes and after the last one leaves. Having received data
                // tells the two apart. EAGAIN means a writer is connected but has sent nothing
                // yet, so the loop waits a millisecond and tries again.
                if (got > 0)
                    received_.append(buffer, static_cast<qsizetype>(got));
                else if (got == 0 && writerSeen_)
                    return;
                else if (got == 0 || errno == EAGAIN)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                else
                    return;
                if (got > 0)
                    writerSeen_ = true;
            }
        });
    }
    ~PipeReader()
    {
        // The thread is already joined if received() was called. It must have ended before the
        // descriptor it reads from is closed.
        if (reader_.joinable())
            reader_.join();
        ::close(fd_);
    }
    // Waits for the writer to close its end.
    QByteArray received()
    {
        // Joining also makes the thread's bytes visible to the caller. It can be done once, so
        // call this at most once per reader, and only after something has been written, as the
        // thread waits for data before it accepts an end.
        reader_.join();
        return received_;
    }

private:
    int fd_ = -1;
    // Used by the reader thread alone, so it needs no lock.
    bool writerSeen_ = false;
    QByteArray received_;
    std::thread reader_;
};

using WriteOutput = std::function<void(const QString& fileName)>;

// One way of writing a file. The name becomes part of the test's name and also selects the special
// case in EachFailureNamesItsCause.
struct Output {
    const char* name;
    WriteOutput write;
};

// Made on first use: the list of outputs is built before the application object exists.
const Document& document()
{
    static const std::shared_ptr<Document> pages = threePageDocument();
    return *pages;
}

std::vector<Output> outputs()
{
    // Turns a function that makes a writer into an output: the writer is the generator's page
    // sink, so it must be set before generating and finished afterwards. An error thrown on the
    // way leaves through the lambda without finish() being called.
    const auto streamed = [](auto makeWriter) {
        return [makeWriter](const QString& fileName) {
            DeviceTestReport devices(60);
            auto writer = makeWriter(fileName);
            Generator generator(devices.report);
            generator.setPageSink(&writer);
            generator.generateAll();
            writer.finish();
        };
    };
    return {
        {"PDF", [](const QString& fileName) { PdfDevice::write(document(), fileName); }},
        {"archive", [](const QString& fileName) { PageArchive::write(document(), fileName); }},
        {"streamed PDF", streamed([](const QString& f) { return PdfPageWriter(f, QStringLiteral("t")); })},
        {"streamed archive", streamed([](const QString& f) { return PageArchiveWriter(f, QStringLiteral("t")); })},
        {"spreadsheet",
         [](const QString& fileName) {
             XlsxWorkbook book(fileName);
             XlsxSheet& sheet = book.addSheet(QStringLiteral("Rows"));
             // Enough rows to take the workbook past the 1024 bytes that the size limit allows.
             for (int row = 0; row < 200; ++row)
                 sheet.writeText(row, 0, QStringLiteral("row %1").arg(row));
             book.finish();
         }},
    };
}

class OutputFailureTest : public ::testing::TestWithParam<Output> {
protected:
    QString writeEarlierFile(const char* name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("earlier");
        return path;
    }

    QByteArray contentsOf(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    // Gives the message of a ReportError, or an empty string when the output was written. An
    // exception of another type is not caught and fails the test.
    QString errorOf(const QString& fileName)
    {
        try {
            GetParam().write(fileName);
        } catch (const ReportError& error) {
            return error.message();
        }
        return {};
    }

    // The cause the failure gives, or nothing when the output was written.
    std::optional<FileWriteCause> causeOf(const QString& fileName)
    {
        try {
            GetParam().write(fileName);
        } catch (const FileWriteError& error) {
            // The error must carry the name the caller asked for, not that of some temporary file.
            EXPECT_EQ(error.fileName(), fileName);
            return error.cause();
        }
        return std::nullopt;
    }

    QTemporaryDir dir;
};

TEST_P(OutputFailureTest, FullDiskIsAnErrorAndTheEarlierFileSurvives)
{
    const QString path = writeEarlierFile("Report.out");
    QString error;
    {
        // The inner scope lifts the limit before the checks, which read files and may print.
        FileSizeLimit full(1024);
        error = errorOf(path);
    }
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot write the "))) << error.toStdString();
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_EQ(contentsOf(path), QByteArray("earlier"));
    // The folder must hold nothing but the earlier file, so a partly written temporary file left
    // behind fails here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Report.out")});
}

TEST_P(OutputFailureTest, MissingFolderIsAnErrorNamingTheFile)
{
    const QString path = dir.filePath(QStringLiteral("missing/Report.out"));
    const QString error = errorOf(path);
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
}

// A program tells the user why in its own words, so the cause comes with the error.
TEST_P(OutputFailureTest, EachFailureNamesItsCause)
{
    // Compared as std::string, because comparing the character pointers would compare addresses.
    const bool streamedArchive = std::string(GetParam().name) == "streamed archive";
    const struct {
        const char* situation;
        std::function<QString()> target; // the file to write, the situation made
        FileWriteCause cause;
    } cases[] = {
        {"missing folder", [this] { return dir.filePath(QStringLiteral("missing/Report.out")); },
         FileWriteCause::FolderMissing},
        {"a folder's name", [this] { return dir.path(); }, FileWriteCause::IsFolder},
        {"always-full device", [] { return QStringLiteral("/dev/full"); },
         // A streamed archive writes its page count last, which a device cannot take.
         streamedArchive ? FileWriteCause::NotAFile : FileWriteCause::DiskFull},
    };
    for (const auto& c : cases) {
        const QString target = c.target();
        // The full device does not exist on every system, so its case is passed over where it is
        // missing.
        if (target.startsWith(QStringLiteral("/dev/")) && !QFileInfo::exists(target))
            continue;
        // A write that succeeds gives an empty optional, which equals no cause and so fails as
        // well.
        EXPECT_EQ(causeOf(target), c.cause) << c.situation;
    }
    std::optional<FileWriteCause> limited;
    {
        FileSizeLimit full(1024);
        limited = causeOf(dir.filePath(QStringLiteral("Report.out")));
    }
    // The size limit and the full device are different errors to the system, file too large
    // against no space left, and the cause must keep them apart.
    EXPECT_EQ(limited, FileWriteCause::TooLarge) << "past the file size limit";
}

TEST_P(OutputFailureTest, CompleteOutputReplacesTheEarlierFile)
{
    const QString path = writeEarlierFile("Report.out");
    EXPECT_EQ(errorOf(path), QString());
    // The size also shows that this output would pass the 1024-byte limit which the failure tests
    // rely on.
    EXPECT_GT(contentsOf(path).size(), 1024);
}

INSTANTIATE_TEST_SUITE_P(Devices, OutputFailureTest, ::testing::ValuesIn(outputs()),
                         [](const ::testing::TestParamInfo<Output>& param) {
                             std::string name = param.param.name;
                             // Test names may hold only letters, digits and underscores, so
                             // "streamed PDF" becomes "streamed_PDF".
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// A pipe or device is written in place: renaming a finished file over it would replace it.
TEST(OutputToAPipeTest, PdfGoesThroughThePipeWhichStaysAPipe)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pipe"));
    // The reader comes before the writer, since opening a pipe for writing needs a reader at the
    // other end.
    PipeReader reader(path);
    PdfDevice::write(*threePageDocument(), path);
    EXPECT_TRUE(reader.received().startsWith("%PDF"));
    // Had a finished file been renamed over the pipe, the path would now be a regular file.
    EXPECT_FALSE(QFileInfo(path).isFile());
}

TEST(OutputToAPipeTest, StreamedArchiveRefusesAPipeAndWholeDocumentArchiveGoesThrough)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pipe"));
    PipeReader reader(path);
    try {
        // The refusal comes from the constructor. The same reader then takes the next archive, and
        // the exact comparison below shows that the refused writer sent no bytes of its own.
        PageArchiveWriter refused(path, QStringLiteral("t"));
        FAIL() << "expected a ReportError";
    } catch (const ReportError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("not a file"))) << error.message().toStdString();
    }
    const auto document = threePageDocument();
    PageArchive::write(*document, path);
    EXPECT_EQ(reader.received(), PageArchive::toBytes(*document));
    EXPECT_FALSE(QFileInfo(path).isFile());
}

} // namespace
} // namespace report::test

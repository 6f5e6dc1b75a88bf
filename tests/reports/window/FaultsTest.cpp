// Faults of the world during a run of the R01 window: the database file turning unreadable or
// locked between two statements, the connection closed under the run, a full disk while the
// PDF is written. Each ends the run with the standard error message, and the next run works once
// the fault is gone.

#include "R01HostFixture.h"
#include "R01WindowSeams.h"

#include "dac/StatementTrace.h"
#include "forms/FormCreation.h"
#include "forms/MaskedDateEdit.h"
#include "forms/StandardMessage.h"
#include "forms/U_Preview7.h"
#include "report/widgets/PrintDialog.h"
#include "report/widgets/ReportViewer.h"
#include "reports/r01/U_RMonitoramentoDiarioRastreabilidadeV8.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QToolButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Window = TF_RMonitoramentoDiarioRastreabilidadeV8;

// Runs the window against a host database with one lot and breaks something at a chosen statement.
// The connection's trace hook watches the statements go by and fires the pending fault when
// statementKind names the awaited step; the seams collect the messages and count the previews.
class R01FaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        R01WindowSeams::addOneLot(host);

        host.library().DBXConnection.setTraceHook([this](const dac::TraceEvent& event) {
            // The fault fires once. It is moved out and cleared before it is called, since a
            // moved-from std::function is not guaranteed to be empty, and an empty `fault` is what
            // later tells that the step was reached.
            if (fault && R01WindowSeams::statementKind(event.sql) == faultStep) {
                const auto once = std::move(fault);
                fault = nullptr;
                once();
            }
        });
        window.reset(forms::CreateForm<Window>(nullptr, host.library()));
        window->show();
        window->cxDateEditDataAbate->setDate(R01HostFixture::kDay);
    }

    void TearDown() override
    {
        // The hook uses members of this fixture that are destroyed before `host`, so it is taken
        // off the connection while they still exist.
        window.reset();
        host.library().DBXConnection.setTraceHook({});
    }

    // Runs "Visualiza" with the fault made just before the step's statement; expects one
    // message holding `words`, then a clean second run after `mend`.
    void expectReportedAndRecovered(const QString& step, std::function<void()> makeFault,
                                    const std::function<void()>& mend, const QString& words)
    {
        // Must be spelled exactly as R01WindowSeams::statementKind returns it, or the fault never
        // fires.
        faultStep = step;
        fault = std::move(makeFault);
        window->B_Visualiza->click();
        EXPECT_FALSE(fault) << "the step " << step.toStdString() << " never ran";
        // Stops here on failure because front() needs a message. An ASSERT only leaves this
        // helper, so `mend` is then not called and the calling test goes on.
        ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
        EXPECT_TRUE(messages.front().contains(words)) << messages.front().toStdString();
        EXPECT_EQ(previews, 0);

        mend();
        messages.clear();
        // The same window runs again; `fault` is empty by now, so the hook lets every statement
        // through.
        window->B_Visualiza->click();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        // The count is not reset between the runs: the failed one added nothing, so one preview in
        // all is the second run's.
        EXPECT_EQ(previews, 1);
    }

    // Declared before `window`, and so destroyed after it, because the window works on this host's
    // library.
    R01HostFixture host;
    std::unique_ptr<Window> window;
    QString faultStep;
    std::function<void()> fault;
    R01WindowSeams seams;
    // Short names for the seams' own list and counter; they refer into `seams` and so stand after
    // it.
    QStringList& messages = seams.messages;
    int& previews = seams.previews;
};

// The first bytes of the file say what it is: garbage there makes it no database at all.
TEST_F(R01FaultsTest, TheDatabaseFileTurnsUnreadableBetweenSteps)
{
    QByteArray header;
    const auto overwriteHeader = [this](const QByteArray& bytes) {
        QFile file(host.path());
        // ReadWrite keeps the rest of the file, where WriteOnly alone would truncate it. Only the
        // first 100 bytes change, and writing the saved ones back restores the database.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_EQ(file.write(bytes), bytes.size());
    };
    {
        QFile file(host.path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        header = file.read(100);
    }
    expectReportedAndRecovered(
        QStringLiteral("Q_InsereLegendas"), [&] { overwriteHeader(QByteArray(100, 'x')); },
        [&] { overwriteHeader(header); }, QStringLiteral("not a database"));
}

TEST_F(R01FaultsTest, TheDatabaseIsLockedByAnotherWriterBetweenSteps)
{
    const QString name = QStringLiteral("faults-writer");
    {
        // This handle goes at the end of the block, because removeDatabase must not find one still
        // in use.
        QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        writer.setDatabaseName(host.path());
        ASSERT_TRUE(writer.open());
    }
    // The transaction belongs to the named connection and not to the temporary query, so the
    // exclusive lock lasts until the rollback in the mending step.
    expectReportedAndRecovered(
        QStringLiteral("Q_InsereLegendas"),
        [&] { ASSERT_TRUE(QSqlQuery(QSqlDatabase::database(name)).exec(QStringLiteral("begin exclusive"))); },
        [&] { QSqlQuery(QSqlDatabase::database(name)).exec(QStringLiteral("rollback")); }, QStringLiteral("locked"));
    QSqlDatabase::database(name).close();
    QSqlDatabase::removeDatabase(name);
}

TEST_F(R01FaultsTest, TheConnectionIsClosedUnderTheRun)
{
    // Nothing is mended: the next run has to succeed although the test itself never reopens the
    // connection.
    expectReportedAndRecovered(
        QStringLiteral("emissao"), [&] { host.library().DBXConnection.close(); }, [] {}, QString());
}

// A small file system of its own, filled up to a few kilobytes, when this user may mount one.
class FullDisk {
public:
    FullDisk()
    {
        if (!folder_.isValid())
            return;
        // Anything but exit code 0, whether mount is refused or cannot be started, leaves mounted_
        // false, and the test skips.
        mounted_ = QProcess::execute(QStringLiteral("mount"),
                                     {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                      QStringLiteral("size=256k"), QStringLiteral("tmpfs"), folder_.path()})
            == 0;
    }
    ~FullDisk()
    {
        // Runs before folder_ is destroyed, so the temporary folder is no longer a mount point
        // when QTemporaryDir removes it. Files opened on the disk must be closed by then.
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {folder_.path()});
    }
    bool mounted() const { return mounted_; }
    QString path(const QString& name) const { return folder_.filePath(name); }
    // Leaves the file system with no room for a page.
    bool fill()
    {
        QFile filler(path(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        // 256k holds at most 64 blocks of 4096 bytes, so the loop ends soon. The flush matters:
        // QFile buffers, and the missing space may show only when the buffer is written out.
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        return true;
    }
    void free() { QFile::remove(path(QStringLiteral("filler"))); }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
};

struct OutputFileCase {
    const char* name;
    report::PrintDestination destination;
    const char* file;
    QByteArray magic; // how a written file begins
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class R01FullDiskTest : public R01FaultsTest, public ::testing::WithParamInterface<OutputFileCase> {};

TEST_P(R01FullDiskTest, AFullDiskWhileTheFileIsWrittenKeepsTheEarlierFile)
{
    FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "this user cannot mount a small tmpfs to fill";
    const QString output = disk.path(QString::fromLatin1(GetParam().file));
    // Starts with the same magic as a real file, so the beginning alone cannot tell the old file
    // from a new one.
    const QByteArray earlier = GetParam().magic + " an earlier report\n";
    {
        QFile file(output);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
    }
    // Stands in for the user: keeps the dialog's own choice except for the destination and the
    // path.
    window->setPrintDialogRunner([&](report::PrintDialog& dialog) {
        report::PrintDialogResult choice = dialog.choice();
        choice.destination = GetParam().destination;
        choice.filePath = output;
        dialog.setChoice(choice);
        return true;
    });
    // Filled only after the earlier file is written, which needs room itself.
    ASSERT_TRUE(disk.fill());
    window->B_Imprime->click();
    ASSERT_EQ(messages.size(), 1) << "a full disk was reported as success";
    EXPECT_TRUE(messages.front().contains(QLatin1String(GetParam().file))) << messages.front().toStdString();
    QFile kept(output);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Byte for byte the same, so a writer that emptied the target before the new file was complete
    // would fail here.
    EXPECT_EQ(kept.readAll(), earlier);
    kept.close();

    disk.free();
    messages.clear();
    window->B_Imprime->click();
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Arquivo gravado em %1").arg(output)}));
    QFile written(output);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The magic matches the earlier file too, so the size decides: for the PDF that file was 5 +
    // 19 = 24 bytes.
    EXPECT_TRUE(written.read(GetParam().magic.size()) == GetParam().magic && written.size() > earlier.size());
}

INSTANTIATE_TEST_SUITE_P(Files, R01FullDiskTest,
                         ::testing::Values(OutputFileCase{"Pdf", report::PrintDestination::PdfFile, "R01.pdf", "%PDF-"},
                                           OutputFileCase{"Archive", report::PrintDestination::ArchiveFile, "R01.raf",
                                                          "R01PAGES"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace

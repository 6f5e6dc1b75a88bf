#include "HostFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

enum class Host { C, Python };
enum class Display { Offscreen, None };

struct ExitCase {
    const char* name;
    Host host;
    Display display;
    QStringList calls; // "connect" (followed by the connection text) or "libexit"
    const char* output; // what the host prints between "loaded" and its last line
};

std::ostream& operator<<(std::ostream& out, const ExitCase& exitCase)
{
    return out << exitCase.name;
}

// A host that returns from main without unloading the library: the library's unload runs
// after the C runtime's exit handlers. The process must end normally with its buffered
// output intact, whatever was called before.
class HostExitTest : public ::testing::TestWithParam<ExitCase> {
protected:
    QProcessEnvironment environment(Display display) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (display == Display::Offscreen)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("R01_SETTINGS"), host.writeSettingsFile(database));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
#ifdef R01_SANITIZER_RUNTIME
        // What the library never frees at exit is left to the system on purpose; Python is
        // not built with the sanitizers, so their runtime must be loaded first.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(R01_SANITIZER_RUNTIME));
#endif
        return environment;
    }

    QString connectionTextFile() const
    {
        const QString path = QDir(host.folder()).filePath(QStringLiteral("connection.txt"));
        QFile file(path);
        const QByteArray text = HostFixture::connectionText(database, "1");
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            ADD_FAILURE() << "cannot write " << path.toStdString();
        return path;
    }

    QTemporaryDir runtimeDir;
    HostFixture host;
    QString database = host.createDatabase(QStringLiteral("host.db"));
};

TEST_P(HostExitTest, EndsNormallyWithItsOutputIntact)
{
    const ExitCase& exitCase = GetParam();
    QStringList arguments{QStringLiteral(R01_MODULE_LIBRARY)};
    for (const QString& call : exitCase.calls) {
        arguments << call;
        if (call == QLatin1String("connect"))
            arguments << connectionTextFile();
    }
    const std::string expected = std::string("loaded\n") + exitCase.output + "returning from main without unloading\n";

    QProcess process;
    process.setProcessEnvironment(environment(exitCase.display));
    // A file, so the host's output is fully buffered until the process ends.
    const QString output = QDir(host.folder()).filePath(QStringLiteral("stdout.txt"));
    process.setStandardOutputFile(output);
    if (exitCase.host == Host::C) {
        process.start(QStringLiteral(R01_EXITING_HOST), arguments);
    } else {
        process.start(QStringLiteral("python3"), QStringList{QStringLiteral(R01_EXITING_HOST_PY)} + arguments);
    }
    ASSERT_TRUE(process.waitForStarted()) << process.errorString().toStdString();
    ASSERT_TRUE(process.waitForFinished(120000));
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << errors.toStdString();
    QFile written(output);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), expected) << errors.toStdString();
}

const QString kConnect = QStringLiteral("connect");
const QString kLibExit = QStringLiteral("libexit");

// Without a display the module cannot start Qt, so a connect fails, and says why.
INSTANTIATE_TEST_SUITE_P(
    , HostExitTest,
    ::testing::Values(
        ExitCase{"C_LoadOnly", Host::C, Display::Offscreen, {}, ""},
        ExitCase{"C_LoadOnlyWithoutDisplay", Host::C, Display::None, {}, ""},
        ExitCase{"C_Connected", Host::C, Display::Offscreen, {kConnect}, "DBSyncXE: ok\n"},
        ExitCase{"C_ConnectFailedWithoutDisplay", Host::C, Display::None, {kConnect}, "DBSyncXE: failed\n"},
        ExitCase{"C_LibExit", Host::C, Display::Offscreen, {kConnect, kLibExit}, "DBSyncXE: ok\nLibExit: ok\n"},
        ExitCase{"C_LibExitTwice",
                 Host::C,
                 Display::Offscreen,
                 {kConnect, kLibExit, kLibExit},
                 "DBSyncXE: ok\nLibExit: ok\nLibExit: ok\n"},
        ExitCase{"C_LibExitWithoutDisplay", Host::C, Display::None, {kLibExit}, "LibExit: ok\n"},
        ExitCase{"Python_LoadOnly", Host::Python, Display::Offscreen, {}, ""},
        ExitCase{"Python_Connected", Host::Python, Display::Offscreen, {kConnect}, "DBSyncXE: ok\n"},
        ExitCase{
            "Python_LibExit", Host::Python, Display::Offscreen, {kConnect, kLibExit}, "DBSyncXE: ok\nLibExit: ok\n"},
        ExitCase{"Python_LibExitTwiceWithoutDisplay",
                 Host::Python,
                 Display::None,
                 {kLibExit, kLibExit},
                 "LibExit: ok\nLibExit: ok\n"}),
    [](const ::testing::TestParamInfo<ExitCase>& exitCase) { return std::string(exitCase.param.name); });

} // namespace

/*
 * Loads the module's shared library into this Qt process and calls its C exports through pointers,
 * as a host would. Each fixture test gets its own settings, database, load and unload, while one
 * QApplication serves the whole suite. Effects are observed from outside: errors through the
 * callback and the last-error call, windows through Qt's list of top-level widgets, and database
 * sessions through the files the process holds open. A derived fixture loads a copy from another
 * folder, and the final test only lists the library's symbols without loading it.
 */
#include "HostFixture.h"

#include "module/r01module.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The context must be the vector handed over at registration. Storing the message as a std::string
// copies it, so nothing depends on how long the module keeps its text.
void R01_CALL collectError(const char* message, void* context)
{
    static_cast<std::vector<std::string>*>(context)->push_back(message);
}

// Counts before throwing, so a test can tell that the callback ran even though it never returns
// normally.
void R01_CALL throwingCallback(const char*, void* context)
{
    ++*static_cast<int*>(context);
    throw std::runtime_error("the host's callback failed");
}

// The files this process holds open, by canonical path.
QStringList openFiles()
{
    QStringList files;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    // Each entry is a symbolic link named after a descriptor number, and its target is the open
    // file. The System filter is needed to list links whose target is not an ordinary path, such
    // as sockets and pipes.
    for (const QFileInfo& descriptor :
         descriptors.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        files << descriptor.symLinkTarget();
    return files;
}

// Link targets under /proc are fully resolved, so a path has to be resolved too before the two are
// compared. The result is empty for a file that does not exist; ask only about databases already
// created.
QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

// The list of top-level widgets includes hidden ones, so this finds the window although it is
// never seen. It sees the module's widgets because host and module share one Qt in the process.
bool hostWindowExists()
{
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("R01HostWindow"))
            return true;
    }
    return false;
}

// Returns nullptr when there is no such window. The widget belongs to the module, so the pointer
// must not be used after LibExit or an unload.
const QWidget* topLevelNamed(const QString& name)
{
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name)
            return widget;
    }
    return nullptr;
}

// A host that is itself a Qt application loads the library into its own process.
class ModuleInProcessTest : public ::testing::Test {
protected:
    // QApplication keeps references to argc and argv for its whole life, so they are static. It
    // exists before any load of the library, which is what makes this process a Qt host. The
    // derived fixture inherits these two functions and gets an application of its own.
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "qt-host";
        static char* argv[] = {name, nullptr};
        application = new QApplication(argc, argv);
    }
    static void TearDownTestSuite()
    {
        delete application;
        application = nullptr;
    }

    // The settings path goes into the environment before dlopen, because the module already does
    // work while it loads. RTLD_NOW reports unresolved functions here instead of at a later call,
    // and RTLD_LOCAL keeps the module's symbols out of the global scope, so each export is fetched
    // through the handle. The callback comes last, once its own pointer has been resolved.
    void SetUp() override
    {
        qputenv("R01_SETTINGS", host.writeSettingsFile(database).toLocal8Bit());
        handle = dlopen(libraryPath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        resolve("DBSyncXE", dbSyncXE);
        resolve("SetEmpresa", setEmpresa);
        resolve("LibExit", libExit);
        resolve("R01_LastError", lastError);
        resolve("R01_ClearError", clearError);
        resolve("R01_SetErrorCallback", setErrorCallback);
        setErrorCallback(&collectError, &errors);
    }
    // The handle is null when the load failed or when a test has already unloaded the library. The
    // error list and the temporary folder are members, so they outlive the unload.
    void TearDown() override
    {
        if (handle != nullptr) {
            EXPECT_EQ(dlclose(handle), 0) << dlerror();
        }
        qunsetenv("R01_SETTINGS");
    }

    // The pointer's type is deduced from the member passed in, which keeps the cast in line with
    // the header's declaration.
    template <typename Function>
    void resolve(const char* name, Function& target)
    {
        target = reinterpret_cast<Function>(dlsym(handle, name));
        ASSERT_NE(target, nullptr) << name;
    }

    // Asks for the length first, then fetches the text. The length excludes the terminator, so an
    // error of 3 bytes needs a buffer of 4, and pop_back removes the extra byte again. With no
    // error the result is an empty string.
    std::string lastErrorText() const
    {
        std::string text(static_cast<std::size_t>(lastError(nullptr, 0)) + 1, '\0');
        lastError(text.data(), static_cast<int>(text.size()));
        text.pop_back();
        return text;
    }

    void connect(const QByteArray& text) { dbSyncXE(nullptr, nullptr, text.constData()); }

    static inline QApplication* application = nullptr;
    // Not const: the derived fixture points it at its copy in the constructor, before SetUp loads
    // the library.
    QString libraryPath = QStringLiteral(R01_MODULE_LIBRARY);
    HostFixture host;
    // Initialized by a call on host, so it must stay declared after it.
    QString database = host.createDatabase(QStringLiteral("host.db"));
    void* handle = nullptr;
    // decltype takes only the types from the header; it makes no reference that would link the
    // exports into this program.
    decltype(&DBSyncXE) dbSyncXE = nullptr;
    decltype(&SetEmpresa) setEmpresa = nullptr;
    decltype(&LibExit) libExit = nullptr;
    decltype(&R01_LastError) lastError = nullptr;
    decltype(&R01_ClearError) clearError = nullptr;
    decltype(&R01_SetErrorCallback) setErrorCallback = nullptr;
    std::vector<std::string> errors;
};

// Loading alone makes no host window; the first connect does. LibExit removes the window but must
// leave the application, which belongs to the host, and calling it a second time is not an error.
TEST_F(ModuleInProcessTest, UsesTheHostsApplicationAndLeavesItRunning)
{
    EXPECT_EQ(lastError(nullptr, 0), 0) << lastErrorText();
    EXPECT_FALSE(hostWindowExists());
    connect(HostFixture::connectionText(database, "1"));
    EXPECT_EQ(lastError(nullptr, 0), 0) << lastErrorText();
    EXPECT_TRUE(hostWindowExists()) << "the first connect makes the hidden window";
    setEmpresa(3);
    EXPECT_TRUE(errors.empty());
    libExit();
    EXPECT_FALSE(hostWindowExists());
    EXPECT_EQ(QCoreApplication::instance(), application);
    libExit();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// There is no connect here: the dialogs do not depend on a database session. Both must be gone
// after LibExit.
TEST_F(ModuleInProcessTest, TheLookupDialogsExistHiddenFromLoadUntilLibExit)
{
    for (const char* name : {"F_PesquisaGlobal7", "F_PesquisaGlobal7Report"}) {
        const QWidget* dialog = topLevelNamed(QLatin1String(name));
        ASSERT_NE(dialog, nullptr) << name << " is created at load";
        EXPECT_FALSE(dialog->isVisible()) << name;
    }
    libExit();
    EXPECT_EQ(topLevelNamed(QStringLiteral("F_PesquisaGlobal7")), nullptr);
    EXPECT_EQ(topLevelNamed(QStringLiteral("F_PesquisaGlobal7Report")), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Both channels must carry the same text, and the rejected password must not appear in it.
TEST_F(ModuleInProcessTest, ErrorsReachTheCallbackAndTheLastError)
{
    QByteArray wrong = HostFixture::connectionText(database, "1");
    wrong.replace(HostFixture::kPassword, "errada");
    connect(wrong);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(lastErrorText(), errors[0]);
    EXPECT_NE(errors[0].find("ORA-01017"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find("errada"), std::string::npos) << errors[0];

    // Of the 10 bytes one goes to the terminator, which leaves 9 for text. The return value is
    // still the full length, so a caller can see that the text was cut and how much room it needs.
    char small[10];
    EXPECT_EQ(lastError(small, sizeof small), static_cast<int>(errors[0].size()));
    EXPECT_EQ(std::string(small), errors[0].substr(0, 9));

    connect(HostFixture::connectionText(database, "1"));
    EXPECT_EQ(lastError(nullptr, 0), 0) << "a call that succeeds starts with no error";
    // Success clears the last error without calling the callback, so the count stays at 1.
    EXPECT_EQ(errors.size(), 1u);

    setErrorCallback(nullptr, nullptr);
    connect(wrong);
    EXPECT_GT(lastError(nullptr, 0), 0);
    EXPECT_EQ(errors.size(), 1u) << "no callback once it is removed";
    clearError();
    EXPECT_EQ(lastError(nullptr, 0), 0);
    libExit();
}

// After a failed connect the next calls say there is no connection and why, instead of trying
// the failed parameters again and reporting whatever that second attempt meets.
TEST_F(ModuleInProcessTest, CallsAfterAFailedConnectSayWhyThereIsNoConnection)
{
    QByteArray wrong = HostFixture::connectionText(database, "1");
    wrong.replace(HostFixture::kPassword, "errada");
    connect(wrong);
    ASSERT_NE(lastErrorText().find("ORA-01017"), std::string::npos) << lastErrorText();

    // The message has two parts, the statement that there is no connection and the reason kept
    // from the failed connect. A later connect that succeeds must clear that state, which the
    // second setEmpresa checks.
    setEmpresa(2);
    const std::string message = lastErrorText();
    EXPECT_NE(message.find("There is no database connection: the last connect failed"), std::string::npos) << message;
    EXPECT_NE(message.find("ORA-01017"), std::string::npos) << message;
    EXPECT_EQ(message.find("errada"), std::string::npos) << message;

    connect(HostFixture::connectionText(database, "1"));
    setEmpresa(2);
    EXPECT_EQ(lastError(nullptr, 0), 0) << lastErrorText();
    libExit();
}

// The exception must not leave the export, whose caller may be written in C. The error has to be
// readable after the throw, and a following connect must work as usual.
TEST_F(ModuleInProcessTest, ACallbackThatThrowsLeavesTheErrorReadableAndTheHostRunning)
{
    int calls = 0;
    setErrorCallback(&throwingCallback, &calls);
    QByteArray wrong = HostFixture::connectionText(database, "1");
    wrong.replace(HostFixture::kPassword, "errada");
    connect(wrong);
    EXPECT_EQ(calls, 1);
    EXPECT_NE(lastErrorText().find("ORA-01017"), std::string::npos) << lastErrorText();

    connect(HostFixture::connectionText(database, "1"));
    EXPECT_EQ(lastError(nullptr, 0), 0) << lastErrorText();
    EXPECT_EQ(calls, 1);
    libExit();
}

// The open files show which session is alive: after the second connect only the second database is
// held, and after LibExit that one is released too.
TEST_F(ModuleInProcessTest, ASecondConnectEndsTheFirstSessionAndWorksOnTheSecondDatabase)
{
    const QString other = host.createDatabase(QStringLiteral("other.db"));
    connect(HostFixture::connectionText(database, "1"));
    ASSERT_EQ(lastError(nullptr, 0), 0) << lastErrorText();
    EXPECT_TRUE(openFiles().contains(canonical(database)));

    connect(HostFixture::connectionText(other, "1"));
    ASSERT_EQ(lastError(nullptr, 0), 0) << lastErrorText();
    setEmpresa(2);
    EXPECT_EQ(lastError(nullptr, 0), 0) << lastErrorText();
    const QStringList files = openFiles();
    EXPECT_TRUE(files.contains(canonical(other))) << files.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(files.contains(canonical(database))) << "the first session is closed";
    libExit();
    EXPECT_FALSE(openFiles().contains(canonical(other)));
}

TEST_F(ModuleInProcessTest, ABlankBeforeTheEqualsSignLeavesTheDatabaseEmptyForTheConnect)
{
    // The settings file names the same database: only "SERVER NAME" may choose it.
    QByteArray text = HostFixture::connectionText(database, "1");
    // With the blank, the line no longer counts as the server name, so the connect goes ahead with
    // an empty name and the message quotes an empty file name.
    text.replace("SERVER NAME=", "SERVER NAME =");
    connect(text);
    const std::string message = lastErrorText();
    EXPECT_NE(message.find("ORA-12154"), std::string::npos) << message;
    EXPECT_NE(message.find("file \"\" does not exist"), std::string::npos) << message;
    EXPECT_FALSE(openFiles().contains(canonical(database)));
    libExit();
}

// The single byte E7 in the connection text has to come back as the two bytes C3 A7. In both
// literals the hex escape ends at the dot, which is not a hex digit.
TEST_F(ModuleInProcessTest, TextIsTheHostsCodePageAndMessagesAreUtf8CutWhole)
{
    // "SERVER NAME" with a c-cedilla in Windows-1252: a database that does not exist.
    const QByteArray missing = host.folder().toLocal8Bit() + "/ausente\xE7.db";
    connect("SERVER NAME=" + missing + "\r\nUSER NAME=X\r\nPASSWORD=Y\r\n");
    const std::string message = lastErrorText();
    const std::string cedilla = "ausente\xC3\xA7.db";
    const std::size_t at = message.find(cedilla);
    ASSERT_NE(at, std::string::npos) << message;

    // A buffer that ends inside the two bytes of "ç" keeps the text before it only.
    std::vector<char> buffer(at + 7 + 2);
    lastError(buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(std::string(buffer.data()), message.substr(0, at + 7));
    libExit();
}

// LibExit is final for a loaded library: a connect does not bring it back. LibExit itself stays
// callable and leaves no error behind, even right after a refused call.
TEST_F(ModuleInProcessTest, CallsAfterLibExitAreRefusedClearly)
{
    libExit();
    connect(HostFixture::connectionText(database, "1"));
    EXPECT_NE(lastErrorText().find("released by LibExit"), std::string::npos) << lastErrorText();
    setEmpresa(2);
    EXPECT_NE(lastErrorText().find("released by LibExit"), std::string::npos) << lastErrorText();
    libExit();
    EXPECT_EQ(lastError(nullptr, 0), 0);
}

TEST_F(ModuleInProcessTest, UnloadingWithoutLibExitReleasesTheWindows)
{
    connect(HostFixture::connectionText(database, "1"));
    ASSERT_TRUE(hostWindowExists());
    EXPECT_EQ(dlclose(handle), 0) << dlerror();
    // Stops TearDown from closing the library twice. The function pointers are stale from here on,
    // so the remaining check asks only Qt.
    handle = nullptr;
    EXPECT_FALSE(hostWindowExists());
}

// The library copied to a folder of its own and loaded from there by this program, the host.
class CopiedModuleTest : public ModuleInProcessTest {
protected:
    // Runs before SetUp, so the copy is what gets loaded. A constructor cannot use the ASSERT
    // macros, which return from the function, hence ADD_FAILURE.
    CopiedModuleTest()
    {
        const QString folder = QDir(libraryFolder.path()).filePath(QStringLiteral("lib"));
        libraryPath = QDir(folder).filePath(QStringLiteral("libr01module.so"));
        if (!QDir().mkpath(folder) || !QFile::copy(QStringLiteral(R01_MODULE_LIBRARY), libraryPath))
            ADD_FAILURE() << "cannot copy the library to " << folder.toStdString();
    }

    // Where the loaded copy keeps one of its own symbols (SaveLog has no export); nothing when
    // nm is missing.
    std::optional<quintptr> addressOf(const QString& symbol) const
    {
        const QString nm = QStandardPaths::findExecutable(QStringLiteral("nm"));
        if (nm.isEmpty())
            return std::nullopt;
        QProcess process;
        process.start(nm, {QStringLiteral("--defined-only"), libraryPath});
        if (!process.waitForFinished(60000))
            return std::nullopt;
        // nm lists offsets within the library, and l_addr is where this copy was loaded, so the
        // sum is the address in memory: base 0x7f0000000000 and value 0x1a2b0 give 0x7f000001a2b0.
        link_map* map = nullptr;
        if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr)
            return std::nullopt;
        for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            // A line of nm reads value, type and name. Names are compared in their mangled form,
            // as nm prints them by default.
            if (fields.size() == 3 && fields[2] == symbol.toLatin1())
                return static_cast<quintptr>(map->l_addr) + fields[0].toULongLong(nullptr, 16);
        }
        return std::nullopt;
    }

    QTemporaryDir libraryFolder;
};

TEST_F(CopiedModuleTest, SaveLogWritesBesideTheHostsProgramNotBesideTheLibrary)
{
    // The first symbol is a pointer variable, so its address is read once more to reach the
    // object. The second is the function itself, a const member taking two QString references.
    const auto dataModuleSlot = addressOf(QStringLiteral("Global_Library"));
    const auto saveLog = addressOf(QStringLiteral("_ZNK15TGlobal_Library7SaveLogERK7QStringS2_"));
    if (!dataModuleSlot || !saveLog)
        GTEST_SKIP() << "nm is not installed or the library has no symbol table";
    const void* dataModule = *reinterpret_cast<void* const*>(*dataModuleSlot);
    ASSERT_NE(dataModule, nullptr);

    const QString prefix = QStringLiteral("CopiedModuleTest_");
    using SaveLogCall = void (*)(const void*, const QString&, const QString&);
    // Calls the member function as a plain one with the object as first argument, which matches
    // how the platform's C++ ABI passes this.
    reinterpret_cast<SaveLogCall> (*saveLog)(dataModule, QStringLiteral("INICIO"), prefix);

    // The library sits in a temporary folder, so the program's folder and the library's cannot be
    // the same, and the two checks really tell them apart.
    const QDir hostLogs(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("LogPDV")));
    const QString written =
        hostLogs.filePath(prefix + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + ".txt");
    EXPECT_TRUE(QFile::exists(written)) << written.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(libraryPath).dir().filePath(QStringLiteral("LogPDV"))));
    QFile::remove(written);
    QDir().rmdir(hostLogs.path()); // only when no other log is left in it
    libExit();
}

// Reads the dynamic symbol table, which is what a host can look up. The comparison is exact both
// ways: a symbol that leaks out fails it, and so does an export that goes missing.
TEST(ModuleSymbolsTest, OnlyTheExportsAreVisible)
{
    const QString nm = QStandardPaths::findExecutable(QStringLiteral("nm"));
    if (nm.isEmpty())
        GTEST_SKIP() << "nm is not installed";
    QProcess process;
    process.start(nm,
                  {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral("--format=just-symbols"),
                   QStringLiteral(R01_MODULE_LIBRARY)});
    ASSERT_TRUE(process.waitForFinished());
    QStringList symbols =
        QString::fromLatin1(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Sorted by Qt rather than in nm's order, which may depend on the locale. A new export has to
    // be added to the expected list at its sorted place.
    symbols.sort();
    EXPECT_EQ(symbols,
              (QStringList{QStringLiteral("DBSyncXE"), QStringLiteral("Ex_F_RMonitoramentoDiarioRastreabilidadeV6"),
                           QStringLiteral("Ex_F_RMonitoramentoDiarioRastreabilidadeV8"), QStringLiteral("LibExit"),
                           QStringLiteral("R01_ClearError"), QStringLiteral("R01_LastError"),
                           QStringLiteral("R01_RunMessageLoop"), QStringLiteral("R01_SetErrorCallback"),
                           QStringLiteral("SetEmpresa")}));
}

} // namespace

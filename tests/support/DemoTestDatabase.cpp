/*
 * Builds one small demo database in a temporary folder, with a settings file that points to it,
 * and shares it between the tests of a process. The first call to shared() makes sure a Qt
 * application exists, generates the data and writes the settings; later calls return the same
 * object.
 */
#include "DemoTestDatabase.h"

#include "r01/CompanyLogo.h"
#include "r01/DemoSettingsFile.h"

#include <QCoreApplication>
#include <QDir>

#include <stdexcept>

namespace demotest {

void ensureApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        // Qt keeps references to argc and argv, so they have to live as long as the application.
        static int argc = 1;
        static char name[] = "test_tools";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }
}

namespace {

// The logos are the r01 tool's own, as `r01 demo-db` draws them.
hostdb::demo::DemoOptions options(std::uint64_t seed, double scale)
{
    hostdb::demo::DemoOptions options;
    options.seed = seed;
    options.scale = scale;
    options.logo = &r01tool::CompanyLogo::bmp;
    options.passwordIterations = 100;
    return options;
}

} // namespace

const DemoTestDatabase& DemoTestDatabase::shared()
{
    // Initialised once, even with several threads. If the set-up throws, the next call tries
    // again.
    static const std::unique_ptr<DemoTestDatabase> database = [] {
        ensureApplication();
        auto made = std::make_unique<DemoTestDatabase>();
        if (!made->folder.isValid())
            throw std::runtime_error("cannot create a temporary folder");
        made->hostPath = QDir(made->folder.path()).filePath(QStringLiteral("host.db"));
        made->settingsPath = QDir(made->folder.path()).filePath(QStringLiteral("r01.ini"));
        made->password = QStringLiteral("Pw7demoTest");
        made->rolePassword = QStringLiteral("ROLE12345ABCDE67890FGHIJ12345");
        // A fixed seed and a tiny scale keep the data repeatable and quick to build.
        const hostdb::demo::DemoDatabaseGenerator generator(options(7, 0.001));
        made->userName = generator.userName();
        made->summary = generator.create(made->hostPath, made->password, made->rolePassword);
        r01tool::DemoSettingsFile settings{made->hostPath, made->userName, made->password, made->rolePassword};
        settings.write(made->settingsPath);
        return made;
    }();
    return *database;
}

} // namespace demotest

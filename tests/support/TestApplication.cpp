#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Windows, fonts, pictures, printing and key events need an application object of the widgets
// kind. One for the whole run, made only if nobody made one before. The binaries of the
// viewer, the windows, the reports and the lookups link it (r01_test_application).
class TestApplication : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "r01-tests";
            static char* argv[] = {name, nullptr};
            app_ = std::make_unique<QApplication>(argc, argv);
        }
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new TestApplication);

} // namespace

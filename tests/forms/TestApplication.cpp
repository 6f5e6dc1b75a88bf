#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Windows, fonts and key events need an application object of the widgets kind. One for the
// whole run, made only if nobody made one before.
class TestApplication : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "test_forms";
            static char* argv[] = {name, nullptr};
            app_ = std::make_unique<QApplication>(argc, argv);
        }
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new TestApplication);

}  // namespace

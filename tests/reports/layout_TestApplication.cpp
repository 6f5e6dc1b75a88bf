#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Layouts measure fonts, which needs an application object; the widgets kind, so window tests
// can share the binary. Made only when nobody made one before.
class LayoutTestApplication : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "test_reports_r01";
            static char* argv[] = {name, nullptr};
            app_ = std::make_unique<QApplication>(argc, argv);
        }
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new LayoutTestApplication);

} // namespace

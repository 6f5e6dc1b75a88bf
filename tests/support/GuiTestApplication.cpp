#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The engine measures text, resolves fonts and paints PDFs, which needs an application object;
// the engine has no widgets, so its tests make one of the GUI kind (the widgets' tests link
// TestApplication.cpp, which makes a QApplication).
class GuiTestApplication : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "r01-report-tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QGuiApplication> app_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new GuiTestApplication);

} // namespace

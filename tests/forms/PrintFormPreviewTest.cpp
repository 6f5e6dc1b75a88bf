/*
 * Runs Preview() of the print form with the modal run of the preview window replaced by a
 * callback, so no test waits in a modal loop. The callback notes the window, its parent and its
 * report, and can throw in place of a real failure. The tests then compare those notes and follow
 * the preview's end of life: it outlives the Preview() call and goes once deferred deletions are
 * run, after an error as well.
 */
#include "FormsTestSupport.h"
#include "PrintFormTestWindow.h"

#include "forms/FormCreation.h"
#include "forms/U_Preview7.h"
#include "report/model/Report.h"
#include "report/widgets/ReportViewer.h"

#include <QPointer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Preview() with the preview's modal showing replaced: the runner sees the preview window as
// Execute shows it.
class PrintFormPreview : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The runner is a static hook that captures this fixture, so the one it replaces is kept
        // and put back in TearDown before the fixture dies.
        previousRunner = TCF_Preview7::setModalRunner([this](TCF_Preview7& preview) {
            shown = &preview;
            shownParent = preview.parentWidget();
            shownReport = preview.ppViewer1->report();
            if (throwFromExecute)
                throw std::runtime_error("the printer went away");
        });
    }
    void TearDown() override
    {
        TCF_Preview7::setModalRunner(std::move(previousRunner));
        formstest::releaseDeferred();
    }

    TCF_Preview7::ModalRunner previousRunner;
    report::Report report{QStringLiteral("ppRelatorio")};
    // Turns null by itself when the preview is destroyed, which is how the tests see the release.
    QPointer<TCF_Preview7> shown;
    QWidget* shownParent = nullptr;
    report::Report* shownReport = nullptr;
    bool throwFromExecute = false;
};

TEST_F(PrintFormPreview, ShowsTheReportInAPreviewOwnedByTheTopLevelOwnerThenReleasesIt)
{
    QWidget application;
    // A nested owner makes the two candidates differ: the expected parent is the top-level
    // application, not panel.
    auto* panel = new QWidget(&application);
    std::unique_ptr<PrintFormTestWindow> window(forms::CreateForm<PrintFormTestWindow>(panel));

    window->Preview(window.get(), report);

    ASSERT_FALSE(shown.isNull()) << "released before control is back in the event loop";
    EXPECT_EQ(shownParent, &application);
    EXPECT_EQ(shownReport, &report);
    formstest::releaseDeferred();
    EXPECT_TRUE(shown.isNull());
}

TEST_F(PrintFormPreview, AWindowWithoutOwnerLeavesThePreviewToTheApplication)
{
    std::unique_ptr<PrintFormTestWindow> window(forms::CreateForm<PrintFormTestWindow>(nullptr));
    window->Preview(window.get(), report);
    EXPECT_EQ(shownParent, nullptr);
    formstest::releaseDeferred();
    EXPECT_TRUE(shown.isNull());
}

TEST_F(PrintFormPreview, IsReleasedAlsoWhenExecuteThrowsAndTheErrorGoesOn)
{
    std::unique_ptr<PrintFormTestWindow> window(forms::CreateForm<PrintFormTestWindow>(nullptr));
    throwFromExecute = true;
    EXPECT_THROW(window->Preview(window.get(), report), std::runtime_error);
    ASSERT_FALSE(shown.isNull());
    formstest::releaseDeferred();
    EXPECT_TRUE(shown.isNull());
}

TEST_F(PrintFormPreview, AnErrorInARunThatPreviewsReachesTheUserOnceAndTheNextRunStarts)
{
    formstest::CapturedMessages messages;
    std::unique_ptr<PrintFormTestWindow> window;
    // The handler captures the variable by reference and reads it only at the click, after reset()
    // has stored the window.
    window.reset(
        forms::CreateForm<PrintFormTestWindow>(nullptr, [&](QObject* Sender) { window->Preview(Sender, report); }));
    throwFromExecute = true;
    window->B_Visualiza->click();
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("the printer went away")});
    formstest::releaseDeferred();
    EXPECT_TRUE(shown.isNull());

    throwFromExecute = false;
    window->B_Visualiza->click();
    EXPECT_FALSE(shown.isNull());
    EXPECT_EQ(messages.texts.size(), 1);
}

} // namespace

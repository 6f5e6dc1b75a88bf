#pragma once

#include "FormsTestSupport.h"
#include "PreviewTestReport.h"

#include "forms/NumEdit.h"
#include "forms/U_Preview7.h"
#include "report/widgets/ReportViewer.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace forms::test {

// A preview window that Execute shows without blocking (shown and made active instead of
// exec()), with the page-number box's beeps counted and the standard error message captured.
class PreviewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousRunner_ = TCF_Preview7::setModalRunner([](TCF_Preview7& shown) { formstest::showActive(shown); });
        window = std::make_unique<TCF_Preview7>();
        window->NumEdit1->beep = [this] { ++beeps; };
    }

    void TearDown() override
    {
        window.reset();
        TCF_Preview7::setModalRunner(std::move(previousRunner_));
    }

    // Executes the window on a report of `rowCount` rows (25 a page); true once it is the active
    // window. With `finish`, generation has run to its end too.
    bool open(int rowCount, bool finish = true)
    {
        testReport = std::make_unique<PreviewTestReport>(rowCount);
        return execute(finish);
    }

    bool execute(bool finish = true)
    {
        window->Execute(testReport->report);
        return window->isActiveWindow() && (!finish || finishGeneration());
    }

    bool finishGeneration()
    {
        for (int pass = 0; pass < 10000 && window->ppViewer1->isGenerating(); ++pass)
            QCoreApplication::processEvents();
        return !window->ppViewer1->isGenerating();
    }

    report::ReportViewer& viewer() { return *window->ppViewer1; }

    formstest::CapturedMessages messages;
    std::unique_ptr<PreviewTestReport> testReport; // outlives the window
    std::unique_ptr<TCF_Preview7> window;
    int beeps = 0;

private:
    TCF_Preview7::ModalRunner previousRunner_;
};

} // namespace forms::test

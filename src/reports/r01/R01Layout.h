#pragma once

#include "reports/r01/R01GtaListing.h"
#include "reports/r01/R01Version.h"

#include "report/model/Report.h"

#include <QImage>

#include <functional>

namespace report {
class Pipeline;
}

namespace r01 {

// The report ppRelatorio of an R01 window, built for its version, with the layout's share of
// the window's report events:
// - report before-print: loads the company logo into ppImage1 once in the layout's life, the
//   first time the image is visible (its Tag marks the attempt; a failed load stays silent);
// - page header before-print: shows the footer's "Emissão:" and date-and-time
//   (ppLabel3, ppSystemVariable1) on every page exactly when ImprimiDataEmissao is set;
// - summary before-print: runs the window's legend refresh (which reopens the legend queries),
//   then hides the rejection-reason legend ppSubReport1 when its pipeline has no rows.
// The window sets the switches and reopens its queries; the pipelines are not owned and must
// outlive every generation of the report.
class R01Layout {
public:
    R01Layout(R01Version version, report::Pipeline& receiving, report::Pipeline& habilitacoes,
              report::Pipeline& motivos);
    R01Layout(const R01Layout&) = delete;
    R01Layout& operator=(const R01Layout&) = delete;

    R01Version version() const { return version_; }
    report::Report& ppRelatorio() { return ppRelatorio_; }
    const report::Report& ppRelatorio() const { return ppRelatorio_; }

    // Version 8 frames every detail row (ppLineDivideGTA) in "Toda Numeração" and shows the side
    // rules ppLineLeft and ppLineRigth in "Por Faixa"; version 6 has no such items and only keeps
    // the value. A new layout starts in its window's default mode: "Toda Numeração" in version 8,
    // "Por Faixa" in version 6.
    void setGtaListing(R01GtaListing listing);
    R01GtaListing gtaListing() const { return gtaListing_; }

    // Whether page footers print the emission date and time; false for a new layout.
    void setImprimiDataEmissao(bool print) { ImprimiDataEmissao_ = print; }
    bool imprimiDataEmissao() const { return ImprimiDataEmissao_; }

    // Where the logo comes from: a picture, or a null image for none. Called at most once.
    void setLogoSource(std::function<QImage()> source) { logoSource_ = std::move(source); }

    // Runs each time the summary is about to print, before the rejection legend is checked.
    void setLegendRefresh(std::function<void()> refresh) { legendRefresh_ = std::move(refresh); }

private:
    void ppRelatorioBeforePrint();
    void ppHeaderBand1BeforePrint();
    void ppSummaryBand1BeforePrint();

    R01Version version_;
    report::Report ppRelatorio_;
    report::Pipeline& motivos_;
    R01GtaListing gtaListing_;
    bool ImprimiDataEmissao_ = false;
    std::function<QImage()> logoSource_;
    std::function<void()> legendRefresh_;
};

} // namespace r01

/*
 * Builds the report for one version and then steers it through three before-print handlers and the
 * listing switch. The constructor applies the shared settings, attaches the receiving pipeline and
 * lets the version's layout add the items; only then can handlers and switches look items up by
 * name. The window's switches and callbacks are stored as members and read when the handlers run,
 * so they can be changed between runs.
 */
#include "reports/r01/R01Layout.h"

#include "reports/r01/R01DocumentName.h"
#include "reports/r01/R01LayoutV6.h"
#include "reports/r01/R01LayoutV8.h"
#include "reports/r01/R01SharedLayout.h"

#include "report/model/Image.h"
#include "report/model/Label.h"
#include "report/model/Line.h"
#include "report/pipeline/Pipeline.h"
#include "report/model/Shape.h"
#include "report/model/SubReport.h"
#include "report/model/SystemVariable.h"

namespace r01 {

R01Layout::R01Layout(R01Version version, report::Pipeline& receiving, report::Pipeline& habilitacoes,
                     report::Pipeline& motivos)
    : version_(version)
    , ppRelatorio_(QStringLiteral("ppRelatorio"))
    , motivos_(motivos)
    , gtaListing_(version == R01Version::V8 ? R01GtaListing::TodaNumeracao : R01GtaListing::PorFaixa)
{
    R01SharedLayout::applySettings(ppRelatorio_);
    // Until a run names its line and day (nameRunDocuments).
    ppRelatorio_.settings().documentName = documentTitle(version);
    ppRelatorio_.setPipeline(&receiving);
    if (version == R01Version::V8)
        R01LayoutV8::build(ppRelatorio_, habilitacoes, motivos);
    else
        R01LayoutV6::build(ppRelatorio_, habilitacoes, motivos);

    // The handlers capture this, so the layout must stay at one address while the report can
    // print; copying is deleted for that reason.
    ppRelatorio_.setBeforePrint([this] { ppRelatorioBeforePrint(); });
    ppRelatorio_.band(report::BandKind::PageHeader)->setBeforePrint([this] { ppHeaderBand1BeforePrint(); });
    ppRelatorio_.band(report::BandKind::Summary)->setBeforePrint([this] { ppSummaryBand1BeforePrint(); });
    // The build adds both the row frame and the side rules, so the starting mode has to be applied
    // to leave just one of them showing.
    setGtaListing(gtaListing_);
    // Run once here so that the emission items already match the switch before the first print.
    ppHeaderBand1BeforePrint();
}

void R01Layout::setGtaListing(R01GtaListing listing)
{
    gtaListing_ = listing;
    // Must come before the lookups, since version 6's report has no items of these names.
    if (version_ != R01Version::V8)
        return;
    const bool everyNumber = listing == R01GtaListing::TodaNumeracao;
    ppRelatorio_.item<report::Shape>(QStringLiteral("ppLineDivideGTA")).setVisible(everyNumber);
    ppRelatorio_.item<report::Line>(QStringLiteral("ppLineLeft")).setVisible(!everyNumber);
    ppRelatorio_.item<report::Line>(QStringLiteral("ppLineRigth")).setVisible(!everyNumber);
}

void R01Layout::ppRelatorioBeforePrint()
{
    auto& image = ppRelatorio_.item<report::Image>(QStringLiteral("ppImage1"));
    // These exits leave the tag at 0, so an image hidden now, or a source not yet given, can still
    // load on a later run.
    if (!image.isVisible() || image.tag() != 0 || !logoSource_)
        return;
    // Marked before the source is called, so that a source that throws also counts as the one
    // attempt.
    image.setTag(1);
    // A report without its logo is still the report: a failed load is not tried again.
    try {
        image.setPicture(logoSource_());
    } catch (...) {
        image.setPicture(QImage());
    }
}

void R01Layout::ppHeaderBand1BeforePrint()
{
    ppRelatorio_.item<report::Label>(QStringLiteral("ppLabel3")).setVisible(ImprimiDataEmissao_);
    ppRelatorio_.item<report::SystemVariable>(QStringLiteral("ppSystemVariable1")).setVisible(ImprimiDataEmissao_);
}

// The refresh must come first because it may change the rows; first() then moves to the start,
// where eof() means there are none. Visibility is set both ways, so a legend hidden by an empty
// run returns when rows do.
void R01Layout::ppSummaryBand1BeforePrint()
{
    if (legendRefresh_)
        legendRefresh_();
    motivos_.first();
    ppRelatorio_.item<report::SubReport>(QStringLiteral("ppSubReport1")).setVisible(!motivos_.eof());
}

} // namespace r01

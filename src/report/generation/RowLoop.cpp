/*
 * Turns a stream of rows into bands, handling one row for each call to step. Each row is compared
 * with the remembered break values; groups that ended are closed using the previous row, new ones
 * are opened, and then the detail is printed. The shared totals are reset and accumulated between
 * those prints, so the order of the steps decides which rows a printed total covers.
 */
#include "report/generation/RowLoop.h"

#include "report/generation/BandRenderer.h"
#include "report/generation/BandSink.h"
#include "report/model/Calc.h"
#include "report/model/DataText.h"
#include "report/model/Memo.h"
#include "report/pipeline/Pipeline.h"
#include "report/model/Report.h"

namespace report {

RowLoop::RowLoop(Report& report, BandRenderer& renderer, BandSink& sink, CalcTotals& totals)
    : report_(report)
    , renderer_(renderer)
    , sink_(sink)
    , totals_(totals)
{}

void RowLoop::validate() const
{
    Pipeline& pipeline = *report_.pipeline();
    // Without column names there is nothing to check against, so the report is accepted as it is.
    if (pipeline.columnNames().isEmpty())
        return;
    auto check = [&](const QString& field, const QString& user) {
        // An empty name means no field is read, as with a memo of fixed text.
        if (!field.isEmpty() && schema_->indexOf(field) < 0) {
            throw ReportError(QStringLiteral("Report %1: %2 reads field %3, which pipeline %4 does not have "
                                             "(its columns: %5)")
                                  .arg(report_.name(), user, field, pipeline.name(),
                                       pipeline.columnNames().join(QStringLiteral(", "))));
        }
    };
    for (const auto& group : report_.groups())
        check(group->breakField(), QStringLiteral("group %1").arg(group->name()));
    for (Band* band : report_.bands()) {
        for (const auto& item : band->items()) {
            const QString user = QStringLiteral("item %1").arg(item->name());
            switch (item->kind()) {
            case ItemKind::DataText:
                check(static_cast<const DataText&>(*item).field(), user);
                break;
            case ItemKind::Memo:
                check(static_cast<const Memo&>(*item).field(), user);
                break;
            case ItemKind::Calc:
                check(static_cast<const Calc&>(*item).field(), user);
                break;
            default:
                break;
            }
        }
    }
}

void RowLoop::begin()
{
    begun_ = true;
    // Runs before the pipeline is looked up, so a pipeline the event assigns is the one used.
    if (report_.beforePrint())
        report_.beforePrint()();
    Pipeline* pipeline = report_.pipeline();
    if (pipeline == nullptr)
        throw ReportError(QStringLiteral("Report %1 has no pipeline to read its rows from").arg(report_.name()));
    pipeline->first();
    schema_ = std::make_shared<RowSchema>(pipeline->columnNames());
    validate();
    hasRows_ = !pipeline->eof();
    done_ = !hasRows_;
}

void RowLoop::print(Band* band, const RowPtr& row)
{
    if (band == nullptr)
        return;
    // Asked anew for each band, since placing the previous one may have started another page.
    const int page = pageNumber_ ? pageNumber_() : 0;
    if (auto rendered = renderer_.render(*band, row, totals_, page))
        sink_.place(std::move(*rendered));
}

void RowLoop::closeGroups(std::size_t fromLevel)
{
    const auto& groups = report_.groups();
    // Closes the innermost group first. The test compares before decrementing, so the unsigned
    // level cannot run below zero: three groups and fromLevel 1 visit levels 2 and 1.
    for (std::size_t level = groups.size(); level-- > fromLevel;) {
        print(&groups[level]->footer(), previous_);
        // The footer is sent before the group ends, so it is held together with the rest.
        if (groups[level]->keepsTogether())
            sink_.endKeepTogether();
    }
}

bool RowLoop::step()
{
    if (!begun_)
        begin();
    if (done_)
        return false;
    Pipeline& pipeline = *report_.pipeline();
    const auto& groups = report_.groups();

    if (pipeline.eof()) {
        // The closing bands take a step of their own, and the next call returns false.
        closeGroups(0);
        print(report_.band(BandKind::Summary), previous_);
        done_ = true;
        return true;
    }

    // Captured before next moves the pipeline on, because the footers of a later step need this
    // row.
    RowPtr row = Row::capture(pipeline, schema_);
    std::size_t firstChanged = 0;
    if (previous_) {
        // If no break field differs, this value makes the closing and opening loops do nothing.
        firstChanged = groups.size();
        for (std::size_t level = 0; level < groups.size(); ++level) {
            if (row->value(groups[level]->breakField()) != groupValues_[level]) {
                // A change at an outer level also restarts the inner ones. Going from (A, X) to
                // (B, X) gives level 0, so both groups close and reopen although X is the same.
                firstChanged = level;
                break;
            }
        }
        closeGroups(firstChanged);
    } else {
        groupValues_.resize(groups.size());
        print(report_.band(BandKind::Title), row);
    }
    for (std::size_t level = firstChanged; level < groups.size(); ++level) {
        Group& group = *groups[level];
        // Skipped on the first row, so the title shares its page with the first group.
        if (group.startsNewPage() && previous_)
            sink_.breakPage();
        if (group.keepsTogether())
            sink_.beginKeepTogether();
        groupValues_[level] = row->value(group.breakField());
        // Follows the old group's footer, which still needs the totals, and precedes the new
        // header.
        totals_.resetFor(&group);
        print(&group.header(), row);
    }
    // Comes before the detail band, so running totals printed there include the current row.
    totals_.accumulate(*row);
    print(report_.band(BandKind::Detail), row);
    previous_ = std::move(row);
    pipeline.next();
    return true;
}

} // namespace report

/*
 * Builds a report's bands and groups and finds bands, groups and items by name. Each non-group
 * band has its own member, which is null until addBand fills it, while groups sit in a vector from
 * outermost to innermost. bands() lines these up in printing order, and the searches for bands and
 * items walk that list, so the first match in that order wins when names repeat. Items of child
 * reports are searched last.
 */
#include "report/model/Report.h"

#include "report/model/SubReport.h"

namespace report {

Report::Report(QString name, SubReport* owner) : name_(std::move(name)), owner_(owner)
{}

Report::~Report() = default;

// Returns a reference to the owning pointer itself, so addBand can both test whether the kind is
// taken and store the new band through it.
std::unique_ptr<Band>& Report::singletonSlot(BandKind kind, const QString& name)
{
    switch (kind) {
    case BandKind::Title:
        return title_;
    case BandKind::PageHeader:
        return pageHeader_;
    case BandKind::Detail:
        return detail_;
    case BandKind::Summary:
        return summary_;
    case BandKind::PageFooter:
        return pageFooter_;
    case BandKind::GroupHeader:
    case BandKind::GroupFooter:
        break;
    }
    throw ReportError(QStringLiteral("Report %1: band %2 is a group band; add it with addGroup").arg(name_, name));
}

Band& Report::addBand(BandKind kind, const QString& name, double height)
{
    std::unique_ptr<Band>& slot = singletonSlot(kind, name);
    if (slot) {
        throw ReportError(QStringLiteral("Report %1 already has a %2 band (%3); cannot add %4")
                              .arg(name_, QString::fromLatin1(bandKindName(kind)), slot->name(), name));
    }
    slot = std::make_unique<Band>(*this, kind, name, height);
    return *slot;
}

Band* Report::band(BandKind kind) const
{
    switch (kind) {
    case BandKind::Title:
        return title_.get();
    case BandKind::PageHeader:
        return pageHeader_.get();
    case BandKind::Detail:
        return detail_.get();
    case BandKind::Summary:
        return summary_.get();
    case BandKind::PageFooter:
        return pageFooter_.get();
    case BandKind::GroupHeader:
    case BandKind::GroupFooter:
        break;
    }
    return nullptr;
}

Group& Report::addGroup(const QString& name, const QString& breakField, const QString& headerName, double headerHeight,
                        const QString& footerName, double footerHeight)
{
    if (findGroup(name) != nullptr)
        throw ReportError(QStringLiteral("Report %1 already has a group %2").arg(name_, name));
    groups_.push_back(
        std::make_unique<Group>(*this, name, breakField, headerName, headerHeight, footerName, footerHeight));
    return *groups_.back();
}

Group* Report::findGroup(const QString& name) const
{
    for (const auto& group : groups_) {
        if (group->name() == name)
            return group.get();
    }
    return nullptr;
}

std::vector<Band*> Report::bands() const
{
    std::vector<Band*> result;
    auto push = [&result](Band* band) {
        if (band != nullptr)
            result.push_back(band);
    };
    push(pageHeader_.get());
    push(title_.get());
    for (const auto& group : groups_)
        push(&group->header());
    push(detail_.get());
    // The reverse walk closes the inner groups first: groups A then B give header A, header B,
    // detail, footer B, footer A.
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it)
        push(&(*it)->footer());
    push(summary_.get());
    push(pageFooter_.get());
    return result;
}

Band* Report::findBand(const QString& name) const
{
    for (Band* band : bands()) {
        if (band->name() == name)
            return band;
    }
    return nullptr;
}

Item* Report::findItem(const QString& name) const
{
    for (Band* band : bands()) {
        if (Item* item = band->findItem(name))
            return item;
    }
    // A second pass, so an item in this report's own bands wins over one of the same name in a
    // child report; the recursion reaches children of children too.
    for (Band* band : bands()) {
        for (const auto& item : band->items()) {
            if (item->kind() != ItemKind::SubReport)
                continue;
            if (Item* found = static_cast<const SubReport&>(*item).report().findItem(name))
                return found;
        }
    }
    return nullptr;
}

} // namespace report

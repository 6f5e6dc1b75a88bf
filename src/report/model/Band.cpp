/*
 * Sets up a band and keeps its items, which it owns in the order they were added. The report is
 * held by reference and must outlive the band.
 */
#include "report/model/Band.h"

namespace report {

const char* bandKindName(BandKind kind)
{
    switch (kind) {
    case BandKind::Title:
        return "title";
    case BandKind::PageHeader:
        return "page header";
    case BandKind::GroupHeader:
        return "group header";
    case BandKind::Detail:
        return "detail";
    case BandKind::GroupFooter:
        return "group footer";
    case BandKind::Summary:
        return "summary";
    case BandKind::PageFooter:
        return "page footer";
    }
    // Reached only by a value outside the enumeration.
    return "band";
}

Band::Band(Report& report, BandKind kind, QString name, double height, Group* group)
    : report_(report)
    , kind_(kind)
    , name_(std::move(name))
    , height_(height)
    , group_(group)
{}

// Compares names exactly, case included; with duplicate names the item added first is found.
Item* Band::findItem(const QString& name) const
{
    for (const auto& item : items_) {
        if (item->name() == name)
            return item.get();
    }
    return nullptr;
}

void Band::adopt(std::unique_ptr<Item> item)
{
    // This must come before the move, which leaves `item` null.
    item->band_ = this;
    items_.push_back(std::move(item));
}

} // namespace report

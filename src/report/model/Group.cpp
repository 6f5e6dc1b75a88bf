/*
 * Builds a group with the header and footer bands it owns. Both keep a pointer to the group, so it
 * must stay at its address.
 */
#include "report/model/Group.h"

namespace report {

Group::Group(Report& report, QString name, QString breakField, const QString& headerName, double headerHeight,
             const QString& footerName, double footerHeight)
    : name_(std::move(name))
    , breakField_(std::move(breakField))
    , header_(std::make_unique<Band>(report, BandKind::GroupHeader, headerName, headerHeight, this))
    , footer_(std::make_unique<Band>(report, BandKind::GroupFooter, footerName, footerHeight, this))
{}

} // namespace report

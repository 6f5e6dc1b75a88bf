/*
 * Creates the child report together with its item, under the same name and with the item as its
 * owner.
 */
#include "report/model/SubReport.h"

#include "report/model/Report.h"

namespace report {

SubReport::SubReport(QString name) : Item(ItemKind::SubReport, name), report_(std::make_unique<Report>(name, this))
{}

// Defined here because the unique_ptr needs the complete Report type to delete it.
SubReport::~SubReport() = default;

} // namespace report

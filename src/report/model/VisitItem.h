#pragma once

#include "report/model/Calc.h"
#include "report/model/DataText.h"
#include "report/model/Image.h"
#include "report/model/Item.h"
#include "report/model/Label.h"
#include "report/model/Line.h"
#include "report/model/Memo.h"
#include "report/model/ReportError.h"
#include "report/model/Shape.h"
#include "report/model/SubReport.h"
#include "report/model/SystemVariable.h"

namespace report {

// Calls `visitor` with the item as the class its kind names, so code that treats each kind in
// its own way overloads on the classes instead of casting. The switch names every kind: a new
// kind does not compile here until it is added.
template <typename Visitor>
decltype(auto) visitItem(Item& item, Visitor&& visitor)
{
    switch (item.kind()) {
    case ItemKind::Label:
        return visitor(static_cast<Label&>(item));
    case ItemKind::DataText:
        return visitor(static_cast<DataText&>(item));
    case ItemKind::Memo:
        return visitor(static_cast<Memo&>(item));
    case ItemKind::Calc:
        return visitor(static_cast<Calc&>(item));
    case ItemKind::SystemVariable:
        return visitor(static_cast<SystemVariable&>(item));
    case ItemKind::Shape:
        return visitor(static_cast<Shape&>(item));
    case ItemKind::Line:
        return visitor(static_cast<Line&>(item));
    case ItemKind::Image:
        return visitor(static_cast<Image&>(item));
    case ItemKind::SubReport:
        return visitor(static_cast<SubReport&>(item));
    }
    throw ReportError(
        QStringLiteral("Item %1 has an unknown kind %2").arg(item.name()).arg(static_cast<int>(item.kind())));
}

} // namespace report

#include "module/LoadTimeWindows.h"

#include "data/U_Global_Library.h"
#include "lookup/C_PesquisaGlobal7.h"
#include "lookup/C_PesquisaGlobal7Report.h"

namespace module {

namespace {

// The module's references to the two lookup dialogs. Each dialog also clears its unit's
// variable (F_PesquisaGlobal7, F_PesquisaGlobal7Report) as it is destroyed.
QWidget* singleLookup = nullptr;
QWidget* multiSelectLookup = nullptr;

// The dialogs run their statements on the data module's main connection; without a data
// module (its creation failed and was recorded) there is nothing for them to run on.
template <typename Dialog>
QWidget* createLookup(Dialog*& unitVariable)
{
    if (Global_Library == nullptr)
        return nullptr;
    unitVariable = new Dialog(Global_Library->DBXConnection);
    return unitVariable;
}

QWidget* createSingleLookup()
{
    return createLookup(F_PesquisaGlobal7);
}

QWidget* createMultiSelectLookup()
{
    return createLookup(F_PesquisaGlobal7Report);
}

constexpr LoadTimeWindow windows[] = {
    {&singleLookup, &createSingleLookup},
    {&multiSelectLookup, &createMultiSelectLookup},
};

} // namespace

std::span<const LoadTimeWindow> loadTimeWindows()
{
    return windows;
}

} // namespace module

#include "module/r01module.h"

#include "data/U_Global_Library.h"
#include "forms/ExibeRelatorio.h"
#include "forms/FormCreation.h"
#include "module/ErrorChannel.h"
#include "module/ModuleRuntime.h"
#include "reports/r01/U_RMonitoramentoDiarioRastreabilidadeV6.h"
#include "reports/r01/U_RMonitoramentoDiarioRastreabilidadeV8.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

using module::ErrorChannel;
using module::ModuleRuntime;

namespace {

// The entry steps every report shares: a new window of the report's class owned by the
// module's top-level window, handed to the launcher.
template <typename Window>
void openReport(bool modal)
{
    ModuleRuntime& runtime = ModuleRuntime::instance();
    TGlobal_Library& dataModule = runtime.dataModule();
    dataModule.requireConnection();
    Window* window = forms::CreateForm<Window>(&runtime.hostWindow(), dataModule);
    forms::ExibeRelatorio([&dataModule] { return dataModule.RetornaDataServidor(); }, window, modal);
}

bool moduleWindowOpen(const QWidget& hostWindow)
{
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->parentWidget() == &hostWindow)
            return true;
    }
    return false;
}

} // namespace

extern "C" {

R01_API void R01_CALL Ex_F_RMonitoramentoDiarioRastreabilidadeV8(void* /*unused*/, unsigned char modal)
{
    ErrorChannel::guard([modal] { openReport<TF_RMonitoramentoDiarioRastreabilidadeV8>(modal != 0); });
}

R01_API void R01_CALL Ex_F_RMonitoramentoDiarioRastreabilidadeV6(void* /*unused*/, unsigned char modal)
{
    ErrorChannel::guard([modal] { openReport<TF_RMonitoramentoDiarioRastreabilidadeV6>(modal != 0); });
}

R01_API void R01_CALL R01_RunMessageLoop(void)
{
    ErrorChannel::guard([] {
        QWidget* owner = ModuleRuntime::instance().existingHostWindow();
        if (owner == nullptr || !moduleWindowOpen(*owner))
            return;
        const QWidget& hostWindow = *owner;
        QEventLoop loop;
        // Closing a window posts its deletion; checking between passes of the loop lets that
        // run before the loop ends.
        QTimer check;
        check.setInterval(50);
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (!moduleWindowOpen(hostWindow))
                loop.quit();
        });
        check.start();
        loop.exec();
    });
}

} // extern "C"

#include "forms/ExibeRelatorio.h"

#include "forms/StandardMessage.h"

#include <QDialog>

#include <memory>

namespace forms {

namespace {

constexpr qint64 kToleranceMs = 3 * 60 * 60 * 1000;

// Both clocks as wall-clock readings, as the host compares them: no time zone or daylight
// saving shift between them.
qint64 wallClockMs(const QDateTime& time)
{
    return QDateTime(time.date(), time.time(), Qt::UTC).toMSecsSinceEpoch();
}

ModalShow& modalShow()
{
    static ModalShow instance;
    return instance;
}

} // namespace

bool clocksAgree(const QDateTime& server, const QDateTime& local)
{
    const qint64 difference = wallClockMs(server) - wallClockMs(local);
    return difference <= kToleranceMs && difference >= -kToleranceMs;
}

ModalShow setModalShow(ModalShow show)
{
    ModalShow previous = std::move(modalShow());
    modalShow() = std::move(show);
    return previous;
}

void ExibeRelatorio(const ServerClock& serverClock, QDialog* window, bool modal)
{
    // Until it is shown modelessly, the window is the launcher's to destroy; a window that
    // could not be shown would otherwise stay hidden until the library is released.
    std::unique_ptr<QDialog> owned(window);
    const QDateTime server = serverClock();
    const QDateTime local = QDateTime::currentDateTime();
    if (!modal) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        owned.release();
        return;
    }
    if (!clocksAgree(server, local)) {
        showMessage(window->parentWidget(), MessageKind::Warning, QString::fromUtf8(kClockWarning));
        return;
    }
    if (modalShow())
        modalShow()(*window);
    else
        window->exec();
}

} // namespace forms

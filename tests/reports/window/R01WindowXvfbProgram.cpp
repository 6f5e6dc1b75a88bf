// The version 8 window on a small host database, shown modally as the host shows it, as a
// program of its own for the end-to-end test on an X server. It writes what the test needs to
// see, one line each:
//   "DAY <x> <y>"         a screen point on the date box's day
//   "BOUND <yyyy-MM-dd>"  the DATA_ABATE a receiving query was run with
//   "MESSAGE <text>"      a message box shown to the user
//   "PREVIEW"             a preview that would have opened (it returns at once)
//   "CLOSED"              the window has been closed

#include "R01HostFixture.h"
#include "R01WindowSeams.h"

#include "dac/StatementTrace.h"
#include "forms/FormCreation.h"
#include "forms/U_Preview7.h"
#include "reports/r01/U_RMonitoramentoDiarioRastreabilidadeV8.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Found by name, so the program does not depend on the box's class.
void sayDayPoint(const QWidget& window)
{
    const auto* box = window.findChild<QWidget*>(QStringLiteral("cxDateEditDataAbate"));
    if (box == nullptr)
        return;
    // The text starts a frame and a margin of a few pixels in; one digit further on lies the
    // middle of the day.
    const int x = box->contentsRect().left() + 4 + box->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const QPoint day = box->mapToGlobal(QPoint(x, box->height() / 2));
    say(QStringLiteral("DAY %1 %2").arg(day.x()).arg(day.y()));
}

// Writes the text of each message box as it is shown.
class MessageBoxWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (const auto* box = qobject_cast<const QMessageBox*>(watched))
                say(QStringLiteral("MESSAGE ") + box->text());
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("R01 teste"));
    R01HostFixture host;
    R01WindowSeams::addOneLot(host);
    host.library().DBXConnection.setTraceHook([](const dac::TraceEvent& event) {
        if (R01WindowSeams::statementKind(event.sql) != QLatin1String("Q_Relatorio"))
            return;
        for (const auto& [name, value] : event.params) {
            if (name.compare(QLatin1String("DATA_ABATE"), Qt::CaseInsensitive) == 0)
                say(QStringLiteral("BOUND ") + value.left(10));
        }
    });
    MessageBoxWatch messages;
    application.installEventFilter(&messages);
    TCF_Preview7::setModalRunner([](TCF_Preview7&) { say(QStringLiteral("PREVIEW")); });

    std::unique_ptr<TF_RMonitoramentoDiarioRastreabilidadeV8> window(
        forms::CreateForm<TF_RMonitoramentoDiarioRastreabilidadeV8>(nullptr, host.library()));
    // Once the window stands where it is shown.
    QTimer::singleShot(500, window.get(), [&window] { sayDayPoint(*window); });
    window->exec();
    say(QStringLiteral("CLOSED"));
    return 0;
}

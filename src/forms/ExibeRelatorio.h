#pragma once

#include <QDateTime>

#include <functional>

class QDialog;

namespace forms {

// The text of the warning that refuses a modal report.
inline constexpr auto kClockWarning = "Data/hora do servidor é muito diferente do computador local.";

// Whether a modal report may open: the server's and the local wall clocks are at most three
// hours apart, in either direction (exactly three hours is accepted).
bool clocksAgree(const QDateTime& server, const QDateTime& local);

// How a modal report window is shown; exec() unless a test replaces it.
using ModalShow = std::function<void(QDialog& window)>;
ModalShow setModalShow(ModalShow show);

// Reads the database server's date and time; throws the database error when it cannot.
using ServerClock = std::function<QDateTime()>;

// Opens a newly created report window. The server's clock is read first, whatever `modal`
// says; a failure to read it throws the database error and the window is destroyed unshown.
// Modal: shown with its own loop when the clocks agree, else refused with the warning; either
// way destroyed before the call returns. Modeless: shown at once, without a clock comparison,
// and destroyed when the user closes it.
void ExibeRelatorio(const ServerClock& serverClock, QDialog* window, bool modal);

} // namespace forms

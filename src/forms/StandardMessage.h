#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace forms {

enum class MessageKind { Error, Warning, Information };

// How a message reaches the user: a message box with one OK button, modal to `parent` and
// centred on its window, or on the screen when that window is not shown (the host's hidden one).
// Tests replace it so that nothing blocks and they can read what would have been shown.
using MessagePresenter = std::function<void(QWidget* parent, MessageKind kind, const QString& text)>;

// Shows a fixed message of the module (the server-clock warning, the filter message).
void showMessage(QWidget* parent, MessageKind kind, const QString& text);

// The framework's standard error message: shows the exception being handled (call it inside a
// catch block) as a critical message box. Database messages may quote a statement, so secrets
// are masked as at the library boundary. Never throws.
void showCurrentException(QWidget* parent) noexcept;

// The message text of the exception being handled, as showCurrentException shows it.
QString currentExceptionText();

// Runs `handler` and shows what it throws through the standard error message; true when it
// returned normally.
bool runShowingErrors(QWidget* parent, const std::function<void()>& handler) noexcept;

// Replaces the presenter; returns the previous one. An empty presenter restores the message
// boxes.
MessagePresenter setMessagePresenter(MessagePresenter presenter);

} // namespace forms

#include "forms/StandardMessage.h"

#include "dac/DatabaseError.h"
#include "dac/StatementTrace.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <new>

namespace forms {

namespace {

// A box is centred on its parent's window. A window that is not on screen, such as the host's
// hidden window that owns the report windows, has no place of its own (it stands at the top-left
// corner), so a box for it is centred on the screen instead.
QWidget* placingParent(QWidget* parent)
{
    return parent != nullptr && parent->window()->isVisible() ? parent : nullptr;
}

void showMessageBox(QWidget* requestedParent, MessageKind kind, const QString& text)
{
    QWidget* parent = placingParent(requestedParent);
    const QString title = QApplication::applicationDisplayName();
    switch (kind) {
    case MessageKind::Error:
        QMessageBox::critical(parent, title, text, QMessageBox::Ok);
        break;
    case MessageKind::Warning:
        QMessageBox::warning(parent, title, text, QMessageBox::Ok);
        break;
    case MessageKind::Information:
        QMessageBox::information(parent, title, text, QMessageBox::Ok);
        break;
    }
}

MessagePresenter& presenter()
{
    static MessagePresenter instance;
    return instance;
}

} // namespace

void showMessage(QWidget* parent, MessageKind kind, const QString& text)
{
    if (presenter())
        presenter()(parent, kind, text);
    else
        showMessageBox(parent, kind, text);
}

QString currentExceptionText()
{
    try {
        throw;
    } catch (const dac::DatabaseError& error) {
        return dac::maskSecrets(error.text());
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Memória insuficiente.");
    } catch (const std::exception& error) {
        const QString text = dac::maskSecrets(QString::fromUtf8(error.what()));
        return text.isEmpty() ? QStringLiteral("Erro sem mensagem.") : text;
    } catch (...) {
        return QStringLiteral("Erro de tipo desconhecido.");
    }
}

void showCurrentException(QWidget* parent) noexcept
{
    try {
        showMessage(parent, MessageKind::Error, currentExceptionText());
    } catch (...) {
        // Nothing is left to tell the user with; the handler that failed has already stopped.
    }
}

bool runShowingErrors(QWidget* parent, const std::function<void()>& handler) noexcept
{
    try {
        handler();
        return true;
    } catch (...) {
        showCurrentException(parent);
        return false;
    }
}

MessagePresenter setMessagePresenter(MessagePresenter replacement)
{
    MessagePresenter previous = std::move(presenter());
    presenter() = std::move(replacement);
    return previous;
}

} // namespace forms

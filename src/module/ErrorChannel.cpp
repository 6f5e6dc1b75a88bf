#include "module/ErrorChannel.h"

#include "dac/DatabaseError.h"
#include "dac/StatementTrace.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>

namespace module {

namespace {

struct State {
    std::string lastError;
    R01_ErrorCallback callback = nullptr;
    void* context = nullptr;
};

State& state()
{
    static State instance;
    return instance;
}

constexpr auto kOutOfMemory = "The module ran out of memory while reporting an error.";

// Cuts before a UTF-8 continuation byte so that a truncated message stays valid text.
std::size_t utf8Boundary(const std::string& text, std::size_t limit)
{
    while (limit > 0 && limit < text.size() && (static_cast<unsigned char>(text[limit]) & 0xC0) == 0x80)
        --limit;
    return limit;
}

} // namespace

void ErrorChannel::record(const QString& message) noexcept
{
    State& s = state();
    try {
        // Database messages may quote a statement; the role password never leaves the module.
        s.lastError = dac::maskSecrets(message).toStdString();
        if (s.lastError.empty())
            s.lastError = "The module failed without a message.";
    } catch (...) {
        s.lastError = kOutOfMemory;
    }
    if (s.callback == nullptr)
        return;
    // The host's function may throw; nothing may leave this noexcept path, or the host ends.
    // The error stays readable through R01_LastError.
    try {
        s.callback(s.lastError.c_str(), s.context);
    } catch (...) {
    }
}

void ErrorChannel::recordCurrentException() noexcept
{
    try {
        throw;
    } catch (const dac::DatabaseError& error) {
        record(error.text());
    } catch (const std::bad_alloc&) {
        record(QString::fromLatin1(kOutOfMemory));
    } catch (const std::exception& error) {
        record(QString::fromUtf8(error.what()));
    } catch (...) {
        record(QStringLiteral("The module failed with an error of unknown kind."));
    }
}

void ErrorChannel::clear() noexcept
{
    state().lastError.clear();
}

const std::string& ErrorChannel::last() noexcept
{
    return state().lastError;
}

int ErrorChannel::copyLast(char* buffer, int size) noexcept
{
    const std::string& message = state().lastError;
    if (buffer != nullptr && size > 0) {
        const std::size_t count = utf8Boundary(message, std::min(message.size(), static_cast<std::size_t>(size) - 1));
        std::memcpy(buffer, message.data(), count);
        buffer[count] = '\0';
    }
    return static_cast<int>(std::min(message.size(), static_cast<std::size_t>(std::numeric_limits<int>::max())));
}

void ErrorChannel::setCallback(R01_ErrorCallback callback, void* context) noexcept
{
    State& s = state();
    s.callback = callback;
    s.context = callback != nullptr ? context : nullptr;
}

} // namespace module

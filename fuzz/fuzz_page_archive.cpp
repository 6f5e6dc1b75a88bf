// The page archive reader: bytes in, a document or a ReportError out.
#include "report/devices/PageArchive.h"
#include "report/model/ReportError.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit it would go after the widgets and input devices it owns.
    static auto* application = new QGuiApplication(*argc, *argv);
    Q_UNUSED(application);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        report::PageArchive::fromBytes(bytes, QStringLiteral("fuzz.r01pages"));
    } catch (const report::ReportError&) {
    }
    return 0;
}

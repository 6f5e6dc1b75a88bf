// TNumEdit: the text-to-value rules of NumberText and the box's keystroke rules. The first two
// bytes set Decimals and ShowSeparator; each further byte is one key from kKeys.
#include "forms/NumEdit.h"
#include "forms/NumberText.h"

#include <QApplication>
#include <QString>
#include <QTest>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace {

using forms::TNumEdit;

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    char text; // 0: not a character
};

// A data byte picks its entry modulo the 26 entries, so byte 27 presses '1'. Adding, removing or
// reordering entries changes what a saved input types.
const Key kKeys[] = {
    {Qt::Key_0, Qt::NoModifier, '0'},      {Qt::Key_1, Qt::NoModifier, '1'},       {Qt::Key_5, Qt::NoModifier, '5'},
    {Qt::Key_9, Qt::NoModifier, '9'},      {Qt::Key_Minus, Qt::NoModifier, '-'},   {Qt::Key_Comma, Qt::NoModifier, ','},
    {Qt::Key_Period, Qt::NoModifier, '.'}, {Qt::Key_Backspace, Qt::NoModifier, 0}, {Qt::Key_Delete, Qt::NoModifier, 0},
    {Qt::Key_Left, Qt::NoModifier, 0},     {Qt::Key_Right, Qt::NoModifier, 0},     {Qt::Key_Home, Qt::NoModifier, 0},
    {Qt::Key_End, Qt::NoModifier, 0},      {Qt::Key_Home, Qt::ShiftModifier, 0},   {Qt::Key_End, Qt::ShiftModifier, 0},
    {Qt::Key_A, Qt::ControlModifier, 0},   {Qt::Key_C, Qt::ControlModifier, 0},    {Qt::Key_V, Qt::ControlModifier, 0},
    {Qt::Key_X, Qt::ControlModifier, 0},   {Qt::Key_Z, Qt::ControlModifier, 0},    {Qt::Key_A, Qt::NoModifier, 'a'},
    {Qt::Key_E, Qt::NoModifier, 'e'},      {Qt::Key_Plus, Qt::NoModifier, '+'},    {Qt::Key_Space, Qt::NoModifier, ' '},
    {Qt::Key_Return, Qt::NoModifier, 0},   {Qt::Key_Escape, Qt::NoModifier, 0},
};

// Built on the first call and then shared by every input. The QApplication must exist by then,
// which LLVMFuzzerInitialize sees to.
TNumEdit* box()
{
    static TNumEdit* edit = [] {
        auto* created = new TNumEdit;
        created->beep = [] {};
        created->show();
        created->setFocus();
        return created;
    }();
    return edit;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Set before the application is constructed, since Qt picks its platform plug-in there;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit it would go after the widgets and input devices it owns.
    static auto* application = new QApplication(*argc, *argv);
    Q_UNUSED(application);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString asText = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const double parsed = forms::NumberText::parse(asText);
    // Whatever the text, parsing must give a number; aborting is how the fuzzer learns of a broken
    // rule.
    if (std::isnan(parsed))
        std::abort();
    // Gives 0 to 7: a first byte of 13 means 5 decimals, and empty input means 0.
    const int decimals = size > 0 ? data[0] % 8 : 0;
    // The results are dropped: these two calls only have to return without crashing or throwing.
    forms::NumberText::format(parsed, decimals, true);
    forms::NumberText::general(parsed);
    // Refusing the text with invalid_argument is an accepted outcome; another exception type would
    // escape and end the run.
    try {
        forms::NumberText::toInteger(asText);
    } catch (const std::invalid_argument&) {
    }

    // Shorter input lacks the two setting bytes, but its text has already been through the
    // NumberText checks above.
    if (size < 2)
        return 0;
    TNumEdit* edit = box();
    edit->setDecimals(decimals);
    edit->setShowSeparator((data[1] & 1) != 0);
    // The box still holds what the previous input typed, so the value is reset after both
    // settings.
    edit->setValue(0);
    for (std::size_t i = 2; i < size; ++i) {
        const Key& key = kKeys[data[i] % std::size(kKeys)];
        QTest::keyClick(edit, key.key, key.modifiers);
        // Read after every key, not just at the end, so a failure stops at the keystroke that
        // caused it.
        const double value = edit->Value();
        if (std::isnan(value))
            std::abort();
    }
    return 0;
}

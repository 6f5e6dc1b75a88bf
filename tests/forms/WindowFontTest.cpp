/*
 * Checks which font family the forms choose and that their windows really use it. The first group
 * feeds chooseFamily() made-up lists of installed families, so its result does not depend on the
 * machine. The second builds each kind of window and compares the resolved face of the window and
 * its descendants with the one family() reports.
 */
#include "PrintFormTestWindow.h"

#include "forms/C_Global_Form7.h"
#include "forms/U_Preview7.h"
#include "forms/WindowFont.h"

#include <QFontInfo>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// `installed` stands in for the system's list, and `chosen` is the family expected from it.
struct FaceCase {
    const char* name;
    QStringList installed;
    const char* chosen;
};

class WindowFontFace : public ::testing::TestWithParam<FaceCase> {};

TEST_P(WindowFontFace, PrefersTheWindowsFaceThenLiberationSansThenFontconfig)
{
    EXPECT_EQ(forms::WindowFont::chooseFamily(GetParam().installed, QStringLiteral("DejaVu Sans")),
              QString::fromUtf8(GetParam().chosen));
}

// Matching ignores case but returns the system's spelling: "liberation sans" is found and kept in
// lower case. It compares whole names, so "Liberation Sans Narrow" does not count and the fallback
// "DejaVu Sans" is returned.
INSTANTIATE_TEST_SUITE_P(
    Faces, WindowFontFace,
    ::testing::Values(
        FaceCase{"MsSansSerif", {"Arial", "Liberation Sans", "MS Sans Serif", "Tahoma"}, "MS Sans Serif"},
        FaceCase{"MicrosoftSansSerif", {"Tahoma", "Microsoft Sans Serif", "Segoe UI"}, "Microsoft Sans Serif"},
        FaceCase{"Tahoma", {"Liberation Sans", "Tahoma"}, "Tahoma"},
        FaceCase{"LiberationSansOnLinux", {"DejaVu Sans", "Liberation Mono", "Liberation Sans"}, "Liberation Sans"},
        FaceCase{"AsTheSystemSpellsIt", {"liberation sans"}, "liberation sans"},
        FaceCase{"FontconfigsAnswerOtherwise", {"DejaVu Sans", "Liberation Sans Narrow"}, "DejaVu Sans"}),
    [](const ::testing::TestParamInfo<FaceCase>& test) { return std::string(test.param.name); });

// The controls of `window` (the window itself first) drawn in another face than `family`.
QStringList controlsInAnotherFace(const QWidget& window, const QString& family)
{
    QStringList others;
    // findChildren() returns descendants only, so the window is put in by hand.
    QList<const QWidget*> controls{&window};
    for (const QWidget* child : window.findChildren<QWidget*>())
        controls.append(child);
    for (const QWidget* control : controls) {
        // QFontInfo tells the face the system resolved, which can differ from the one the font
        // asks for.
        const QString face = QFontInfo(control->font()).family();
        if (face != family)
            others.append(
                QStringLiteral("%1 %2: %3")
                    .arg(QString::fromLatin1(control->metaObject()->className()), control->objectName(), face));
    }
    return others;
}

// Holds a factory instead of a window, since widgets need the application object and the cases may
// be listed before it exists.
struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
};

class WindowFontEveryWindow : public ::testing::TestWithParam<WindowCase> {};

// Base form, report window and preview: one face, 8 pt at the window's scale.
TEST_P(WindowFontEveryWindow, DrawsEveryControlInTheOneWindowFace)
{
    const std::unique_ptr<QWidget> window = GetParam().make();
    EXPECT_EQ(QFontInfo(window->font()).family(), forms::WindowFont::family());
    // 8 pt at 96 dots per inch is 8 * 96 / 72 = 10.67, rounded to 11 pixels before scaling.
    EXPECT_EQ(window->font().pixelSize(), forms::WindowFont::scaled(*window, 11));
    // Comparing with an empty list makes a failure print the class, name and face of each
    // offender.
    EXPECT_EQ(controlsInAnotherFace(*window, forms::WindowFont::family()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowFontEveryWindow,
                         ::testing::Values(WindowCase{"BaseForm", [] { return std::make_unique<TCF_Global_Form7>(); }},
                                           WindowCase{"ReportWindow",
                                                      [] { return std::make_unique<PrintFormTestWindow>(nullptr); }},
                                           WindowCase{"Preview", [] { return std::make_unique<TCF_Preview7>(); }}),
                         [](const ::testing::TestParamInfo<WindowCase>& test) { return std::string(test.param.name); });

} // namespace

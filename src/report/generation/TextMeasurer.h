#pragma once

#include "report/model/FontSpec.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace report {

// Measures text in millimetres at one fixed resolution, whatever device the pages end up on,
// so line breaks and auto-sized boxes are the same on screen, paper and PDF. Needs a
// QGuiApplication (fonts come from the platform's font database).
//
// Shaping a string costs microseconds; a report measures hundreds of thousands. Fonts are
// unkerned (FontResolver), so a line of Latin text without ligature pairs is exactly as wide
// as the sum of its characters' advances, which are looked up once per font. Other text is
// shaped.
class TextMeasurer {
public:
    struct Metrics {
        double lineSpacing = 0; // distance between the tops of two lines
        double ascent = 0;
    };

    TextMeasurer();
    ~TextMeasurer();
    TextMeasurer(const TextMeasurer&) = delete;
    TextMeasurer& operator=(const TextMeasurer&) = delete;

    Metrics metrics(const FontSpec& font);
    double width(const FontSpec& font, const QString& text);

    // Breaks text at word boundaries into lines no wider than maxWidth. Line ends in the text
    // start new lines; a word wider than maxWidth on its own is broken between characters.
    // With maxLines > 0 only the first maxLines lines are made.
    QStringList wrap(const FontSpec& font, const QString& text, double maxWidth, qsizetype maxLines = 0);

    // The longest start of text that is no wider than maxWidth.
    QString cut(const FontSpec& font, const QString& text, double maxWidth);

private:
    class FontEntry;
    FontEntry& entry(const FontSpec& font);

    QImage device_;
    std::vector<std::unique_ptr<FontEntry>> fonts_;
    FontEntry* last_ = nullptr;
};

} // namespace report

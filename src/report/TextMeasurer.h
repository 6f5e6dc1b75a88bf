#pragma once

#include "report/FontSpec.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

namespace report {

// Measures text in millimetres at one fixed resolution, whatever device the pages end up on,
// so line breaks and auto-sized boxes are the same on screen, paper and PDF. Needs a
// QGuiApplication (fonts come from the platform's font database).
class TextMeasurer {
public:
    struct Metrics {
        double lineSpacing = 0;  // distance between the tops of two lines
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
    QStringList wrap(const FontSpec& font, const QString& text, double maxWidth);

    // The longest start of text that is no wider than maxWidth.
    QString cut(const FontSpec& font, const QString& text, double maxWidth);

private:
    struct FontEntry;
    FontEntry& entry(const FontSpec& font);
    void wrapParagraph(FontEntry& entry, const QString& paragraph, double maxWidth, QStringList& out);
    double width(FontEntry& entry, const QString& text);
    QString cut(FontEntry& entry, const QString& text, double maxWidth);

    QImage device_;
    QHash<QString, std::shared_ptr<FontEntry>> fonts_;
};

}  // namespace report

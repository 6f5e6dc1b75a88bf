/*
 * Measures text in millimetres and cuts or wraps it to a width. A one-pixel image set to a high
 * resolution stands in for the output device, and each distinct font gets an entry with its
 * metrics and a cache of widths. wrap() splits text into paragraphs, wrapParagraph() fills lines
 * with words, and cut() breaks a word too wide for a line.
 */
#include "report/TextMeasurer.h"

#include "report/FontResolver.h"

#include <QRegularExpression>

namespace report {

namespace {

// High enough that rounding in the font engine is far below a printer's dot.
constexpr int kMeasureDpi = 1200;
// 25.4 mm per inch over 1200 dots: one device pixel is about 0.0212 mm, so an advance of 600
// pixels is 12.7 mm.
constexpr double kMmPerDevicePixel = 25.4 / kMeasureDpi;
constexpr double kDotsPerMetre = kMeasureDpi / 0.0254;
// Widths of repeated texts (captions, codes, numbers) are remembered up to this many per font.
constexpr int kWidthCacheLimit = 4096;
// Measured widths carry rounding noise; a line this much wider than its box still fits.
constexpr double kFitTolerance = 1e-6;

// Family Sans at 10 points, bold only, gives "Sans|10|b--"; fonts with equal keys share one entry.
QString fontKey(const FontSpec& font)
{
    return QStringLiteral("%1|%2|%3%4%5")
        .arg(font.family)
        .arg(font.pointSize)
        .arg(font.bold ? 'b' : '-')
        .arg(font.italic ? 'i' : '-')
        .arg(font.underline ? 'u' : '-');
}

}  // namespace

struct TextMeasurer::FontEntry {
    FontEntry(const QFont& font, const QPaintDevice* device) : metrics(font, device) {}

    QFontMetricsF metrics;
    Metrics mm;
    QHash<QString, double> widths;
};

TextMeasurer::TextMeasurer() : device_(1, 1, QImage::Format_RGB32)
{
    // Set before any entry is made, because QFontMetricsF takes its resolution from the device.
    // The cast cuts 47244.09 to 47244.
    device_.setDotsPerMeterX(static_cast<int>(kDotsPerMetre));
    device_.setDotsPerMeterY(static_cast<int>(kDotsPerMetre));
}

TextMeasurer::~TextMeasurer() = default;

TextMeasurer::FontEntry& TextMeasurer::entry(const FontSpec& font)
{
    const QString key = fontKey(font);
    auto it = fonts_.find(key);
    if (it != fonts_.end())
        return **it;
    auto created = std::make_shared<FontEntry>(FontResolver::font(font), &device_);
    created->mm.lineSpacing = created->metrics.lineSpacing() * kMmPerDevicePixel;
    created->mm.ascent = created->metrics.ascent() * kMmPerDevicePixel;
    // Held by shared pointer, so references handed out by entry() stay valid when the hash grows.
    fonts_.insert(key, created);
    return *created;
}

TextMeasurer::Metrics TextMeasurer::metrics(const FontSpec& font)
{
    return entry(font).mm;
}

double TextMeasurer::width(FontEntry& entry, const QString& text)
{
    auto it = entry.widths.constFind(text);
    if (it != entry.widths.constEnd())
        return *it;
    const double mm = entry.metrics.horizontalAdvance(text) * kMmPerDevicePixel;
    if (entry.widths.size() >= kWidthCacheLimit)
        entry.widths.clear();
    entry.widths.insert(text, mm);
    return mm;
}

double TextMeasurer::width(const FontSpec& font, const QString& text)
{
    return width(entry(font), text);
}

QString TextMeasurer::cut(FontEntry& entry, const QString& text, double maxWidth)
{
    if (width(entry, text) <= maxWidth + kFitTolerance)
        return text;
    // Binary search on the length: widths grow with every added character.
    qsizetype low = 0;
    qsizetype high = text.size();
    while (low < high) {
        // Rounds up so the range always shrinks: with low 3 and high 4, mid is 4, while rounding
        // down would give 3 and could repeat forever.
        const qsizetype mid = (low + high + 1) / 2;
        // Measured directly, so the trial prefixes stay out of the width cache.
        if (entry.metrics.horizontalAdvance(text.left(mid)) * kMmPerDevicePixel <= maxWidth + kFitTolerance)
            low = mid;
        else
            high = mid - 1;
    }
    // Avoids ending on the first half of a surrogate pair.
    if (low > 0 && text.at(low - 1).isHighSurrogate())
        --low;
    return text.left(low);
}

QString TextMeasurer::cut(const FontSpec& font, const QString& text, double maxWidth)
{
    return cut(entry(font), text, maxWidth);
}

void TextMeasurer::wrapParagraph(FontEntry& entry, const QString& paragraph, double maxWidth,
                                 QStringList& out)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QStringList words = paragraph.split(spaces, Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        out.append(QString());
        return;
    }
    QString line;
    for (QString word : words) {
        if (!line.isEmpty()) {
            const QString candidate = line + QLatin1Char(' ') + word;
            if (width(entry, candidate) <= maxWidth + kFitTolerance) {
                line = candidate;
                continue;
            }
            out.append(line);
            line.clear();
        }
        // A word that does not fit on a line of its own is broken where the box ends.
        while (width(entry, word) > maxWidth + kFitTolerance) {
            QString head = cut(entry, word, maxWidth);
            // Not even one character fits; taking one anyway, or a whole surrogate pair, shortens
            // the word so the loop can end.
            if (head.isEmpty())
                head = word.left(word.at(0).isHighSurrogate() && word.size() > 1 ? 2 : 1);
            out.append(head);
            word = word.mid(head.size());
        }
        // The rest of a broken word opens the next line, and later words may join it.
        line = word;
    }
    if (!line.isEmpty())
        out.append(line);
}

QStringList TextMeasurer::wrap(const FontSpec& font, const QString& text, double maxWidth)
{
    FontEntry& fontEntry = entry(font);
    QStringList lines;
    QString normalized = text;
    // CR LF goes first, else it would count as two breaks.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalized.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs)
        wrapParagraph(fontEntry, paragraph, maxWidth, lines);
    // Blank lines at the end are dropped, those inside kept: "a\n\nb\n" gives a, a blank line and
    // b, and empty text gives no lines.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace report

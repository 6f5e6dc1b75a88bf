/*
 * Measures, cuts and wraps text, remembering results for each font so that repeated work is cheap.
 * Public calls go through `entry`, which finds or creates the FontEntry holding the font's
 * metrics, character advances and shaped widths, all in millimetres. `wrap` builds its lines from
 * that entry's width and cut, so all three agree on what fits. Measuring changes these shared
 * caches without a lock, so a measurer may serve only one thread at a time.
 */
#include "report/generation/TextMeasurer.h"

#include "report/document/FontResolver.h"

#include <QFontMetricsF>
#include <QHash>

#include <array>

namespace report {

namespace {

// High enough that rounding in the font engine is far below a printer's dot.
constexpr int kMeasureDpi = 1200;
// An inch is 25.4 mm, so one pixel at 1200 dpi is about 0.0212 mm.
constexpr double kMmPerDevicePixel = 25.4 / kMeasureDpi;
constexpr double kDotsPerMetre = kMeasureDpi / 0.0254;
// Characters below this (Latin-1 and Latin Extended) are measured by their advances.
constexpr char16_t kFastRangeEnd = 0x250;
// Shaped widths of repeated texts are remembered up to this many per font.
constexpr int kWidthCacheLimit = 4096;
// Measured widths carry rounding noise; a line this much wider than its box still fits.
constexpr double kFitTolerance = 1e-6;

bool isLigatureStart(QChar c, QChar next)
{
    // The ligatures fonts apply by default begin with f (fi, fl, ff, ffi, ffl, ft, fj).
    return c == QLatin1Char('f')
        && (next == QLatin1Char('f') || next == QLatin1Char('i') || next == QLatin1Char('l') || next == QLatin1Char('t')
            || next == QLatin1Char('j'));
}

} // namespace

class TextMeasurer::FontEntry {
public:
    FontEntry(const FontSpec& font, const QPaintDevice* device) : spec(font), metrics_(FontResolver::font(font), device)
    {
        mm.lineSpacing = metrics_.lineSpacing() * kMmPerDevicePixel;
        mm.ascent = metrics_.ascent() * kMmPerDevicePixel;
        // A negative value marks an advance not yet measured. Zero cannot serve, because it is a
        // possible width.
        advances_.fill(-1);
    }

    // Whether the text's width is the sum of its characters' advances.
    static bool isSimple(const QString& text)
    {
        // Control characters and those from 0x250 up need shaping, and so does a ligature pair:
        // "of" is simple, "office" is not because of its "ff".
        const qsizetype size = text.size();
        for (qsizetype i = 0; i < size; ++i) {
            const QChar c = text.at(i);
            if (c.unicode() >= kFastRangeEnd || c.unicode() < 0x20)
                return false;
            if (i + 1 < size && isLigatureStart(c, text.at(i + 1)))
                return false;
        }
        return true;
    }

    // The character's code is the index into the array, so it must be below kFastRangeEnd; callers
    // check the text with isSimple first.
    double advance(QChar c)
    {
        double& slot = advances_[c.unicode()];
        if (slot < 0)
            slot = metrics_.horizontalAdvance(c) * kMmPerDevicePixel;
        return slot;
    }

    double width(const QString& text)
    {
        if (isSimple(text)) {
            double sum = 0;
            for (QChar c : text)
                sum += advance(c);
            return sum;
        }
        auto it = shaped_.constFind(text);
        if (it != shaped_.constEnd())
            return *it;
        const double mmWidth = metrics_.horizontalAdvance(text) * kMmPerDevicePixel;
        // A full cache is emptied as a whole before the next new text goes in. This bounds the
        // memory and costs only measuring again.
        if (shaped_.size() >= kWidthCacheLimit)
            shaped_.clear();
        shaped_.insert(text, mmWidth);
        return mmWidth;
    }

    QString cut(const QString& text, double maxWidth)
    {
        // Adding up advances can stop at the first character that goes over. The result is empty
        // when not even the first one fits.
        if (isSimple(text)) {
            double sum = 0;
            for (qsizetype i = 0; i < text.size(); ++i) {
                sum += advance(text.at(i));
                if (sum > maxWidth + kFitTolerance)
                    return text.left(i);
            }
            return text;
        }
        if (width(text) <= maxWidth + kFitTolerance)
            return text;
        // Widths grow with every added character, so the longest fitting start is found by halving.
        qsizetype low = 0;
        // Throughout the search the first `low` characters fit and more than `high` do not.
        qsizetype high = text.size();
        while (low < high) {
            // Rounding up keeps the loop moving: with low 3 and high 4, rounding down would try 3
            // again and again. The trial starts are measured directly, so they do not fill the
            // width cache.
            const qsizetype mid = (low + high + 1) / 2;
            if (metrics_.horizontalAdvance(text.left(mid)) * kMmPerDevicePixel <= maxWidth + kFitTolerance)
                low = mid;
            else
                high = mid - 1;
        }
        // The search counts UTF-16 units and may end inside a surrogate pair; stepping back drops
        // the half character.
        if (low > 0 && text.at(low - 1).isHighSurrogate())
            --low;
        return text.left(low);
    }

    FontSpec spec;
    Metrics mm;

private:
    QFontMetricsF metrics_;
    std::array<double, kFastRangeEnd> advances_{};
    QHash<QString, double> shaped_;
};

TextMeasurer::TextMeasurer() : device_(1, 1, QImage::Format_RGB32)
{
    // QImage takes whole dots per metre, so 47244.09 becomes 47244, an error of about two
    // millionths. The resolution has to be set before the first FontEntry is built on this device.
    device_.setDotsPerMeterX(static_cast<int>(kDotsPerMetre));
    device_.setDotsPerMeterY(static_cast<int>(kDotsPerMetre));
}

TextMeasurer::~TextMeasurer() = default;

TextMeasurer::FontEntry& TextMeasurer::entry(const FontSpec& font)
{
    // Runs of calls with the same font skip the search through the list.
    if (last_ != nullptr && last_->spec == font)
        return *last_;
    for (const auto& candidate : fonts_) {
        if (candidate->spec == font) {
            last_ = candidate.get();
            return *last_;
        }
    }
    // Each entry is allocated on its own, so `last_` and returned references stay valid when the
    // vector grows.
    fonts_.push_back(std::make_unique<FontEntry>(font, &device_));
    last_ = fonts_.back().get();
    return *last_;
}

TextMeasurer::Metrics TextMeasurer::metrics(const FontSpec& font)
{
    return entry(font).mm;
}

double TextMeasurer::width(const FontSpec& font, const QString& text)
{
    return entry(font).width(text);
}

QString TextMeasurer::cut(const FontSpec& font, const QString& text, double maxWidth)
{
    return entry(font).cut(text, maxWidth);
}

// Fills lines greedily: a word joins the open line if the result fits, otherwise it starts the
// next one. Words are joined by a single space, so runs of spaces shrink to one and leading spaces
// disappear.
QStringList TextMeasurer::wrap(const FontSpec& font, const QString& text, double maxWidth, qsizetype maxLines)
{
    FontEntry& fontEntry = entry(font);
    QStringList lines;
    auto full = [&lines, maxLines] { return maxLines > 0 && lines.size() >= maxLines; };

    QString line;
    bool lineOpen = false;
    auto flush = [&] {
        lines.append(line);
        line.clear();
        lineOpen = false;
    };
    auto addWord = [&](QString word) {
        if (lineOpen && !line.isEmpty()) {
            const QString candidate = line + QLatin1Char(' ') + word;
            if (fontEntry.width(candidate) <= maxWidth + kFitTolerance) {
                line = candidate;
                return;
            }
            flush();
            if (full())
                return;
        }
        // A word that does not fit on a line of its own is broken where the box ends.
        while (fontEntry.width(word) > maxWidth + kFitTolerance) {
            QString head = fontEntry.cut(word, maxWidth);
            // At least one character is taken even if it is wider than the box, or the loop would
            // never end. A surrogate pair is taken whole.
            if (head.isEmpty())
                head = word.left(word.at(0).isHighSurrogate() && word.size() > 1 ? 2 : 1);
            line = head;
            flush();
            if (full())
                return;
            word = word.mid(head.size());
        }
        // The last piece of a broken word stays open, so the next word can still join it.
        line = word;
        lineOpen = true;
    };

    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size && !full()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ++i;
            // This also runs with no line open, which is how blank lines are kept: "a\n\nb" gives
            // "a", an empty line and "b".
            flush();
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < size && !text.at(i).isSpace())
            ++i;
        addWord(text.mid(start, i - start));
    }
    if (lineOpen && !full())
        flush();
    // Blank lines at the end are dropped, so "a\n\n" gives one line and text of only spaces and
    // line ends gives none. Blank lines at the start stay when text follows.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace report

#include "report/widgets/TextSearch.h"

#include "report/document/FontResolver.h"

#include <QFontMetricsF>

namespace report {
namespace {

// The part of the line's box that characters [from, to) of its text take, measured in its own
// font and scaled to the width the generator measured for the whole line.
QRectF partOfLine(const TextPrimitive& line, qsizetype from, qsizetype to)
{
    const QFontMetricsF metrics(FontResolver::font(line.font));
    const double whole = metrics.horizontalAdvance(line.text);
    if (whole <= 0)
        return line.box;
    const double scale = line.box.width() / whole;
    const double left = metrics.horizontalAdvance(line.text.left(from)) * scale;
    const double right = metrics.horizontalAdvance(line.text.left(to)) * scale;
    return QRectF(line.box.left() + left, line.box.top(), right - left, line.box.height());
}

} // namespace

TextSearch::TextSearch(const QString& text) : folded_(fold(text.trimmed()))
{}

QString TextSearch::fold(const QString& text, std::vector<qsizetype>* origins)
{
    QString folded;
    folded.reserve(text.size());
    if (origins != nullptr) {
        origins->clear();
        origins->reserve(static_cast<std::size_t>(text.size()));
    }
    for (qsizetype index = 0; index < text.size(); ++index) {
        // A surrogate pair is kept whole; no letter there has an accent to drop.
        const bool pair = text.at(index).isHighSurrogate() && index + 1 < text.size();
        const QString character = text.mid(index, pair ? 2 : 1);
        for (const QChar part : character.normalized(QString::NormalizationForm_D).toCaseFolded()) {
            if (part.category() == QChar::Mark_NonSpacing)
                continue;
            folded += part;
            if (origins != nullptr)
                origins->push_back(index);
        }
        if (pair)
            ++index;
    }
    return folded;
}

std::vector<QRectF> TextSearch::find(const Page& page) const
{
    std::vector<QRectF> hits;
    if (folded_.isEmpty())
        return hits;
    std::vector<qsizetype> origins;
    for (const Primitive& primitive : page.primitives) {
        const auto* line = std::get_if<TextPrimitive>(&primitive);
        if (line == nullptr)
            continue;
        const QString folded = fold(line->text, &origins);
        for (qsizetype at = folded.indexOf(folded_); at >= 0; at = folded.indexOf(folded_, at + folded_.size())) {
            const qsizetype last = at + folded_.size() - 1;
            const qsizetype from = origins[static_cast<std::size_t>(at)];
            // Up to the end of the original character the hit's last folded character came from.
            qsizetype to = origins[static_cast<std::size_t>(last)] + 1;
            if (to < line->text.size() && line->text.at(to).isLowSurrogate())
                ++to;
            hits.push_back(partOfLine(*line, from, to));
        }
    }
    return hits;
}

} // namespace report

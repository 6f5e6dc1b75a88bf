#pragma once

#include "report/model/FontSpec.h"
#include "report/model/Item.h"

#include <QColor>

namespace report {

// What every item that prints text shares. Alignment takes Qt's flags: AlignLeft, AlignRight or
// AlignHCenter, and AlignVCenter to centre a single line in the box's height.
class TextItem : public Item {
public:
    const FontSpec& font() const { return font_; }
    void setFont(const FontSpec& font) { font_ = font; }

    const QColor& color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }

    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment) { alignment_ = alignment; }

    // The box takes the width of its one-line text and keeps its anchored edge: the left edge
    // for left-aligned text, the right edge for right-aligned, the centre for centred.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize) { autoSize_ = autoSize; }

    // Breaks the text at word boundaries to the box's width.
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wordWrap) { wordWrap_ = wordWrap; }

    // An opaque item paints its box with the background colour under the text.
    bool isTransparent() const { return transparent_; }
    void setTransparent(bool transparent) { transparent_ = transparent; }
    const QColor& background() const { return background_; }
    void setBackground(const QColor& background) { background_ = background; }

protected:
    using Item::Item;

private:
    FontSpec font_;
    QColor color_ = Qt::black;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    bool transparent_ = true;
    QColor background_ = Qt::white;
};

} // namespace report

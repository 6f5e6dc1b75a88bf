#pragma once

#include "report/model/TextItem.h"

namespace report {

// Text that wraps at word boundaries: a field of the current row, or fixed text when no field
// is set. A stretching memo grows downward as far as its text needs and makes its band taller;
// a fixed memo prints only the lines that fit in its box (a number, date or time that would
// lose lines prints on one line overflowing the box instead, see TextLayout).
class Memo : public TextItem {
public:
    explicit Memo(QString name) : TextItem(ItemKind::Memo, std::move(name)) { setWordWrap(true); }

    const QString& field() const { return field_; }
    void setField(const QString& field) { field_ = field; }

    const QString& text() const { return text_; }
    void setText(const QString& text) { text_ = text; }

    bool stretches() const { return stretch_; }
    void setStretch(bool stretch) { stretch_ = stretch; }

private:
    QString field_;
    QString text_;
    bool stretch_ = false;
};

} // namespace report

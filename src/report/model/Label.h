/*
 * Adds one fixed string, empty until setText is called, to the font, colour and alignment that
 * TextItem supplies.
 */
#pragma once

#include "report/model/TextItem.h"

namespace report {

// Fixed text.
class Label : public TextItem {
public:
    explicit Label(QString name) : TextItem(ItemKind::Label, std::move(name)) {}

    const QString& text() const { return text_; }
    void setText(const QString& text) { text_ = text; }

private:
    QString text_;
};

} // namespace report

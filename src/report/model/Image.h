#pragma once

#include "report/model/Item.h"

#include <QImage>

namespace report {

// A picture, usually set by an event before printing. Stretched to the box; with the aspect
// ratio kept it is as large as fits and centred in the box.
class Image : public Item {
public:
    explicit Image(QString name) : Item(ItemKind::Image, std::move(name)) {}

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture) { picture_ = picture; }

    bool keepsAspectRatio() const { return keepAspectRatio_; }
    void setKeepAspectRatio(bool keep) { keepAspectRatio_ = keep; }

private:
    QImage picture_;
    bool keepAspectRatio_ = true;
};

} // namespace report

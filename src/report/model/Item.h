#pragma once

#include <QRectF>
#include <QString>

namespace report {

class Band;

enum class ItemKind { Label, DataText, Memo, Calc, SystemVariable, Shape, Line, Image, SubReport };

// Something printed in a band. Geometry is in millimetres: x from the left margin, y from the
// top of the band. Items paint in the order they were added to their band.
class Item {
public:
    virtual ~Item() = default;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    ItemKind kind() const { return kind_; }
    const QString& name() const { return name_; }
    Band* band() const { return band_; }

    const QRectF& geometry() const { return geometry_; }
    void setGeometry(const QRectF& geometry) { geometry_ = geometry; }
    void setGeometry(double x, double y, double width, double height) { geometry_ = QRectF(x, y, width, height); }

    // Switchable at run time, typically from a band's before-print event.
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    // The item's bottom follows the band's bottom when the band stretches (frames and rules).
    bool stretchesWithBand() const { return stretchWithBand_; }
    void setStretchWithBand(bool stretch) { stretchWithBand_ = stretch; }

    // A general-purpose mark for the layout's own use, as form designers offer on components.
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Item(ItemKind kind, QString name) : kind_(kind), name_(std::move(name)) {}

private:
    friend class Band;

    ItemKind kind_;
    QString name_;
    Band* band_ = nullptr;
    QRectF geometry_;
    bool visible_ = true;
    bool stretchWithBand_ = false;
    int tag_ = 0;
};

} // namespace report

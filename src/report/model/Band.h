#pragma once

#include "report/model/BandKind.h"
#include "report/model/Item.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace report {

class Group;
class Report;

// A horizontal section of a report: its items, its designed height in millimetres and a
// before-print event that runs each time the band is about to print (on every page for the
// page header and footer, on every row for the detail).
class Band {
public:
    Band(Report& report, BandKind kind, QString name, double height, Group* group = nullptr);
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandKind kind() const { return kind_; }
    const QString& name() const { return name_; }
    Report& report() const { return report_; }
    Group* group() const { return group_; } // for group headers and footers

    double height() const { return height_; }
    void setHeight(double height) { height_ = height; }

    HeightRule heightRule() const { return heightRule_; }
    void setHeightRule(HeightRule rule) { heightRule_ = rule; }

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    const std::function<void()>& beforePrint() const { return beforePrint_; }
    void setBeforePrint(std::function<void()> handler) { beforePrint_ = std::move(handler); }

    // Adds an item of type T (Label, DataText, Memo, ...) named `name`, painted over the items
    // added before it.
    template <typename T>
    T& add(const QString& name)
    {
        auto item = std::make_unique<T>(name);
        T& ref = *item;
        adopt(std::move(item));
        return ref;
    }

    const std::vector<std::unique_ptr<Item>>& items() const { return items_; }
    Item* findItem(const QString& name) const;

private:
    void adopt(std::unique_ptr<Item> item);

    Report& report_;
    BandKind kind_;
    QString name_;
    double height_;
    Group* group_;
    HeightRule heightRule_ = HeightRule::Static;
    bool visible_ = true;
    std::function<void()> beforePrint_;
    std::vector<std::unique_ptr<Item>> items_;
};

} // namespace report

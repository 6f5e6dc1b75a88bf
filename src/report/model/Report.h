#pragma once

#include "report/model/Band.h"
#include "report/model/Group.h"
#include "report/model/ReportError.h"
#include "report/model/ReportSettings.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace report {

class Pipeline;
class SubReport;

// A report definition: settings, bands, groups and the pipeline its rows come from. The same
// class serves as the child report of a SubReport. Layouts build it in code and look items up
// by name; generation reads it and runs its events, which may switch items and bands on and
// off between pages.
class Report {
public:
    explicit Report(QString name, SubReport* owner = nullptr);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    SubReport* owner() const { return owner_; }

    ReportSettings& settings() { return settings_; }
    const ReportSettings& settings() const { return settings_; }

    // Not owned; must outlive every generation of the report.
    Pipeline* pipeline() const { return pipeline_; }
    void setPipeline(Pipeline* pipeline) { pipeline_ = pipeline; }

    // Runs once per generation, before anything prints.
    const std::function<void()>& beforePrint() const { return beforePrint_; }
    void setBeforePrint(std::function<void()> handler) { beforePrint_ = std::move(handler); }

    // Title, page header, detail, summary or page footer; one of each. Throws for group bands
    // (addGroup makes those) and for a kind the report has already.
    Band& addBand(BandKind kind, const QString& name, double height);
    Band* band(BandKind kind) const;

    // Groups nest in the order they are added: the first is the outermost.
    Group& addGroup(const QString& name, const QString& breakField, const QString& headerName, double headerHeight,
                    const QString& footerName, double footerHeight);
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }
    Group* findGroup(const QString& name) const;

    // Every band in printing order: page header, title, group headers, detail, group footers
    // (innermost first), summary, page footer.
    std::vector<Band*> bands() const;
    Band* findBand(const QString& name) const;

    // Looks in this report and in its child reports.
    Item* findItem(const QString& name) const;

    // The item of that name and type; throws ReportError when there is none or it is another kind.
    template <typename T>
    T& item(const QString& name) const
    {
        Item* found = findItem(name);
        if (found == nullptr)
            throw ReportError(QStringLiteral("Report %1 has no item %2").arg(name_, name));
        T* typed = dynamic_cast<T*>(found);
        if (typed == nullptr) {
            throw ReportError(QStringLiteral("Item %1 of report %2 is not of the expected kind").arg(name, name_));
        }
        return *typed;
    }

private:
    std::unique_ptr<Band>& singletonSlot(BandKind kind, const QString& name);

    QString name_;
    SubReport* owner_;
    ReportSettings settings_;
    Pipeline* pipeline_ = nullptr;
    std::function<void()> beforePrint_;
    std::unique_ptr<Band> title_;
    std::unique_ptr<Band> pageHeader_;
    std::unique_ptr<Band> detail_;
    std::unique_ptr<Band> summary_;
    std::unique_ptr<Band> pageFooter_;
    std::vector<std::unique_ptr<Group>> groups_;
};

} // namespace report

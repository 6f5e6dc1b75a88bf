#pragma once

#include "report/pipeline/Pipeline.h"

namespace dac {
class Query;
}

namespace reports {

// A report pipeline over a query's rows: the report reads the query where it stands, so a
// report event may close and reopen the query and the report then reads the new rows.
// A closed query reads as a pipeline without columns or rows. Reading moves the query's cursor;
// over a forward-only query the rows come from the database as the pages are made.
class QueryPipeline : public report::Pipeline {
public:
    QueryPipeline(QString name, dac::Query& query) : name_(std::move(name)), query_(query) {}

    QString name() const override { return name_; }
    QStringList columnNames() const override;
    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(int column) const override;
    using report::Pipeline::value;

private:
    QString name_;
    dac::Query& query_;
};

} // namespace reports

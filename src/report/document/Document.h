#pragma once

#include "report/document/Page.h"

#include <QString>

#include <vector>

namespace report {

// The pages of one generation of a report, in order. While a Generator is still producing
// pages the document grows at its end; isComplete() tells when the last page is in. Devices
// and the archive read it; nothing here knows how the pages were made.
class Document {
public:
    Document() = default;
    explicit Document(QString title) : title_(std::move(title)) {}

    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    // Who the document's files name as their author; empty for nobody.
    const QString& author() const { return author_; }
    void setAuthor(const QString& author) { author_ = author; }

    int pageCount() const { return static_cast<int>(pages_.size()); }
    const Page& page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
    const std::vector<Page>& pages() const { return pages_; }
    void addPage(Page page) { pages_.push_back(std::move(page)); }

    bool isComplete() const { return complete_; }
    void setComplete(bool complete) { complete_ = complete; }

    bool operator==(const Document&) const = default;

private:
    QString title_;
    QString author_;
    std::vector<Page> pages_;
    bool complete_ = false;
};

} // namespace report

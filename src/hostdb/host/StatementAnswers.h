#pragma once

#include "hostdb/host/HostFunction.h"

#include <string>
#include <unordered_map>

struct sqlite3_value;

namespace hostdb {

// The answers host functions of Reuse::WithinStatement gave in the statement that runs now,
// by function and arguments, so that a statement asking the same question for many of its
// rows (the destination of one permit for every destination it is compared with) runs the
// function's queries once. The session forgets them when its next statement starts.
class StatementAnswers {
public:
    // Enough for any day's report; past it the answers start again from none.
    static constexpr std::size_t kMostKept = 100000;

    // The function and the exact arguments: type and value, so 1 and '1' are two questions.
    static std::string key(const char* function, int argumentCount, sqlite3_value** arguments);

    const FunctionResult* find(const std::string& key) const;
    void add(std::string key, FunctionResult result);
    void clear() { answers_.clear(); }
    std::size_t size() const { return answers_.size(); }

private:
    std::unordered_map<std::string, FunctionResult> answers_;
};

} // namespace hostdb

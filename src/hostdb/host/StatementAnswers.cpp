/*
 * Keeps function results under a byte key made from the function name and its arguments. A caller
 * builds the key, tries find, and on a miss computes the result and hands it to add. A pointer
 * from find holds only until the entry is overwritten or the map cleared, which add itself may do.
 */
#include "hostdb/host/StatementAnswers.h"

#include <sqlite3.h>

namespace hostdb {

namespace {

void append(std::string& key, const void* bytes, std::size_t size)
{
    key.append(static_cast<const char*>(bytes), size);
}

} // namespace

std::string StatementAnswers::key(const char* function, int argumentCount, sqlite3_value** arguments)
{
    std::string key(function);
    key.push_back('\0');
    for (int i = 0; i < argumentCount; ++i) {
        sqlite3_value* value = arguments[i];
        const int type = sqlite3_value_type(value);
        // The type byte keeps integer 1 apart from text '1'.
        key.push_back(static_cast<char>(type));
        switch (type) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 integer = sqlite3_value_int64(value);
            append(key, &integer, sizeof integer);
            break;
        }
        case SQLITE_FLOAT: {
            const double real = sqlite3_value_double(value);
            append(key, &real, sizeof real);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* bytes =
                type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(value)) : sqlite3_value_blob(value);
            const auto size = static_cast<std::size_t>(sqlite3_value_bytes(value));
            // The size keeps neighbouring texts apart: ('ab', 'c') and ('a', 'bc') would otherwise
            // differ in nothing but where the type byte falls.
            append(key, &size, sizeof size);
            if (size > 0)
                append(key, bytes, size);
            break;
        }
        default:
            break;
        }
    }
    return key;
}

const FunctionResult* StatementAnswers::find(const std::string& key) const
{
    const auto found = answers_.find(key);
    return found == answers_.end() ? nullptr : &found->second;
}

void StatementAnswers::add(std::string key, FunctionResult result)
{
    // A full map is emptied as a whole, so no order of use needs tracking.
    if (answers_.size() >= kMostKept)
        answers_.clear();
    answers_.insert_or_assign(std::move(key), std::move(result));
}

} // namespace hostdb

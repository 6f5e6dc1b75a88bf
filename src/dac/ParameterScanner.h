#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace dac {

// One :NAME bind variable in statement text.
struct ParameterOccurrence {
    QString name; // upper-cased, without the colon
    qsizetype position; // of the colon
    qsizetype length; // colon included
};

// Finds the bind variables of a statement. Quoted text ('...'), quoted identifiers ("..."),
// -- and /* */ comments hold none, and "::" is no parameter. Unterminated quotes or comments
// run to the end of the text; the database reports them.
std::vector<ParameterOccurrence> findParameters(const QString& sql);

// Distinct names in order of first occurrence.
QStringList parameterNamesOf(const std::vector<ParameterOccurrence>& occurrences);

// The text with each occurrence replaced by a positional '?', in the same order as
// `occurrences`, so the i-th '?' is bound with the value of occurrences[i].
QString toPositional(const QString& sql, const std::vector<ParameterOccurrence>& occurrences);

} // namespace dac

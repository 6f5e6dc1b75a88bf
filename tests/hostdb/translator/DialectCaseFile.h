#pragma once

#include "TranslatorTestDatabase.h"

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace hostdb::test {

// One dialect case of a case file (cases/README.md): Oracle text in, and what must come out.
struct DialectCase {
    enum class Kind {
        Translate, // the SQLite text
        Query, // the rows it gives on the test database
        Statement, // DML, then the rows of a check query
        Columns, // the result column names
        Types, // the type hints, with the test catalog
        Refused, // a translation error whose message contains the expected line
        Fails, // translates, and running it fails with a message containing the expected line
    };

    Kind kind = Kind::Translate;
    QString file; // the file's path as it was read
    int line = 0; // the line of the record's first line
    QString name;
    TranslatorTestDatabase::Params params;
    QString oracle;
    QString check; // Statement: the check query
    QStringList expected;

    // "file:line", where a failure points.
    QString location() const { return file + u':' + QString::number(line); }
};

// A case file that does not follow the format; what() is "file:line: what is wrong".
class MalformedCaseFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The cases of one file's text. Throws MalformedCaseFile.
std::vector<DialectCase> parseDialectCases(const QString& fileName, const QString& text);

// Every case of the *.test files of a folder, by file name then line, and what is wrong with the
// files that cannot be read: an unreadable or malformed file, or a folder without case files.
struct DialectCaseFolder {
    std::vector<DialectCase> cases;
    QStringList problems;
};
DialectCaseFolder readDialectCaseFolder(const QString& folder);

} // namespace hostdb::test

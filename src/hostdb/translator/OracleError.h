#pragma once

#include <QString>

#include <stdexcept>

namespace hostdb::oracle {

// An error a dialect function raises the way Oracle would ("ORA-01858: ..."); the SQLite
// function wrapper hands the text to SQLite as the statement's error.
class OracleError : public std::runtime_error {
public:
    explicit OracleError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace hostdb::oracle

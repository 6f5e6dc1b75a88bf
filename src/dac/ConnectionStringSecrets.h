#pragma once

#include <QString>
#include <QStringList>

namespace dac {

// A connection's Database parameter may be an ODBC connection string
// ("DRIVER={...};DBQ=...;UID=...;PWD=...") and so carry a password. Attributes are separated by
// ";"; a value in braces may hold ";" and writes "}" as "}}". An attribute is secret when its
// name speaks of a password (PWD, PASSWORD, ...: isSecretParameterName). Text without "=" (a
// data source name, a file name) holds no secret.

// The text with the value of every secret attribute written as ***.
QString maskConnectionSecrets(const QString& text);
// The clear values of the secret attributes (braces removed), for redact(): a driver may quote
// the connection string it was given.
QStringList connectionSecrets(const QString& text);

} // namespace dac

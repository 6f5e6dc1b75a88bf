#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace r01tool {

// Text the tool reads from a file or standard input: UTF-8 without NUL bytes. Anything else is
// refused with a ToolError naming the source and the line, as a silent replacement character
// would change what a statement or a row says.
QString decodeInputText(const QByteArray& bytes, const QString& source);
// The same check of a device read to its end a piece at a time, for files too long to hold.
void checkInputText(QIODevice& device, const QString& source);

} // namespace r01tool

#pragma once

#include <QString>

namespace dac {

// What a path names when it is there but is not a regular file, for the message of a database
// or settings file that cannot be one ("... is a folder, not a regular file"): "a folder", "a
// named pipe (FIFO)", "a device", "a socket" or "a special file". Empty for a regular file and
// for a path that names nothing. Symbolic links are followed.
QString nonFileKind(const QString& path);

} // namespace dac

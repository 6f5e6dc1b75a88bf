/*
 * Gives the process a value for XDG_RUNTIME_DIR when it is unset or empty.
 */
#include "PrivateRuntimeFolder.h"

#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace r01tool {

void usePrivateRuntimeFolder()
{
    const char* current = std::getenv("XDG_RUNTIME_DIR");
    if (current != nullptr && *current != '\0')
        return;
    const char* temporary = std::getenv("TMPDIR");
    const std::string base = temporary != nullptr && *temporary != '\0' ? temporary : "/tmp";
    // For user id 1000 without TMPDIR this is /tmp/r01-runtime-1000, the same on each start.
    const std::string folder = base + "/r01-runtime-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
    // lstat: a link planted under the name must not lead us elsewhere.
    struct stat status {};
    // The result of mkdir is not needed: a folder left by an earlier start makes it fail, and this
    // test decides either way.
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid())
        return;
    if ((status.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return;
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

} // namespace r01tool

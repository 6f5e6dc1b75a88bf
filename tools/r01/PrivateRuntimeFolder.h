#pragma once

namespace r01tool {

// Qt wants a runtime folder private to the user and warns on standard error on every start
// when XDG_RUNTIME_DIR is not set. Without one, this sets it to an owner-only folder in the
// temporary folder ($TMPDIR or /tmp) named after the user id. It leaves the variable unset when
// that folder cannot be made safe (a link, someone else's, not a folder). Plain C++ and POSIX:
// r01-host, which has no Qt of its own, uses it too.
void usePrivateRuntimeFolder();

} // namespace r01tool

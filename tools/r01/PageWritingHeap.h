#pragma once

namespace r01tool {

// Writing a page to PDF allocates and frees buffers of hundreds of kilobytes. With glibc's
// defaults each is a mapping of its own or a heap top that is trimmed and grown again, and the
// kernel hands out zeroed pages every time: a sixth of `r01 pdf`'s time. This keeps freed
// memory in the process for the next page instead (the peak stays that of the largest page).
// Call before the first page; does nothing where the C library is not glibc.
void keepFreedMemoryForNextPages();

} // namespace r01tool

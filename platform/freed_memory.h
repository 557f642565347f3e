#pragma once
// Memory freed by a window that is gone stays with the process unless the
// allocator is asked to hand it back: a contest runs for two days, and a
// manual or a map opened once should not be carried for the rest of it.

namespace zentrel::platform {

// Returns the free memory at the top of the heap and in unused pages to the
// system, where the C library can.
void releaseFreedMemory();

} // namespace zentrel::platform

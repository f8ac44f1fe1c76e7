#pragma once
#include <cstddef>

namespace engine {

// Lets go of the relocation tables of the libraries loaded so far. The dynamic loader reads a
// library's tables once, when it links the library in, and they then stay in the process's
// resident memory for good: the software GL driver's code generator alone has 9 MiB of them.
// They are clean pages of the library files (read-only, never written), so a later read, such
// as the first call of a lazily bound function, only reads them again from the file.
// Libraries with text relocations, whose neighbouring pages the loader may have written, are
// left alone. Returns the bytes let go; 0 where this is not supported.
size_t ReleaseRelocationTables();

}  // namespace engine

/*
 * Shifts a file and its numbered predecessors up by one, freeing the plain name for a new file.
 */
#include "engine/FileRotation.h"

#include <string>

namespace engine {

std::filesystem::path NumberedFile(const std::filesystem::path& file, int n) {
    std::filesystem::path p = file;
    p += std::string(".").append(std::to_string(n));  // by append: GCC 12 warns falsely on "." + string
    return p;
}

void RotateFiles(const std::filesystem::path& file, int keptFiles) {
    std::error_code ec;
    if (keptFiles <= 0) {
        std::filesystem::remove(file, ec);
        return;
    }
    std::filesystem::remove(NumberedFile(file, keptFiles), ec);
    // Runs downward so each target name is vacated first: with 3 kept, .3 is removed, .2 becomes
    // .3, then .1 becomes .2.
    for (int n = keptFiles - 1; n >= 1; --n) {
        if (std::filesystem::exists(NumberedFile(file, n), ec))
            std::filesystem::rename(NumberedFile(file, n), NumberedFile(file, n + 1), ec);
    }
    std::filesystem::rename(file, NumberedFile(file, 1), ec);
}

}  // namespace engine

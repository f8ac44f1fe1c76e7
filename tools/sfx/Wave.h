#pragma once
#include <filesystem>

#include "Synth.h"

namespace sfx {

// Writes 16-bit mono PCM at kRate; samples are clamped to [-1, 1]. False when the file cannot be written.
bool WriteWave(const std::filesystem::path& file, const Samples& samples);

}  // namespace sfx

/*
 * Streams a WAV file in one forward pass, header and then samples, with the sizes worked out first
 * so nothing is patched afterwards.
 */
#include "Wave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace sfx {
namespace {

void Put(std::ofstream& out, uint32_t value, int bytes) {
    // Shifting emits the low byte first, as RIFF requires, whatever the host's byte order.
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool WriteWave(const std::filesystem::path& file, const Samples& samples) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // Bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data header, then the
    // samples.
    Put(out, 36 + dataBytes, 4);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, kRate, 4);
    Put(out, kRate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, dataBytes, 4);
    for (float v : samples) {
        // Full scale maps to 32767 and -32767, so the cast cannot overflow.
        const auto pcm = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        Put(out, static_cast<uint16_t>(pcm), 2);
    }
    // Stream errors stick, so this one test after the flush also reports an earlier failed write.
    return static_cast<bool>(out.flush());
}

}  // namespace sfx

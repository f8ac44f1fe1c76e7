// Renders every sound effect and the background music into <out>/Effects and <out>/Music.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Effects.h"
#include "Music.h"
#include "Wave.h"

namespace fs = std::filesystem;

// Exits with 2 on a wrong argument count, 1 at the first file that cannot be written and 0 once
// all are done. Files written before a failure stay on disk.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    // With an error_code these calls report failure without throwing, and an existing directory is
    // no error. A directory that could not be created shows up below as a failed WriteWave.
    std::error_code ec;
    fs::create_directories(out / "Effects", ec);
    fs::create_directories(out / "Music", ec);

    int written = 0;
    for (const sfx::Effect& effect : sfx::RenderEffects()) {
        const fs::path file = out / "Effects" / (effect.name + ".wav");
        if (!sfx::WriteWave(file, effect.samples)) {
            std::fprintf(stderr, "sfx: cannot write %s\n", file.c_str());
            return 1;
        }
        ++written;
    }
    const fs::path music = out / "Music" / "BGM.wav";
    if (!sfx::WriteWave(music, sfx::RenderMusic())) {
        std::fprintf(stderr, "sfx: cannot write %s\n", music.c_str());
        return 1;
    }
    std::printf("sfx: %d effects and the music written to %s\n", written, out.c_str());
    return 0;
}

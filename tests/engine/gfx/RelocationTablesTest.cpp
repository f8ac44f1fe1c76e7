#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/sdl/RelocationTables.h"
#include "foundation/StorageTestDir.h"

namespace engine {
namespace {

// Resident KiB of the mapped library files (the tables live there).
long LibraryFileRssKiB() {
    std::ifstream smaps("/proc/self/smaps");
    long total = 0;
    bool library = false;
    for (std::string line; std::getline(smaps, line);) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first.back() != ':') {  // a mapping's own line: range, rights, offset, device, inode, path
            library = line.find(".so") != std::string::npos;
        } else if (first == "Rss:" && library) {
            long kib = 0;
            fields >> kib;
            total += kib;
        }
    }
    return total;
}

// The tables are let go, and what the libraries do afterwards still works: writing and
// reading a PNG, never done before in this process, binds functions of the image, PNG and
// zlib libraries lazily, from the tables just let go.
TEST(RelocationTablesTest, LetsGoOfTheTablesAndTheLibrariesStillBindAndRun) {
    const long before = LibraryFileRssKiB();
    const size_t released = ReleaseRelocationTables();
    EXPECT_GT(released, 0u);
    EXPECT_LT(LibraryFileRssKiB(), before);

    testutil::TempDir dir;
    const std::string file = (dir.path() / "dot.png").string();
    SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(dot, nullptr);
    SDL_FillRect(dot, nullptr, SDL_MapRGBA(dot->format, 10, 200, 30, 255));
    ASSERT_EQ(IMG_SavePNG(dot, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(dot);
    SDL_Surface* back = IMG_Load(file.c_str());
    ASSERT_NE(back, nullptr) << IMG_GetError();
    EXPECT_EQ(back->w, 3);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(*static_cast<Uint32*>(back->pixels), back->format, &r, &g, &b, &a);
    EXPECT_EQ(g, 200);
    SDL_FreeSurface(back);
}

}  // namespace
}  // namespace engine

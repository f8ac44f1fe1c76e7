// The art catalogue (assets/README.md) is what other screens code against, so it must
// name every built picture with its true size, and nothing that is not built.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Entry {
    int width = 0;
    int height = 0;
    std::optional<std::array<int, 4>> borders;  // left, top, right, bottom
};

// Catalogue rows: | `Sprites/x` | W × H | l, t, r, b or — | text |. A path may end in a
// range "{1..24}" standing for one picture per number.
std::map<std::string, Entry> ReadCatalogue() {
    std::ifstream in(fs::path(BP_SOURCE_DIR) / "assets" / "README.md");
    const std::regex row(R"(^\| `(Sprites/[^`{]+)(?:\{(\d+)\.\.(\d+)\})?` \| (\d+) × (\d+) \| ([^|]*) \|)");
    const std::regex borders(R"(^\s*(\d+), (\d+), (\d+), (\d+)\s*$)");
    std::map<std::string, Entry> entries;
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        Entry entry{std::stoi(m[4]), std::stoi(m[5]), std::nullopt};
        std::smatch b;
        const std::string slice = m[6];
        if (std::regex_match(slice, b, borders))
            entry.borders =
                std::array<int, 4>{std::stoi(b[1]), std::stoi(b[2]), std::stoi(b[3]), std::stoi(b[4])};
        if (m[2].matched) {
            for (int i = std::stoi(m[2]); i <= std::stoi(m[3]); ++i)
                entries[m[1].str() + std::to_string(i)] = entry;
        } else {
            entries[m[1]] = entry;
        }
    }
    return entries;
}

// Width and height from a PNG header, or nullopt when the file is missing or not a PNG.
std::optional<std::pair<int, int>> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    const std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature.begin(), signature.end(), head.begin())) return std::nullopt;
    auto be32 = [&](int at) {
        return int(uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
                   uint32_t(head[at + 3]));
    };
    return std::pair{be32(16), be32(20)};
}

class ArtCatalogueTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(catalogue.empty()) << "no catalogue rows in assets/README.md"; }
    const std::map<std::string, Entry> catalogue = ReadCatalogue();
    const fs::path data = BP_DATA_DIR;
};

TEST_F(ArtCatalogueTest, EveryEntryIsBuiltAtItsSizeAndAtHalfOfIt) {
    for (const auto& [path, entry] : catalogue) {
        EXPECT_EQ(PngSize(data / (path + ".png")), std::pair(entry.width, entry.height)) << path;
        EXPECT_EQ(PngSize(data / (path + "@half.png")), std::pair(entry.width / 2, entry.height / 2)) << path;
    }
}

TEST_F(ArtCatalogueTest, EveryBuiltPictureIsCatalogued) {
    int pictures = 0;
    for (const auto& item : fs::recursive_directory_iterator(data / "Sprites")) {
        const fs::path rel = fs::relative(item.path(), data);
        if (rel.extension() != ".png" || rel.stem().string().ends_with("@half")) continue;
        ++pictures;
        const std::string resource = (rel.parent_path() / rel.stem()).generic_string();
        EXPECT_TRUE(catalogue.contains(resource)) << resource << " is built but not in the catalogue";
    }
    EXPECT_EQ(pictures, static_cast<int>(catalogue.size()));
}

TEST_F(ArtCatalogueTest, SliceBordersLeaveAStretchableMiddle) {
    for (const auto& [path, entry] : catalogue) {
        if (!entry.borders) continue;
        const auto [left, top, right, bottom] = *entry.borders;
        EXPECT_LT(left + right, entry.width) << path;
        EXPECT_LT(top + bottom, entry.height) << path;
    }
}

}  // namespace

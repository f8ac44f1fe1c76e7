#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/gfx/TextLayout.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// One font file, opened when the first face is opened from it (a large fallback face costs
// nothing until a text needs it) and shared by every size opened from it. A real file is
// mapped read-only, so only the pages the font engine touches take memory: a few glyphs of
// a 19 MB face cost a small part of it.
class FontData {
  public:
    explicit FontData(std::filesystem::path path) : path_(std::move(path)) {}
    ~FontData();
    FontData(const FontData&) = delete;
    FontData& operator=(const FontData&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The file's bytes, mapped or read on the first call; empty (logged once) when it
    // cannot be read.
    std::span<const unsigned char> Bytes() const;

  private:
    bool Map() const;

    std::filesystem::path path_;
    mutable std::once_flag read_;
    mutable void* bytes_ = nullptr;  // the mapping, or as SDL read it: the only copy
    mutable size_t size_ = 0;
    mutable bool mapped_ = false;
};
using FontDataPtr = std::shared_ptr<const FontData>;

// Faces by role; a missing one falls back to the primary face.
struct FontFaces {
    FontDataPtr primary;
    FontDataPtr thai;
    FontDataPtr cjk;
    FontDataPtr devanagari;
};

// A font as labels use it: the chosen face plus the faces for scripts it lacks, opened
// at any pixel size, shaped with HarfBuzz through SDL_ttf.
class FontFamily : public TextMeasurer {
  public:
    FontFamily(std::string name, FontFaces faces);
    ~FontFamily() override;
    FontFamily(const FontFamily&) = delete;
    FontFamily& operator=(const FontFamily&) = delete;

    const std::string& Name() const { return name_; }

    float Advance(FontRole role, const std::string& scriptTag, int px, std::string_view utf8) override;
    FontMetrics Metrics(FontRole role, int px) override;
    bool Has(FontRole role, int px, char32_t c) override;
    // White glyphs with coverage in alpha; the baseline sits Metrics().ascent + outline
    // below the top. Null when nothing can be drawn. The caller frees the surface.
    SDL_Surface* Render(FontRole role, const std::string& scriptTag, int px, std::string_view utf8,
                        int outline = 0);
    // Faces open now (each size and outline of each role is one); at most kMaxOpenFaces.
    size_t OpenFaces() const;
    static constexpr size_t kMaxOpenFaces = 8;

  private:
    TTF_Font* Face(FontRole role, int px, int outline);

    std::string name_;
    FontFaces faces_;
    struct OpenFace {
        TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
    };
    // Each face holds its own copies of the font's shaping tables and hinting data (a
    // fifth of a megabyte for a Latin face), and a best fit opens a face at every size it
    // tries, so only the faces used last stay open.
    std::map<std::tuple<FontRole, int, int>, OpenFace> open_;
    uint64_t uses_ = 0;
    // Shaping is the dear part of laying text out, and the line breaker, the best fit and
    // the caret ask for the same runs again and again (and again at the next key typed), so
    // widths are kept by face, size, script and text.
    std::unordered_map<std::string, float> widths_;
    bool engineHeld_ = false;
};

}  // namespace engine

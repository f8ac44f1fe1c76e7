#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/gfx/TextLayout.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// The bytes of one font file, shared by every size opened from it.
struct FontData {
    std::filesystem::path path;
    std::vector<unsigned char> bytes;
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
    // White glyphs with coverage in alpha; the baseline sits Metrics().ascent + outline
    // below the top. Null when nothing can be drawn. The caller frees the surface.
    SDL_Surface* Render(FontRole role, const std::string& scriptTag, int px, std::string_view utf8,
                        int outline = 0);

  private:
    TTF_Font* Face(FontRole role, int px, int outline);

    std::string name_;
    FontFaces faces_;
    std::map<std::tuple<FontRole, int, int>, TTF_Font*> open_;
    bool engineHeld_ = false;
};

}  // namespace engine

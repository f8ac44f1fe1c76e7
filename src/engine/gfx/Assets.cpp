/*
 * Finds resources by path under a data directory and keeps what it has made in maps by name.
 * Textures are held weakly, so they can go with their last user, while materials, font families
 * and font files stay at least as long as this object. GetTexture needs only the PNG header, read
 * through Pictures, and hands the texture a function that decodes the file later. GetFont joins
 * the chosen face with fallback faces, which families share through FontFile. Panel builders must
 * be registered before BuildPanel asks for them.
 */
#include "engine/gfx/Assets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>
#include <optional>
#include <utility>

#include "engine/Log.h"

namespace engine {
namespace {

// Faces for scripts the chosen fonts lack; heavy fonts get the bold Thai face.
constexpr std::string_view kThaiRegular = "Font/NotoSansThai-Regular";
constexpr std::string_view kThaiBold = "Font/NotoSansThai-Bold";
constexpr std::string_view kCjk = "Font/NotoSansCJK-Regular";
constexpr std::string_view kDevanagari = "Font/NotoSansDevanagari-Regular";

// Goes by the name alone and is case-sensitive: "Font/Arial Black" is heavy, "Font/arial black" is
// not.
bool IsHeavy(std::string_view path) {
    return path.find("Bold") != std::string_view::npos || path.find("Black") != std::string_view::npos;
}

// Through SDL's file access, which also reads from an Android package.
bool Readable(const std::filesystem::path& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

// Width and height from the PNG header, without decoding the picture.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return std::nullopt;
    // The 24 bytes are the 8-byte signature, the 4-byte length of the first chunk, its type "IHDR"
    // at 12, the width at 16 and the height at 20.
    unsigned char head[24] = {};
    const size_t got = SDL_RWread(rw, head, 1, sizeof head);
    SDL_RWclose(rw);
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got != sizeof head || std::memcmp(head, kSignature, sizeof kSignature) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // PNG stores numbers with the highest byte first: 00 00 02 80 is 2 * 256 + 128 = 640. Each
    // byte is widened to uint32_t before the shift, so a high bit can't land in the sign of an
    // int.
    auto big = [&](int at) {
        return static_cast<uint32_t>(head[at]) << 24 | static_cast<uint32_t>(head[at + 1]) << 16 |
               static_cast<uint32_t>(head[at + 2]) << 8 | static_cast<uint32_t>(head[at + 3]);
    };
    const uint32_t w = big(16), h = big(20);
    // Sides from 1 to 16384 pass, which also makes the casts to int below lossless.
    if (w == 0 || h == 0 || w > 1u << 14 || h > 1u << 14) return std::nullopt;
    return std::pair{static_cast<int>(w), static_cast<int>(h)};
}

// The caller owns the surface returned; null means the failure has been logged.
SDL_Surface* DecodePicture(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        Log::Error("assets: cannot read " + file.string() + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made a new surface or failed; the loaded one is finished with in both cases,
    // so it is freed before the check.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("assets: cannot convert " + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    BleedTransparentEdges(rgba);
    return rgba;
}

// The order of extensions is the order of preference. The extension is appended to the text
// instead of replacing one, so a dot inside a resource name survives. An empty path means that
// none could be opened.
std::filesystem::path FirstReadable(const std::filesystem::path& dir, std::string_view path,
                                    std::initializer_list<const char*> extensions) {
    for (const char* ext : extensions) {
        std::filesystem::path file = dir / (std::string(path) + ext);
        if (Readable(file)) return file;
    }
    return {};
}

}  // namespace

// The catalogue of picture files. It is shared so that a texture's half-size maker can hold it
// weakly and notice when it is gone.
struct Assets::Pictures {
    struct Picture {
        std::filesystem::path file;  // empty: missing or not a PNG
        int width = 0;
        int height = 0;
    };

    std::filesystem::path dataDir;
    std::map<std::string, Picture, std::less<>> known;

    // Looked up once; a missing picture is logged once, as an error unless it is a
    // half-size copy, which the whole picture stands in for.
    const Picture& Find(std::string_view path, bool halfCopy) {
        // Failures are remembered too, so a file added later is not noticed. The reference
        // returned stays valid while other pictures are added, because map entries don't move and
        // none is erased here.
        if (auto it = known.find(path); it != known.end()) return it->second;
        std::string error;
        Picture picture;
        picture.file = FirstReadable(dataDir, path, {".png"});
        if (picture.file.empty()) {
            error = "no texture " + std::string(path);
        } else if (const auto size = PngSize(picture.file)) {
            picture.width = size->first;
            picture.height = size->second;
        } else {
            error = "cannot read " + picture.file.string() + ": not a PNG picture";
            // An empty file is the mark of failure that Make turns into a null texture.
            picture.file.clear();
        }
        if (!error.empty() && halfCopy) {
            Log::Warning("assets: " + error + "; the whole picture is drawn instead");
        } else if (!error.empty()) {
            Log::Error("assets: " + error);
        }
        return known.emplace(std::string(path), std::move(picture)).first->second;
    }

    static TexturePtr Make(const Picture& picture, Texture::HalfMaker makeHalf) {
        if (picture.file.empty()) return nullptr;
        // The decoder captures its own copy of the file path, so it needs neither the catalogue
        // entry nor this object when it runs.
        return Texture::Deferred(
            picture.width, picture.height, [file = picture.file] { return DecodePicture(file); },
            std::move(makeHalf));
    }
};

// pictures_ copies dataDir_, not the parameter, which has been moved from by then. This relies on
// dataDir_ being declared before pictures_ in the class.
Assets::Assets(std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)), pictures_(std::make_shared<Pictures>(Pictures{dataDir_, {}})) {
    int major = 0, minor = 0, patch = 0;
    TTF_GetHarfBuzzVersion(&major, &minor, &patch);
    if (major == 0 && minor == 0) {
        Log::Warning("assets: the font engine has no HarfBuzz; Thai and marks will not be shaped");
    } else {
        Log::Info("assets: text shaping with HarfBuzz " + std::to_string(major) + "." +
                  std::to_string(minor) + "." + std::to_string(patch));
    }
}

Assets::~Assets() = default;

std::filesystem::path Assets::Resolve(std::string_view path,
                                      std::initializer_list<const char*> extensions) const {
    return FirstReadable(dataDir_, path, extensions);
}

MaterialPtr Assets::GetMaterial(std::string_view name) {
    if (auto it = materials_.find(name); it != materials_.end()) return it->second;
    return materials_.emplace(std::string(name), std::make_shared<Material>()).first->second;
}

TexturePtr Assets::GetTexture(std::string_view path) {
    if (auto it = textures_.find(path); it != textures_.end()) {
        // An entry whose texture has been freed fails to lock; the texture is then made again and
        // replaces the dead entry below.
        if (TexturePtr held = it->second.lock()) return held;
    }
    // The half-size copy's maker must not outlive the catalogue it reads.
    auto makeHalf = [pictures = std::weak_ptr(pictures_),
                     half = std::string(path) + "@half"]() -> TexturePtr {
        // The half-size file is looked up only when this maker runs. Its texture gets an empty
        // maker, so there is no half of a half.
        const auto catalogue = pictures.lock();
        return catalogue ? Pictures::Make(catalogue->Find(half, true), {}) : nullptr;
    };
    TexturePtr texture = Pictures::Make(pictures_->Find(path, false), std::move(makeHalf));
    // A null result isn't stored here; the next request goes back to the catalogue, which
    // remembers the failure and doesn't log it again.
    if (texture) textures_.insert_or_assign(std::string(path), texture);
    return texture;
}

// Keyed by the resolved file, so families that use the same fallback face share one FontData.
FontDataPtr Assets::FontFile(const std::filesystem::path& file) {
    if (auto it = fontFiles_.find(file); it != fontFiles_.end()) return it->second;
    return fontFiles_.emplace(file, std::make_shared<FontData>(file)).first->second;
}

// Read when a text first needs it.
FontDataPtr Assets::OptionalFace(std::string_view path) {
    std::filesystem::path file = Resolve(path, {".ttf", ".otf", ".ttc"});
    return file.empty() ? nullptr : FontFile(file);
}

std::shared_ptr<FontFamily> Assets::GetFont(std::string_view path) {
    if (auto it = fonts_.find(path); it != fonts_.end()) return it->second;
    std::shared_ptr<FontFamily> family;
    std::filesystem::path file = Resolve(path, {".ttf", ".otf", ".ttc"});
    // The chosen face is read now: a family without it is no family.
    FontDataPtr primary = file.empty() ? nullptr : FontFile(file);
    if (!primary || primary->Bytes().empty()) {
        Log::Error("assets: no font " + std::string(path));
    } else {
        FontFaces faces;
        faces.primary = primary;
        faces.thai = OptionalFace(IsHeavy(path) ? kThaiBold : kThaiRegular);
        faces.cjk = OptionalFace(kCjk);
        faces.devanagari = OptionalFace(kDevanagari);
        family = std::make_shared<FontFamily>(std::string(path), std::move(faces));
    }
    // A null family is stored as well, so a missing font is searched for and logged once.
    fonts_.emplace(std::string(path), family);
    return family;
}

// Nothing is remembered here: each call tries the files again and logs again when none opens.
std::filesystem::path Assets::SoundPath(std::string_view path) {
    std::filesystem::path file = Resolve(path, {".ogg", ".wav", ".mp3"});
    if (file.empty()) Log::Warning("assets: no sound " + std::string(path));
    return file;
}

void Assets::RegisterPanel(std::string name, PanelBuilder builder) {
    if (panels_.contains(name))
        Log::Warning("assets: panel " + name + " registered again; the new builder wins");
    panels_[std::move(name)] = std::move(builder);
}

bool Assets::HasPanel(std::string_view name) const {
    return panels_.find(name) != panels_.end();
}

Node* Assets::BuildPanel(std::string_view name, Node& parent) {
    auto it = panels_.find(name);
    if (it == panels_.end()) {
        Log::Error("assets: no panel " + std::string(name));
        return nullptr;
    }
    Node* panel = it->second(parent);
    if (!panel) Log::Error("assets: panel " + std::string(name) + " failed to build");
    return panel;
}

}  // namespace engine

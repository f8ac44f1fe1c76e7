/*
 * Opens faces from font files and uses them to measure, check and render text. A file's bytes are
 * mapped or read once, when a face first needs them, and open faces go on reading from that
 * memory, so the bytes must outlive the faces. Measuring and rendering take the engine lock and
 * then go through Face, which reuses or opens a face and closes the least recently used one when
 * too many are open. A TTF_Font pointer is therefore good only while the lock is held.
 */
#include "engine/gfx/FontFamily.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr int kMaxPixelSize = 600;
// Enough for every label of a few screens; past it the widths start over.
constexpr size_t kMaxKeptWidths = 4096;

// Labels may be drawn on other threads (the contact sheet readies its pictures on several),
// and every face of every family shares the font engine, so one lock covers its use.
std::mutex& EngineLock() {
    static std::mutex lock;
    return lock;
}

// Role, size and script tag, then the text; the tag never holds a NUL, so no two differ.
std::string WidthKey(FontRole role, int px, const std::string& scriptTag, std::string_view utf8) {
    std::string key = std::to_string(static_cast<int>(role)) + ',' + std::to_string(px) + ',' + scriptTag;
    key += '\0';
    key += utf8;
    return key;
}

}  // namespace

FontData::~FontData() {
    // The two ways of loading need different release calls. A file that was never read leaves
    // mapped_ false and bytes_ null, which SDL_free accepts.
    if (mapped_) {
        munmap(bytes_, size_);
    } else {
        SDL_free(bytes_);
    }
}

bool FontData::Map() const {
    const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    void* p = MAP_FAILED;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    // A mapping stays valid after its descriptor is closed, so the descriptor can go on success
    // and failure alike.
    close(fd);
    if (p == MAP_FAILED) return false;
    bytes_ = p;
    size_ = static_cast<size_t>(st.st_size);
    mapped_ = true;
    return true;
}

std::span<const unsigned char> FontData::Bytes() const {
    // Threads that arrive during the first read wait for it. A failed read counts as done too:
    // later calls return the empty span without trying or logging again.
    std::call_once(read_, [this] {
        // Not a plain file (inside an Android package, say): SDL reads it whole.
        if (Map()) return;
        bytes_ = SDL_LoadFile(path_.c_str(), &size_);
        if (!bytes_ || size_ == 0) {
            Log::Error("assets: cannot read font " + path_.string());
            size_ = 0;
        }
    });
    return {static_cast<const unsigned char*>(bytes_), size_};
}

// Each family holds its own reference on the font engine (SDL_ttf counts them), so
// labels that outlive the asset store still close their faces safely.
FontFamily::FontFamily(std::string name, FontFaces faces) : name_(std::move(name)), faces_(std::move(faces)) {
    engineHeld_ = TTF_Init() == 0;
    if (!engineHeld_) {
        Log::Error(std::string("font: font engine unavailable: ") + TTF_GetError());
        // With no files to choose from, Face returns null, so widths are 0, Metrics gives its
        // estimate and Render draws nothing.
        faces_ = {};
    }
}

FontFamily::~FontFamily() {
    const std::scoped_lock lock(EngineLock());
    // Faces must close before TTF_Quit, which may shut the engine down, and before faces_ lets go
    // of the bytes they read.
    for (auto& [key, face] : open_) TTF_CloseFont(face.font);
    if (engineHeld_) TTF_Quit();
}

// The caller must hold EngineLock, because this changes open_ and uses_ and calls SDL_ttf.
TTF_Font* FontFamily::Face(FontRole role, int px, int outline) {
    px = std::clamp(px, 1, kMaxPixelSize);
    auto key = std::make_tuple(role, px, outline);
    if (auto it = open_.find(key); it != open_.end()) {
        it->second.lastUse = ++uses_;
        return it->second.font;
    }

    FontDataPtr data = role == FontRole::Thai         ? faces_.thai
                       : role == FontRole::Cjk        ? faces_.cjk
                       : role == FontRole::Devanagari ? faces_.devanagari
                                                      : faces_.primary;
    // The key keeps the role asked for, so a primary face standing in for Thai is a separate entry
    // from the primary face itself.
    if (!data || data->Bytes().empty()) data = faces_.primary;
    if (!data || data->Bytes().empty()) return nullptr;
    // Room is made before the new face goes in, so open_ never exceeds kMaxOpenFaces. The scan is
    // linear but covers only a handful of entries.
    if (open_.size() >= kMaxOpenFaces) {
        auto oldest = std::min_element(open_.begin(), open_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        TTF_CloseFont(oldest->second.font);
        open_.erase(oldest);
    }
    const std::span<const unsigned char> bytes = data->Bytes();
    // SDL reads these bytes in place without copying them. The 1 passed to TTF_OpenFontRW hands it
    // the stream to close, even when opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (!font) {
        Log::Error("font: cannot open " + data->Path().string() + " at " + std::to_string(px) + ": " +
                   TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    open_[key] = {font, ++uses_};
    return font;
}

float FontFamily::Advance(FontRole role, const std::string& scriptTag, int px, std::string_view utf8) {
    if (utf8.empty()) return 0;
    const std::scoped_lock lock(EngineLock());
    // The size is clamped as in Face, so sizes 700 and 600 share one kept width.
    std::string key = WidthKey(role, std::clamp(px, 1, kMaxPixelSize), scriptTag, utf8);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    TTF_Font* font = Face(role, px, 0);
    if (!font) return 0;
    // One face serves runs of several scripts, so the script is set again before each measurement.
    TTF_SetFontScriptName(font, scriptTag.c_str());
    int w = 0, h = 0;
    // A string_view need not end in NUL, which SDL_ttf requires, hence the copy.
    std::string text(utf8);
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    if (widths_.size() >= kMaxKeptWidths) widths_.clear();
    widths_.emplace(std::move(key), static_cast<float>(w));
    return static_cast<float>(w);
}

size_t FontFamily::OpenFaces() const {
    const std::scoped_lock lock(EngineLock());
    return open_.size();
}

FontMetrics FontFamily::Metrics(FontRole role, int px) {
    const std::scoped_lock lock(EngineLock());
    TTF_Font* font = Face(role, px, 0);
    // Rough proportions keep layout going without a face: at 20 pixels, ascent 16, descent 4 and
    // line height 24.
    if (!font) return {0.8f * px, 0.2f * px, 1.2f * px};
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
            static_cast<float>(TTF_FontLineSkip(font))};
}

bool FontFamily::Has(FontRole role, int px, char32_t c) {
    const std::scoped_lock lock(EngineLock());
    TTF_Font* font = Face(role, px, 0);
    return font && TTF_GlyphIsProvided32(font, c);
}

SDL_Surface* FontFamily::Render(FontRole role, const std::string& scriptTag, int px, std::string_view utf8,
                                int outline) {
    const std::scoped_lock lock(EngineLock());
    TTF_Font* font = Face(role, px, outline);
    if (!font || utf8.empty()) return nullptr;
    TTF_SetFontScriptName(font, scriptTag.c_str());
    std::string text(utf8);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) Log::Warning(std::string("font: cannot draw text: ") + TTF_GetError());
    return s;
}

}  // namespace engine

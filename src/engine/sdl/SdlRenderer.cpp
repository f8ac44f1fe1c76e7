#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/sdl/PlainFill.h"

namespace engine {
namespace {

// v in 0..1 to 0..255, halves rounded up: four per vertex, so no library call. Adding the
// half in double keeps the sum exact; NaN gives 0.
Uint8 ToByte(float v) {
    const float c = std::clamp(v, 0.0f, 1.0f) * 255;
    return c >= 0 ? static_cast<Uint8>(static_cast<double>(c) + 0.5) : 0;
}

// Atlas pages: powers of two, so that page coordinates of whole pixels are exact floats;
// wide enough for the widest labels, and one holds a screen's pictures and labels. Where
// those are drawn from their half-size copies, half the page holds them (the page is not
// narrower, so that rows stay long enough for a screen's pictures and labels side by side).
constexpr int kPageWidth = 2048;
constexpr int kPageHeight = 2048;
constexpr int kHalvedPageHeight = 1024;
constexpr int kMaxPages = 4;
// Copies in a full page that were not drawn for this many frames give way to new ones.
constexpr uint64_t kCrowdedIdleFrames = 2;
// The tallest picture a page takes: rows are powers of two high, and a row half as high
// as a page would leave the rest of a halved page too few rows.
int MaxRow(int pageHeight) {
    return pageHeight == kHalvedPageHeight ? pageHeight / 4 : pageHeight / 2;
}
// Larger pictures keep a texture of their own rather than fill a page alone.
constexpr int kMaxAtlasArea = 512 * 512;
constexpr int kWhiteSize = 3;

// The pixels with a one-pixel border that repeats the edge around them.
std::vector<Uint32> WithBorder(const SDL_Surface* rgba) {
    const int w = rgba->w, h = rgba->h;
    std::vector<Uint32> out(static_cast<size_t>(w + 2) * static_cast<size_t>(h + 2));
    for (int y = -1; y <= h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) +
                                                          std::clamp(y, 0, h - 1) * rgba->pitch);
        Uint32* dst = out.data() + static_cast<size_t>(y + 1) * static_cast<size_t>(w + 2);
        dst[0] = row[0];
        std::copy(row, row + w, dst + 1);
        dst[w + 1] = row[w - 1];
    }
    return out;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int idleFrames, bool releasePixels, Packing packing)
    : renderer_(renderer), idleFrames_(idleFrames), releasePixels_(releasePixels) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    const bool software =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // SDL's software rasteriser leaves one-pixel gaps between triangles that share an
    // edge at fractional positions; on whole pixels the edges meet.
    snap_ = software;
    atlas_ = packing == Packing::Atlas || (packing == Packing::Auto && !software);
}

SdlRenderer::~SdlRenderer() {
    ForgetTextures();
    SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::ForgetTextures() {
    for (auto& [id, copy] : copies_)
        if (copy.page < 0) SDL_DestroyTexture(copy.texture);
    copies_.clear();
    for (Page& page : pages_) SDL_DestroyTexture(page.texture);
    pages_.clear();
}

bool SdlRenderer::Holds(const Texture& texture) const {
    const auto it = copies_.find(texture.Id());
    return it != copies_.end() && it->second.texture && it->second.generation == texture.Generation();
}

void SdlRenderer::Begin(Color clear) {
    BeginOver();
    SDL_RenderSetClipRect(renderer_, nullptr);  // the bars are cleared too
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_FRect canvas{box_.offsetX, box_.offsetY, kDesignWidth * box_.scale, kDesignHeight * box_.scale};
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
    // Opaque over opaque: the same pixels as blending, and SDL's software fill is then a
    // plain store instead of a blend of every pixel.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &canvas);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ApplyClip(std::nullopt);
}

void SdlRenderer::BeginOver() {
    ++frame_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    box_ = Letterbox::Fit(static_cast<float>(w), static_cast<float>(h));
    batcher_.Clear();
    batcher_.SetClip(std::nullopt);
    ApplyClip(std::nullopt);
}

const SdlRenderer::Copy* SdlRenderer::Upload(const Texture& texture) {
    Copy& copy = copies_[texture.Id()];
    const bool drawnThisFrame = copy.lastFrame == frame_;
    copy.lastFrame = frame_;
    if (copy.texture && copy.generation == texture.Generation()) return &copy;
    if (copy.texture) {
        if (drawnThisFrame) Submit();  // those draws sample the old pixels
        Release(copy);
    }
    copy.generation = texture.Generation();
    SDL_Surface* pixels = texture.Surface();
    if (!pixels) return nullptr;  // a picture that cannot be decoded (logged once) draws nothing
    if (!(atlas_ && PlaceInAtlas(copy, pixels))) {
        copy.texture = SDL_CreateTextureFromSurface(renderer_, pixels);
        if (!copy.texture) {
            Log::Error(std::string("renderer: cannot upload a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(copy.texture, SDL_ScaleModeLinear);
    }
    if (releasePixels_) texture.ReleasePixels();
    return &copy;
}

bool SdlRenderer::PlaceInAtlas(Copy& copy, SDL_Surface* pixels) {
    const int w = pixels->w + 2, h = pixels->h + 2;
    if (pixels->format->format != SDL_PIXELFORMAT_RGBA32 || pixels->w * pixels->h > kMaxAtlasArea)
        return false;
    for (size_t i = 0; i < pages_.size(); ++i)
        if (PlaceInPage(copy, pixels, i)) return true;
    // A screen's pictures arrive while the last screen's still wait out their idle frames:
    // those make room before another page is made.
    if (ReleaseIdleAtlasCopies())
        for (size_t i = 0; i < pages_.size(); ++i)
            if (PlaceInPage(copy, pixels, i)) return true;
    const std::optional<float> scale = PictureScale();
    const int height = scale && *scale <= 0.5f ? kHalvedPageHeight : kPageHeight;
    if (pages_.size() >= kMaxPages || w > kPageWidth || h > MaxRow(height)) return false;
    Page page{
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPageWidth, height),
        AtlasPacker(kPageWidth, height),
        {},
        height};
    auto white = page.packer.Allocate(kWhiteSize, kWhiteSize);
    if (!page.texture || !white) {
        Log::Error(std::string("renderer: cannot make an atlas page: ") + SDL_GetError());
        SDL_DestroyTexture(page.texture);
        atlas_ = false;
        return false;
    }
    SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeLinear);
    const std::vector<Uint32> patch(kWhiteSize * kWhiteSize, 0xffffffffu);
    const SDL_Rect r{white->x, white->y, kWhiteSize, kWhiteSize};
    SDL_UpdateTexture(page.texture, &r, patch.data(), kWhiteSize * 4);
    page.white = {(white->x + 1.5f) / kPageWidth, (white->y + 1.5f) / static_cast<float>(height), 0, 0};
    pages_.push_back(std::move(page));
    return PlaceInPage(copy, pixels, pages_.size() - 1);
}

bool SdlRenderer::PlaceInPage(Copy& copy, SDL_Surface* pixels, size_t index) {
    Page& page = pages_[index];
    const int w = pixels->w + 2, h = pixels->h + 2;
    if (w > kPageWidth || h > MaxRow(page.height)) return false;
    const auto place = page.packer.Allocate(w, h);
    if (!place) return false;
    const std::vector<Uint32> bordered = WithBorder(pixels);
    const SDL_Rect r{place->x, place->y, w, h};
    if (SDL_UpdateTexture(page.texture, &r, bordered.data(), w * 4) != 0) {
        page.packer.Free(*place);
        return false;
    }
    copy.texture = page.texture;
    copy.page = static_cast<int>(index);
    copy.place = *place;
    const float height = static_cast<float>(page.height);
    copy.uv = {static_cast<float>(place->x + 1) / kPageWidth, static_cast<float>(place->y + 1) / height,
               static_cast<float>(pixels->w) / kPageWidth, static_cast<float>(pixels->h) / height};
    return true;
}

bool SdlRenderer::ReleaseIdleAtlasCopies() {
    bool released = false;
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (it->second.page >= 0 && frame_ - it->second.lastFrame >= kCrowdedIdleFrames) {
            Release(it->second);
            it = copies_.erase(it);
            released = true;
        } else {
            ++it;
        }
    }
    return released;
}

void SdlRenderer::Release(Copy& copy) {
    if (copy.page < 0) {
        SDL_DestroyTexture(copy.texture);
    } else {
        pages_[copy.page].packer.Free(copy.place);
    }
    copy.texture = nullptr;
    copy.page = -1;
    copy.uv = {};
}

void SdlRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
    if (!texture) {
        // Plain colour joins the run of the atlas page it follows, or of the first page.
        const Page* white = nullptr;
        for (const Page& page : pages_) {
            if (page.texture && (!white || page.texture == batcher_.LastTexture())) white = &page;
        }
        if (white) return batcher_.Add(white->texture, vertices, indices, white->white);
        return batcher_.Add(nullptr, vertices, indices);
    }
    const Copy* copy = Upload(*texture);
    if (copy) batcher_.Add(copy->texture, vertices, indices, copy->uv);
}

void SdlRenderer::SetClip(const std::optional<ClipRect>& clip) {
    batcher_.SetClip(clip);
}

void SdlRenderer::Submit() {
    for (const DrawBatcher::Batch& batch : batcher_.Batches()) {
        if (batch.clip != clip_) ApplyClip(batch.clip);
        vertices_.resize(batch.vertices.size());
        for (size_t i = 0; i < batch.vertices.size(); ++i) {
            const Vertex& v = batch.vertices[i];
            Vec2 p = box_.DesignToOutput(v.position);
            if (snap_) p = {std::round(p.x), std::round(p.y)};
            vertices_[i] = {{p.x, p.y},
                            {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                            {v.uv.x, v.uv.y}};
        }
        auto* texture = static_cast<SDL_Texture*>(const_cast<void*>(batch.texture));
        // Opaque plain colour stores the same pixels as it blends them, and SDL's software
        // fill stores many times faster than it blends.
        const bool store = snap_ && !texture &&
                           std::all_of(vertices_.begin(), vertices_.end(),
                                       [](const SDL_Vertex& v) { return v.color.a == 255; });
        if (target_ && !texture && DrawsPlain(vertices_, batch.indices, store)) {
            SDL_RenderFlush(renderer_);  // what was drawn before lies under it
            DrawPlain(*target_, vertices_, batch.indices, clipPixels_, store);
            continue;
        }
        if (store) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           batch.indices.data(), static_cast<int>(batch.indices.size()));
        if (store) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    batcher_.Clear();
}

void SdlRenderer::ApplyClip(const std::optional<ClipRect>& clip) {
    clip_ = clip;
    // Nothing the scene puts beyond the design canvas (glows, pictures sliding in) may show
    // on the letterbox bars: every draw is held to the canvas.
    const float x0d = clip ? std::max(clip->x, 0.0f) : 0, y0d = clip ? std::max(clip->y, 0.0f) : 0;
    const float x1d = clip ? std::min(clip->x + clip->w, kDesignWidth) : kDesignWidth;
    const float y1d = clip ? std::min(clip->y + clip->h, kDesignHeight) : kDesignHeight;
    const Vec2 a = box_.DesignToOutput({x0d, y0d});
    const Vec2 b = box_.DesignToOutput({std::max(x1d, x0d), std::max(y1d, y0d)});
    const int x0 = static_cast<int>(std::floor(a.x)), y0 = static_cast<int>(std::floor(a.y));
    SDL_Rect r{x0, y0, std::max(0, static_cast<int>(std::ceil(b.x)) - x0),
               std::max(0, static_cast<int>(std::ceil(b.y)) - y0)};
    // SDL treats an empty clip rectangle as none; a one-pixel clip off the canvas hides all.
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
    clipPixels_ = r;
}

void SdlRenderer::End() {
    Submit();
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (frame_ - it->second.lastFrame >= static_cast<uint64_t>(idleFrames_)) {
            Release(it->second);
            it = copies_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine

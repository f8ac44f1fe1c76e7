#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int idleFrames, bool releasePixels)
    : renderer_(renderer), idleFrames_(idleFrames), releasePixels_(releasePixels) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // SDL's software rasteriser leaves one-pixel gaps between triangles that share an
    // edge at fractional positions; on whole pixels the edges meet.
    snap_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    ForgetTextures();
    SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::ForgetTextures() {
    for (auto& [id, copy] : copies_) SDL_DestroyTexture(copy.texture);
    copies_.clear();
}

void SdlRenderer::Begin(Color clear) {
    ++frame_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    box_ = Letterbox::Fit(static_cast<float>(w), static_cast<float>(h));
    batcher_.Clear();
    batcher_.SetClip(std::nullopt);
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_FRect canvas{box_.offsetX, box_.offsetY, kDesignWidth * box_.scale, kDesignHeight * box_.scale};
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
    SDL_RenderFillRectF(renderer_, &canvas);
}

SDL_Texture* SdlRenderer::Upload(const Texture& texture) {
    Copy& copy = copies_[texture.Id()];
    copy.lastFrame = frame_;
    if (copy.texture && copy.generation == texture.Generation()) return copy.texture;
    if (copy.texture) {
        Submit();  // earlier draws of this frame may still sample the old copy
        SDL_DestroyTexture(copy.texture);
    }
    copy.texture = nullptr;
    copy.generation = texture.Generation();
    SDL_Surface* pixels = texture.Surface();
    if (!pixels) return nullptr;  // a picture that cannot be decoded (logged once) draws nothing
    copy.texture = SDL_CreateTextureFromSurface(renderer_, pixels);
    if (!copy.texture) {
        Log::Error(std::string("renderer: cannot upload a texture: ") + SDL_GetError());
        return nullptr;
    }
    if (releasePixels_) texture.ReleasePixels();
    SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(copy.texture, SDL_ScaleModeLinear);
    return copy.texture;
}

void SdlRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = Upload(*texture);
        if (!sdlTexture) return;
    }
    batcher_.Add(sdlTexture, vertices, indices);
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
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           batch.indices.data(), static_cast<int>(batch.indices.size()));
    }
    batcher_.Clear();
}

void SdlRenderer::ApplyClip(const std::optional<ClipRect>& clip) {
    clip_ = clip;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Vec2 a = box_.DesignToOutput({clip->x, clip->y});
    const Vec2 b = box_.DesignToOutput({clip->x + clip->w, clip->y + clip->h});
    const int x0 = static_cast<int>(std::floor(a.x)), y0 = static_cast<int>(std::floor(a.y));
    SDL_Rect r{x0, y0, std::max(0, static_cast<int>(std::ceil(b.x)) - x0),
               std::max(0, static_cast<int>(std::ceil(b.y)) - y0)};
    // SDL treats an empty clip rectangle as none; a one-pixel clip off the canvas hides all.
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::End() {
    Submit();
    if (clip_) ApplyClip(std::nullopt);
    SDL_RenderFlush(renderer_);
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (frame_ - it->second.lastFrame >= static_cast<uint64_t>(idleFrames_)) {
            SDL_DestroyTexture(it->second.texture);
            it = copies_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine

#include "engine/gfx/Texture.h"

#include <SDL.h>

#include <atomic>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

std::atomic<uint64_t> g_nextId{1};

SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) Log::Error(std::string("texture: cannot convert pixels: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return converted;
}

}  // namespace

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = ToRgba(surface);
    if (!rgba) return nullptr;
    return std::shared_ptr<Texture>(new Texture(rgba));
}

Texture::Texture(SDL_Surface* rgba)
    : surface_(rgba), width_(rgba->w), height_(rgba->h), id_(g_nextId.fetch_add(1)), generation_(1) {}

Texture::~Texture() {
    SDL_FreeSurface(surface_);
}

void Texture::Replace(SDL_Surface* surface) {
    SDL_Surface* rgba = ToRgba(surface);
    if (!rgba) return;
    SDL_FreeSurface(surface_);
    surface_ = rgba;
    width_ = rgba->w;
    height_ = rgba->h;
    ++generation_;
}

}  // namespace engine

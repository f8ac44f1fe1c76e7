#include "engine/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/gfx/SceneRenderer.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

SDL_Surface* RenderToSurface(Node& root, Color clear, std::string& error) {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight), 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) {
        error = std::string("cannot create the canvas: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(canvas);
    if (!software) {
        error = std::string("no software renderer: ") + SDL_GetError();
        SDL_FreeSurface(canvas);
        return nullptr;
    }
    {
        SdlRenderer renderer(software, 1);
        RenderScene(root, renderer, clear);
    }
    // A screen has no transparency; blending rounds the canvas alpha down a little.
    for (int y = 0; y < canvas->h; ++y) {
        auto* row = static_cast<uint8_t*>(canvas->pixels) + y * canvas->pitch;
        for (int x = 0; x < canvas->w; ++x) row[x * 4 + 3] = 255;
    }
    return canvas;
}

bool SavePng(SDL_Surface* canvas, const std::filesystem::path& file, std::string& error) {
    bool ok = false;
    const std::filesystem::path temp = file.string() + ".tmp";
    if (IMG_SavePNG(canvas, temp.c_str()) == 0) {
        std::error_code ec;
        std::filesystem::rename(temp, file, ec);
        ok = !ec;
        if (ec) error = "cannot write " + file.string() + ": " + ec.message();
    } else {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
    }
    if (!ok) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
    }
    return ok;
}

bool SaveScreenshot(Node& root, Color clear, const std::filesystem::path& file, std::string& error) {
    SDL_Surface* canvas = RenderToSurface(root, clear, error);
    if (!canvas) return false;
    const bool ok = SavePng(canvas, file, error);
    SDL_FreeSurface(canvas);
    return ok;
}

}  // namespace engine

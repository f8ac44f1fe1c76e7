#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "PrivateDisplay.h"
#include "engine/gfx/Texture.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {
namespace {

SDL_Surface* Noise(int w, int h, unsigned seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<Uint32*>(s->pixels) + y * s->pitch / 4;
        for (int x = 0; x < w; ++x) row[x] = static_cast<Uint32>(random());
    }
    return s;
}

// A textured rectangle in design pixels, turned by `turn` radians about its centre.
void DrawQuad(Renderer& renderer, const Texture* texture, float x, float y, float w, float h, Color color,
              float turn = 0) {
    const float cx = x + w / 2, cy = y + h / 2, c = std::cos(turn), s = std::sin(turn);
    auto corner = [&](float dx, float dy, Vec2 uv) {
        return Vertex{{cx + dx * c - dy * s, cy + dx * s + dy * c}, color, uv};
    };
    const Vertex quad[] = {corner(-w / 2, -h / 2, {0, 0}), corner(w / 2, -h / 2, {1, 0}),
                           corner(w / 2, h / 2, {1, 1}), corner(-w / 2, h / 2, {0, 1})};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    renderer.DrawTriangles(texture, quad, indices);
}

// Pictures packed into atlas pages draw the same pixels as textures of their own: magnified
// (so that filtering reaches the edges), turned, tinted, clipped, between plain colour, after
// a picture's pixels change (also between two draws of one frame) and after unused pictures
// leave the page.
TEST(SdlRendererTest, AnAtlasDrawsTheSamePixelsAsTexturesOfTheirOwn) {
    auto frames = [](SdlRenderer::Packing packing) {
        const TexturePtr pictures[] = {
            Texture::FromSurface(Noise(7, 5, 1)), Texture::FromSurface(Noise(20, 3, 2)),
            Texture::FromSurface(Noise(1, 1, 3)), Texture::FromSurface(Noise(1100, 12, 4)),
            Texture::FromSurface(Noise(1100, 1000, 5))};  // too large for a page
        SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 216, 384, 32, SDL_PIXELFORMAT_RGBA32);
        std::vector<std::vector<Uint8>> shots;
        {
            SdlRenderer renderer(SDL_CreateSoftwareRenderer(canvas), 2, false, packing);
            for (int frame = 0; frame < 5; ++frame) {
                renderer.Begin(Color{0.2f, 0.3f, 0.4f, 1});
                if (frame == 2) pictures[0]->Replace(Noise(9, 4, 6));
                const int shown = frame < 3 ? 5 : 2;  // later frames leave some pictures idle
                for (int i = 0; i < shown; ++i) {
                    const float at = 40.0f + 150.0f * static_cast<float>(i);
                    DrawQuad(renderer, pictures[i].get(), 33.3f + at / 4, at, 420.5f, 130.25f,
                             Color::White());
                    DrawQuad(renderer, nullptr, 500, at + 20, 200, 60, Color{1, 0, 0, 0.5f});
                    DrawQuad(renderer, pictures[i].get(), 600, at + 10, 300, 140,
                             Color{0.5f, 1, 0.25f, 0.75f}, 0.3f);
                }
                renderer.SetClip(ClipRect{100, 900, 500, 300});
                DrawQuad(renderer, pictures[1].get(), 0, 850, 1080, 500, Color::White());
                DrawQuad(renderer, nullptr, 50, 1000, 900, 50, Color{0, 0, 1, 1});
                renderer.SetClip(std::nullopt);
                if (frame == 3) {  // drawn, changed and drawn again in one frame
                    DrawQuad(renderer, pictures[2].get(), 10, 1300, 1000, 300, Color::White(), -0.1f);
                    pictures[2]->Replace(Noise(2, 2, 7));
                }
                DrawQuad(renderer, pictures[2].get(), 10, 1500, 1000, 300, Color::White(), 0.1f);
                renderer.End();
                const auto* bytes = static_cast<const Uint8*>(canvas->pixels);
                shots.emplace_back(bytes, bytes + canvas->pitch * canvas->h);
            }
        }
        SDL_FreeSurface(canvas);
        return shots;
    };
    const auto separate = frames(SdlRenderer::Packing::Separate);
    const auto atlas = frames(SdlRenderer::Packing::Atlas);
    ASSERT_EQ(separate.size(), atlas.size());
    for (size_t frame = 0; frame < separate.size(); ++frame) {
        int worst = 0;
        for (size_t i = 0; i < separate[frame].size(); ++i)
            worst = std::max(worst, std::abs(separate[frame][i] - atlas[frame][i]));
        EXPECT_LE(worst, 0) << "frame " << frame;
    }
}

// A software renderer that knows its pixels draws some plain colour itself: quads of one
// colour over an upright rectangle, blended as SDL blends them as a rectangle fill, and opaque
// shaded triangles, filled as SDL fills them. Over noise, under clips, in every corner order
// and at every kind of alpha, several in one run, on an output with bars, shaded up, across
// and turned, and next to what SDL must draw (a translucent gradient, a turned quad of one
// colour), the pixels are SDL's own.
TEST(SdlRendererTest, PlainColourDrawnDirectlyIsWhatSdlDraws) {
    const TexturePtr noise = Texture::FromSurface(Noise(61, 47, 11));
    const Color ink{0.1f, 0.45f, 0.8f, 0.78f};
    struct Case {
        const char* name;
        int width;
        std::function<void(Renderer&)> draw;
    };
    const Case cases[] = {
        {"a dimming mask over the canvas", 216,
         [&](Renderer& r) { DrawQuad(r, nullptr, 0, 0, 1080, 1920, ink); }},
        {"every kind of alpha", 216,
         [&](Renderer& r) {
             const float alphas[] = {0, 1 / 255.0f, 0.5f, 254 / 255.0f, 1};
             for (int i = 0; i < 5; ++i)
                 DrawQuad(r, nullptr, 40, 100.0f + 350 * i, 1000, 300, Color{0.9f, 0.2f, 0.6f, alphas[i]});
         }},
        {"corners in mirrored order", 216,
         [&](Renderer& r) {
             DrawQuad(r, nullptr, 900, 100, -700, 500, ink);
             DrawQuad(r, nullptr, 100, 1500, 700, -600, ink);
         }},
        {"clipped, and clipped away", 216,
         [&](Renderer& r) {
             r.SetClip(ClipRect{130, 260, 555, 777});
             DrawQuad(r, nullptr, 0, 0, 1080, 1920, ink);
             r.SetClip(ClipRect{-500, -500, 10, 10});
             DrawQuad(r, nullptr, 0, 0, 1080, 1920, Color{1, 0, 0, 0.5f});
             r.SetClip(std::nullopt);
         }},
        {"overlapping in one run, partly off the canvas", 216,
         [&](Renderer& r) {
             DrawQuad(r, nullptr, -300, -200, 800, 900, ink);
             DrawQuad(r, nullptr, 200, 300, 1200, 700, Color{0.3f, 1, 0.1f, 0.4f});
         }},
        {"beside the letterbox bars", 400,
         [&](Renderer& r) { DrawQuad(r, nullptr, -600, 100, 2280, 1500, ink); }},
        {"not rectangles of one colour", 216,
         [&](Renderer& r) {
             DrawQuad(r, nullptr, 100, 200, 800, 900, ink, 0.3f);
             const Vertex gradient[] = {{{50, 1000}, ink, {}},
                                        {{1000, 1000}, ink, {}},
                                        {{1000, 1800}, Color{1, 1, 0, 0.3f}, {}},
                                        {{50, 1800}, Color{1, 1, 0, 0.3f}, {}}};
             const int indices[] = {0, 1, 2, 0, 2, 3};
             r.DrawTriangles(nullptr, gradient, indices);
         }},
    };
    // Corners given from the top left clockwise, in design pixels.
    const auto shade = [](Renderer& r, std::array<Vec2, 4> at, std::array<Color, 4> colors) {
        const Vertex quad[] = {
            {at[0], colors[0], {}}, {at[1], colors[1], {}}, {at[2], colors[2], {}}, {at[3], colors[3], {}}};
        const int indices[] = {0, 1, 2, 0, 2, 3};
        r.DrawTriangles(nullptr, quad, indices);
    };
    const Color sky{0.3f, 0.6f, 0.95f, 1}, sand{1, 0.85f, 0.55f, 1};
    const std::vector<Case> shaded = {
        {"an opaque gradient down the canvas", 216,
         [&](Renderer& r) {
             shade(r, {{{0, 0}, {1080, 0}, {1080, 1920}, {0, 1920}}}, {sky, sky, sand, sand});
         }},
        {"opaque gradients across, clipped, turned and two in a run", 216,
         [&](Renderer& r) {
             r.SetClip(ClipRect{55, 120, 700, 1500});
             shade(r, {{{-40, 90}, {900, 90}, {900, 1000}, {-40, 1000}}}, {sky, sand, sand, sky});
             r.SetClip(std::nullopt);
             shade(r, {{{300, 1100}, {1000, 1250}, {850, 1900}, {150, 1750}}}, {sky, sand, sky, sand});
             shade(r, {{{100, 1300}, {600, 1300}, {600, 1800}, {100, 1800}}}, {sand, sand, sky, sky});
         }},
        {"an opaque gradient beside the letterbox bars", 400,
         [&](Renderer& r) {
             shade(r, {{{-600, 0}, {1680, 0}, {1680, 1920}, {-600, 1920}}}, {sky, sky, sand, sand});
         }},
        {"an opaque gradient in a run with a quad of one colour", 216,
         [&](Renderer& r) {
             shade(r, {{{0, 0}, {1080, 0}, {1080, 900}, {0, 900}}}, {sky, sky, sand, sand});
             DrawQuad(r, nullptr, 100, 500, 800, 900, sand, 0.2f);
         }},
    };
    auto draw = [&](const Case& c, bool direct) {
        SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, c.width, 384, 32, SDL_PIXELFORMAT_RGBA32);
        {
            SdlRenderer renderer(SDL_CreateSoftwareRenderer(canvas), 2, false,
                                 SdlRenderer::Packing::Separate);
            if (direct) renderer.SetSoftwareTarget(canvas);
            renderer.Begin(Color{0.2f, 0.3f, 0.4f, 1});
            DrawQuad(renderer, noise.get(), 0, 0, 1080, 1920, Color{1, 1, 1, 0.9f});
            c.draw(renderer);
            renderer.End();
        }
        const auto* bytes = static_cast<const Uint8*>(canvas->pixels);
        std::vector<Uint8> pixels(bytes, bytes + canvas->pitch * canvas->h);
        SDL_FreeSurface(canvas);
        return pixels;
    };
    std::vector<const Case*> all;
    for (const Case& c : cases) all.push_back(&c);
    for (const Case& c : shaded) all.push_back(&c);
    for (const Case* each : all) {
        const Case& c = *each;
        const std::vector<Uint8> sdl = draw(c, false), direct = draw(c, true);
        ASSERT_EQ(sdl.size(), direct.size());
        size_t differing = 0;
        for (size_t i = 0; i < sdl.size(); ++i) differing += sdl[i] != direct[i];
        EXPECT_EQ(differing, 0u) << c.name;
    }
}

// In an output wider than the design's portrait, the bars beside the canvas stay black
// whatever the scene draws beyond the canvas, clipped or not; the canvas itself is drawn.
TEST(SdlRendererTest, NothingIsDrawnOnTheLetterboxBars) {
    SDL_Surface* output = SDL_CreateRGBSurfaceWithFormat(0, 400, 384, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(output, nullptr, 0xffffffffu);  // what the window showed before: the bars are cleared
    {
        SdlRenderer renderer(SDL_CreateSoftwareRenderer(output), 2, false, SdlRenderer::Packing::Separate);
        renderer.Begin(Color{0.2f, 0.3f, 0.4f, 1});
        DrawQuad(renderer, nullptr, -600, 0, 2280, 900, Color{1, 0, 0, 1});  // wider than the canvas
        renderer.SetClip(ClipRect{-300, 1000, 1680, 500});                   // a clip reaching past it
        DrawQuad(renderer, nullptr, -600, 1000, 2280, 500, Color{0, 1, 0, 1});
        renderer.SetClip(std::nullopt);
        renderer.End();
    }
    auto at = [output](int x, int y) {
        const auto* p = static_cast<const Uint8*>(output->pixels) + y * output->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The canvas is 216 x 384 pixels at x 92..308.
    for (const int y : {40, 250}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(at(10, y), (std::array<int, 3>{0, 0, 0}));
        EXPECT_EQ(at(390, y), (std::array<int, 3>{0, 0, 0}));
    }
    EXPECT_EQ(at(200, 40), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(at(200, 250), (std::array<int, 3>{0, 255, 0}));
    SDL_FreeSurface(output);
}

// In a window small enough for half-size copies the page is half as high. One screen of
// pictures, a frame without them, then another screen fills more than one page, but the first
// screen's copies, undrawn for two frames while they wait out their idle frames, make room for
// the second's: still one page, and the same pixels as textures of their own, a picture too
// tall for a halved page's rows included.
TEST(SdlRendererTest, AHalvedPageTakesTheNextScreenInTheRoomOfTheLastOne) {
    auto frames = [](SdlRenderer::Packing packing, size_t& pages) {
        std::vector<TexturePtr> screens[2];
        for (unsigned i = 0; i < 100; ++i)
            screens[i / 50].push_back(Texture::FromSurface(Noise(200, 120, i)));
        const TexturePtr tall = Texture::FromSurface(Noise(60, 300, 100));
        SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 518, 921, 32, SDL_PIXELFORMAT_RGBA32);
        std::vector<std::vector<Uint8>> shots;
        {
            SdlRenderer renderer(SDL_CreateSoftwareRenderer(canvas), 120, false, packing);
            renderer.SetPictureSizing(true);
            const std::vector<TexturePtr> none;
            for (int frame = 0; frame < 7; ++frame) {
                renderer.Begin(Color{0.2f, 0.3f, 0.4f, 1});
                const std::vector<TexturePtr>& shown = frame < 3    ? screens[0]
                                                       : frame == 3 ? none
                                                                    : screens[1];
                for (size_t i = 0; i < shown.size(); ++i)
                    DrawQuad(renderer, shown[i].get(), 10.5f + 210 * static_cast<float>(i % 5),
                             10.25f + 190 * static_cast<float>(i / 5), 200, 120, Color::White());
                DrawQuad(renderer, tall.get(), 900, 1500, 120, 600, Color::White(), 0.2f);
                renderer.End();
                const auto* bytes = static_cast<const Uint8*>(canvas->pixels);
                shots.emplace_back(bytes, bytes + canvas->pitch * canvas->h);
            }
            pages = renderer.AtlasPages();
        }
        SDL_FreeSurface(canvas);
        return shots;
    };
    size_t separatePages = 0, atlasPages = 0;
    const auto separate = frames(SdlRenderer::Packing::Separate, separatePages);
    const auto atlas = frames(SdlRenderer::Packing::Atlas, atlasPages);
    EXPECT_EQ(separatePages, 0u);
    EXPECT_EQ(atlasPages, 1u) << "the second screen's pictures go where the first screen's were";
    ASSERT_EQ(separate.size(), atlas.size());
    for (size_t frame = 0; frame < separate.size(); ++frame)
        EXPECT_TRUE(separate[frame] == atlas[frame]) << "frame " << frame;
}

// SDL's GL renderer turns texturing off whenever it makes a texture, while it goes on
// believing it on. Frames drawn from atlas pages in a GL window, with textures of their own
// made mid-frame (also after a changed picture made the frame's first draws go to SDL early),
// show the same pixels as the frames drawn from textures of their own only.
TEST(SdlRendererTest, MakingATextureMidFrameKeepsAGlWindowsAtlasDrawsTextured) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    PrivateDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    setenv("DISPLAY", display.Name().c_str(), 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");  // the fixed-function path, as the game's window
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    auto frames = [](SdlRenderer::Packing packing) {
        std::vector<std::vector<Uint8>> shots;
        SDL_Window* window = SDL_CreateWindow("atlas", 0, 0, 216, 384, SDL_WINDOW_OPENGL);
        SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        if (!sdl) {
            ADD_FAILURE() << SDL_GetError();
            if (window) SDL_DestroyWindow(window);
            return shots;
        }
        const TexturePtr small[] = {Texture::FromSurface(Noise(40, 30, 1)),
                                    Texture::FromSurface(Noise(50, 20, 2))};
        const TexturePtr large[] = {Texture::FromSurface(Noise(600, 500, 3)),
                                    Texture::FromSurface(Noise(520, 600, 4))};
        {
            SdlRenderer renderer(sdl, 120, false, packing);
            for (int frame = 0; frame < 4; ++frame) {
                renderer.Begin(Color{0.2f, 0.3f, 0.4f, 1});
                DrawQuad(renderer, small[0].get(), 100, 100, 400, 300, Color::White());
                if (frame == 1) DrawQuad(renderer, large[0].get(), 300, 500, 600, 500, Color::White());
                if (frame == 2) {
                    small[0]->Replace(Noise(40, 30, 5));  // drawn before: those draws go to SDL now
                    DrawQuad(renderer, small[0].get(), 600, 100, 400, 300, Color::White());
                    DrawQuad(renderer, large[1].get(), 100, 1100, 520, 600, Color::White());
                }
                DrawQuad(renderer, small[1].get(), 100, 1700, 500, 200, Color{1, 1, 1, 0.75f});
                DrawQuad(renderer, nullptr, 700, 1700, 300, 100, Color{1, 0, 0, 1});
                renderer.End();
                std::vector<Uint8> pixels(216 * 384 * 4);
                if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 216 * 4) != 0)
                    ADD_FAILURE() << SDL_GetError();
                shots.push_back(std::move(pixels));
                SDL_RenderPresent(sdl);
            }
        }
        SDL_DestroyWindow(window);
        return shots;
    };
    const auto separate = frames(SdlRenderer::Packing::Separate);
    const auto atlas = frames(SdlRenderer::Packing::Atlas);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_EQ(separate.size(), 4u);
    ASSERT_EQ(atlas.size(), 4u);
    for (size_t frame = 0; frame < separate.size(); ++frame) {
        int worst = 0;
        for (size_t i = 0; i < separate[frame].size(); ++i)
            worst = std::max(worst, std::abs(separate[frame][i] - atlas[frame][i]));
        EXPECT_EQ(worst, 0) << "frame " << frame;
    }
}

}  // namespace
}  // namespace engine

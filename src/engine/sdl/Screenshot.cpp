#include "engine/sdl/Screenshot.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/gfx/DrawBatcher.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {
namespace {

// Threads that decode a screen's pictures.
constexpr int kDecoders = 4;

// Draws into the canvas's renderer without clearing what it holds.
class OverRenderer final : public Renderer {
  public:
    explicit OverRenderer(SdlRenderer& inner) : inner_(inner) {}
    void Begin(Color) override { inner_.BeginOver(); }
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override {
        inner_.DrawTriangles(texture, vertices, indices);
    }
    void SetClip(const std::optional<ClipRect>& clip) override { inner_.SetClip(clip); }
    void End() override { inner_.End(); }

  private:
    SdlRenderer& inner_;
};

// Keeps a frame's draws joined as the renderer joins them, to hand them over later.
class Recorder final : public Renderer {
  public:
    void Begin(Color) override {
        batcher_.Clear();
        batcher_.SetClip(std::nullopt);
    }
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override {
        batcher_.Add(texture, vertices, indices);
    }
    void SetClip(const std::optional<ClipRect>& clip) override { batcher_.SetClip(clip); }
    void End() override {}
    std::span<const DrawBatcher::Batch> Batches() const { return batcher_.Batches(); }

  private:
    DrawBatcher batcher_;
};

bool SameVertex(const Vertex& a, const Vertex& b) {
    return a.position == b.position && a.color == b.color && a.uv == b.uv;
}

bool Same(const DrawBatcher::Batch& a, const DrawBatcher::Batch& b) {
    return a.texture == b.texture && a.clip == b.clip && a.indices == b.indices &&
           std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(), b.vertices.end(), SameVertex);
}

// Adds the pictures the batches draw that the renderer holds no copy of.
void Missing(std::span<const DrawBatcher::Batch> batches, const SdlRenderer& renderer,
             std::vector<const Texture*>& pictures) {
    for (const DrawBatcher::Batch& batch : batches) {
        const auto* picture = static_cast<const Texture*>(batch.texture);
        if (picture && !renderer.Holds(*picture)) pictures.push_back(picture);
    }
}

// Decodes the pictures, several at once: each by one thread, while nothing else uses them.
// From then on the renderers only read their pixels.
void Decode(std::vector<const Texture*> pictures) {
    std::sort(pictures.begin(), pictures.end());
    pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
    std::atomic<size_t> next{0};
    auto decode = [&] {
        for (size_t i = next++; i < pictures.size(); i = next++) pictures[i]->Surface();
    };
    std::vector<std::thread> helpers;
    for (size_t i = 1; i < std::min<size_t>(kDecoders, pictures.size()); ++i) helpers.emplace_back(decode);
    decode();
    for (std::thread& helper : helpers) helper.join();
}

void MakeOpaque(SDL_Surface& surface) {
    // A screen has no transparency; blending rounds the canvas alpha down a little.
    for (int y = 0; y < surface.h; ++y) {
        auto* row = static_cast<uint8_t*>(surface.pixels) + y * surface.pitch;
        for (int x = 0; x < surface.w; ++x) row[x * 4 + 3] = 255;
    }
}

// An opaque copy of a canvas for the caller to free; null with a reason.
SDL_Surface* OpaqueCopy(const SDL_Surface& canvas, std::string& error) {
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, canvas.w, canvas.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!copy) {
        error = std::string("cannot copy the canvas: ") + SDL_GetError();
        return nullptr;
    }
    for (int y = 0; y < canvas.h; ++y)
        std::memcpy(static_cast<uint8_t*>(copy->pixels) + y * copy->pitch,
                    static_cast<const uint8_t*>(canvas.pixels) + y * canvas.pitch,
                    static_cast<size_t>(canvas.w) * 4);
    MakeOpaque(*copy);
    return copy;
}

// Each batch is a run the renderer would join, and neighbours differ in texture or clip, so
// handing them over one by one gives the renderer the very calls it would have made.
void Replay(std::span<const DrawBatcher::Batch> batches, SdlRenderer& renderer) {
    for (const DrawBatcher::Batch& batch : batches) {
        renderer.SetClip(batch.clip);
        renderer.DrawTriangles(static_cast<const Texture*>(batch.texture), batch.vertices, batch.indices);
    }
}

}  // namespace

std::unique_ptr<SoftwareCanvas> SoftwareCanvas::Create(std::string& error, int idleDraws) {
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
    auto renderer = std::make_unique<SdlRenderer>(software, idleDraws);
    renderer->SetSoftwareTarget(canvas);
    return std::unique_ptr<SoftwareCanvas>(new SoftwareCanvas(canvas, std::move(renderer), idleDraws));
}

SoftwareCanvas::SoftwareCanvas(SDL_Surface* canvas, std::unique_ptr<SdlRenderer> renderer, int idleDraws)
    : canvas_(canvas), renderer_(std::move(renderer)), idleDraws_(idleDraws), shown_(canvas) {}

SoftwareCanvas::~SoftwareCanvas() {
    Wait();
    renderer_.reset();  // it draws into the canvas
    SDL_FreeSurface(canvas_);
}

void SoftwareCanvas::Wait() const {
    if (measuring_.joinable()) measuring_.join();
}

const SDL_Surface& SoftwareCanvas::Draw(Node& root, Color clear) {
    Wait();
    RenderScene(root, *renderer_, clear);
    MakeOpaque(*canvas_);
    shown_ = canvas_;
    return *canvas_;
}

SDL_Surface* SoftwareCanvas::DrawBoth(Node& root, Color clear, const std::function<void()>& change,
                                      std::string& error) {
    SDL_Surface* picture = nullptr;
    DrawBothThen(root, clear, change, [&](SDL_Surface* drawn, const SDL_Surface*, const std::string& reason) {
        picture = drawn;
        if (!drawn) error = reason;
    });
    Wait();
    return picture;
}

void SoftwareCanvas::DrawBothThen(Node& root, Color clear, const std::function<void()>& change,
                                  Measure measure) {
    Recorder first, second;
    RenderScene(root, first, clear);
    change();
    RenderScene(root, second, clear);
    const std::span<const DrawBatcher::Batch> a = first.Batches(), b = second.Batches();
    size_t shared = 0;
    while (shared < a.size() && shared < b.size() && Same(a[shared], b[shared])) ++shared;
    std::string error;
    // The twin draws once a pair and the canvas twice, so its copies idle half as many draws.
    if (!twin_ && !(twin_ = Create(error, std::max(1, idleDraws_ / 2)))) {
        Wait();
        return measure(nullptr, nullptr, error);
    }
    std::vector<const Texture*> missing;
    Missing(a, *renderer_, missing);
    Missing(b.subspan(shared), *twin_->renderer_, missing);
    Decode(std::move(missing));
    Wait();  // the last pictures may still be looked at; the renderers were not drawing

    renderer_->Begin(clear);
    Replay(a.first(shared), *renderer_);
    renderer_->End();
    std::memcpy(twin_->canvas_->pixels, canvas_->pixels, static_cast<size_t>(canvas_->pitch) * canvas_->h);
    // Each renderer draws on pixels of its own from copies of its own; the pictures they
    // upload from are decoded and only read.
    std::thread other([&] {
        twin_->renderer_->BeginOver();
        Replay(b.subspan(shared), *twin_->renderer_);
        twin_->renderer_->End();
    });
    renderer_->BeginOver();
    Replay(a.subspan(shared), *renderer_);
    renderer_->End();
    other.join();
    // Both renderers hold copies now; pictures that can be decoded again let their pixels go.
    for (std::span<const DrawBatcher::Batch> batches : {a, b})
        for (const DrawBatcher::Batch& batch : batches)
            if (batch.texture) static_cast<const Texture*>(batch.texture)->ReleasePixels();
    shown_ = twin_->canvas_;
    measuring_ = std::thread([this, measure = std::move(measure)] {
        MakeOpaque(*twin_->canvas_);
        std::string reason;
        SDL_Surface* picture = OpaqueCopy(*canvas_, reason);
        measure(picture, picture ? twin_->canvas_ : nullptr, reason);
    });
}

void SoftwareCanvas::DrawOver(Node& node) {
    Wait();
    OverRenderer over(*renderer_);
    RenderScene(node, over, Color::White());
    shown_ = canvas_;
}

SDL_Surface* SoftwareCanvas::Copy(std::string& error) const {
    Wait();
    return OpaqueCopy(*shown_, error);
}

SDL_Surface* RenderToSurface(Node& root, Color clear, std::string& error) {
    std::unique_ptr<SoftwareCanvas> canvas = SoftwareCanvas::Create(error, 1);
    if (!canvas) return nullptr;
    canvas->Draw(root, clear);
    return canvas->Copy(error);
}

bool SavePng(const SDL_Surface& canvas, const std::filesystem::path& file, std::string& error) {
    if (canvas.format->format != SDL_PIXELFORMAT_RGBA32) {
        error = "cannot write " + file.string() + ": not an RGBA canvas";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.w);
    image.height = static_cast<png_uint_32>(canvas.h);
    image.format = PNG_FORMAT_RGBA;
    // Lossless either way: no row filters and a quick deflate write a screen several times
    // faster than the defaults, for files about a fifth larger.
    image.flags = PNG_IMAGE_FLAG_FAST;
    const std::filesystem::path temp = file.string() + ".tmp";
    bool ok = png_image_write_to_file(&image, temp.c_str(), 0, canvas.pixels, canvas.pitch, nullptr) != 0;
    if (!ok) error = "cannot write " + file.string() + ": " + image.message;
    png_image_free(&image);
    if (ok) {
        std::error_code ec;
        std::filesystem::rename(temp, file, ec);
        ok = !ec;
        if (ec) error = "cannot write " + file.string() + ": " + ec.message();
    }
    if (!ok) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
    }
    return ok;
}

bool SaveScreenshot(Node& root, Color clear, const std::filesystem::path& file, std::string& error) {
    std::unique_ptr<SoftwareCanvas> canvas = SoftwareCanvas::Create(error, 1);
    if (!canvas) return false;
    return SavePng(canvas->Draw(root, clear), file, error);
}

}  // namespace engine

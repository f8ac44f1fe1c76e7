#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/Math.h"

struct SDL_Surface;

namespace engine {

class Node;
class SdlRenderer;

// A canvas at the design resolution, drawn in software and fully opaque. It keeps the
// textures it has uploaded while they are drawn, so a run of screens costs their drawing
// and not their uploads. Called on the main thread only, like the scenes it draws (only
// DrawBothThen's measure runs on a thread of its own).
class SoftwareCanvas {
  public:
    // Null with a reason when SDL cannot make one. idleDraws: draws after which a texture
    // copy that was not drawn is freed (0: at the end of each draw).
    static std::unique_ptr<SoftwareCanvas> Create(std::string& error, int idleDraws = 2);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // Clears to the colour and draws the scene; the pixels are valid until the next draw.
    const SDL_Surface& Draw(Node& root, Color clear);
    // Draws the scene twice: as it is, into a new surface for the caller to free (null with
    // a reason), and as `change` leaves it, shown by Pixels. What both draw first (the
    // backdrop, the dimming mask, the body of a pop-up) is drawn once; the pictures are
    // decoded first, several at a time, and then the rest of the two is drawn at once on two
    // threads, so nothing else may use the scene's pictures meanwhile. Pictures that can
    // decode their pixels again let them go once both renderers hold copies.
    SDL_Surface* DrawBoth(Node& root, Color clear, const std::function<void()>& change, std::string& error);
    // What is made of DrawBoth's two pictures: the first as a new surface for the receiver
    // to free and the second as Pixels shows it, or null pictures with the reason.
    using Measure =
        std::function<void(SDL_Surface* picture, const SDL_Surface* changed, const std::string& error)>;
    // DrawBoth, with the pictures handed to `measure` on a thread of its own: it returns once
    // they are drawn, and the caller goes on with its scene while they are looked at, which
    // `measure` must therefore not touch. The canvas draws nothing more until `measure` has
    // returned: every draw, Pixels, Wait and the destructor wait for it.
    void DrawBothThen(Node& root, Color clear, const std::function<void()>& change, Measure measure);
    // Waits until the last DrawBothThen's measure has returned.
    void Wait() const;
    // Draws node and what is below it over what the canvas holds, as it is drawn as part of
    // the whole scene: a picture built piece by piece, each piece freed once drawn. The
    // canvas may be translucent until the next Draw; Copy is opaque.
    void DrawOver(Node& node);
    // A copy of the pixels for the caller to free; null with a reason.
    SDL_Surface* Copy(std::string& error) const;
    // What was drawn last: Draw's picture, or DrawBoth's second.
    const SDL_Surface& Pixels() const {
        Wait();
        return *shown_;
    }

  private:
    SoftwareCanvas(SDL_Surface* canvas, std::unique_ptr<SdlRenderer> renderer, int idleDraws);

    SDL_Surface* canvas_;
    std::unique_ptr<SdlRenderer> renderer_;
    int idleDraws_;
    std::unique_ptr<SoftwareCanvas> twin_;  // draws DrawBoth's second picture
    const SDL_Surface* shown_;
    mutable std::thread measuring_;  // DrawBothThen's measure
};

// Draws the scene in software at the design resolution into a new RGBA surface the caller
// frees; null with a reason on failure.
SDL_Surface* RenderToSurface(Node& root, Color clear, std::string& error);

// Writes an RGBA32 surface as a PNG (through a temporary file, so a reader never sees half
// an image). False with a reason on failure. Safe on any thread for a surface no other
// thread changes meanwhile.
bool SavePng(const SDL_Surface& canvas, const std::filesystem::path& file, std::string& error);

// Both of the above.
bool SaveScreenshot(Node& root, Color clear, const std::filesystem::path& file, std::string& error);

}  // namespace engine

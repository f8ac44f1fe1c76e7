#include "engine/sdl/App.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/BackgroundSync.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/automation/SessionRecorder.h"
#include "engine/gfx/Drawable.h"
#include "engine/gfx/InputField.h"
#include "engine/gfx/PrepareRenderer.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/sdl/Clipboard.h"
#include "engine/sdl/DriverPreload.h"
#include "engine/sdl/KeyNames.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/RelocationTables.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {
namespace {

constexpr int kMousePointer = 0;
constexpr float kDisplayFill = 0.9f;  // at most this share of the screen height at start
constexpr double kMinVsyncFrame = 1.0 / 250;
// Headless, the only event is the quit a signal turns into, and a look into the queue costs
// about a tenth of a headless frame: every few frames is soon enough. The same holds for
// the log's flush clock (a flush is due every quarter of a second; 16 frames take
// microseconds).
constexpr uint64_t kHeadlessPollFrames = 16;

void LetGoOfRelocationTables() {
    const size_t released = ReleaseRelocationTables();
    Log::Debug("app: let go of " + std::to_string(released >> 10) + " KiB of library relocation tables");
}

}  // namespace

App::App(World& world, AppConfig config) : world_(world), config_(std::move(config)) {
    world_.Root().SetSize({kDesignWidth, kDesignHeight});
}

App::~App() {
    InputField::SetFocusObserver({});
    preload_.reset();
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (started_) SDL_QuitSubSystem(config_.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool App::Start(std::string& error) {
    const Uint32 systems = config_.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_InitSubSystem(systems) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    started_ = true;
    if (config_.headless) {
        Log::Info("app: headless");
        return true;
    }
    // Without a display SDL quietly picks a driver that draws nowhere; a player would see a
    // game that runs with no window. Only when it is asked for by name is that meant.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error = "no display to open the window on (SDL found only its " + std::string(driver) +
                " video driver); set DISPLAY, or run with --headless";
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The GL renderer's fixed-function path draws our RGBA pictures and plain colours to the
    // same pixels as its shaders, and spares compiling a dozen shader programs at start that
    // a software driver keeps for good (about 8 MiB).
    SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
    windowWidth_ = config_.windowWidth;
    windowHeight_ = config_.windowHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 &&
        windowHeight_ > usable.h * kDisplayFill) {
        windowHeight_ = static_cast<int>(usable.h * kDisplayFill);
        windowWidth_ = windowHeight_ * config_.windowWidth / std::max(1, config_.windowHeight);
    }
    // The window opens with its renderer; its GL driver loads meanwhile, and the worker then
    // lets go of the relocation tables, the driver's among them, while the window and its
    // renderer are made.
    preload_ = std::make_unique<DriverPreload>(LetGoOfRelocationTables);
    return true;
}

bool App::OpenWindow(Uint32 flags, std::string& error) {
    flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               windowWidth_, windowHeight_, flags);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    return true;
}

bool App::OpenRenderer(std::string& error) {
    if (config_.headless || renderer_) return true;
    if (!preload_) {
        error = "no window to draw in";
        return false;
    }
    if (preload_->Started()) {
        // The scene's texts and pictures are made ready while the driver is still loading, for
        // the window's size as it will open (a different size only costs other copies later).
        PrepareRenderer prepare(
            Letterbox::Fit(static_cast<float>(windowWidth_), static_cast<float>(windowHeight_)).scale);
        RenderScene(world_.Root(), prepare, config_.clearColor);
    }
    preload_->Wait();
    const bool tablesReleased = preload_->Loaded();
    if (!window_ && !OpenWindow(preload_->WindowFlags(), error)) return false;
    SDL_Renderer* sdl = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    preload_.reset();
    if (!sdl) {
        Log::Warning(std::string("app: no accelerated renderer (") + SDL_GetError() +
                     "), drawing in software");
        sdl = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl, &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info(std::string("app: renderer ") + info.name + (vsync_ ? " with vsync" : ""));
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl, 120, true);
    // The driver, the last big library to come in, is linked by now.
    if (!tablesReleased) LetGoOfRelocationTables();
    renderer_->SetPictureSizing(true);
    // Text input only while a field has focus, so plain key presses are not typed.
    SDL_StopTextInput();
    InputField::SetFocusObserver([](InputField* field) {
        if (field) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    });
    return true;
}

void App::AddFrameHook(std::function<void()> hook) {
    hooks_.push_back(std::move(hook));
}

void App::Quit(int exitCode) {
    if (quitting_) return;
    quitting_ = true;
    exitCode_ = exitCode;
    lifecycle_.Notify(AppEvent::Quit);
}

int App::Run() {
    lastCounter_ = SDL_GetPerformanceCounter();
    while (!quitting_) {
        const bool look = !config_.headless || frames_ % kHeadlessPollFrames == 0;
        if (look) PumpEvents();
        for (size_t i = 0; i < hooks_.size() && !quitting_; ++i) hooks_[i]();
        if (quitting_) break;
        world_.Frame(NextDelta());
        ++frames_;
        if (look) Log::FlushIfDue();
        PlaceCandidateWindow();
        Render();
    }
    return exitCode_;
}

float App::NextDelta() {
    if (config_.headless || config_.fixedStep) return kFixedStep;
    const uint64_t now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(now - lastCounter_) / static_cast<float>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return std::clamp(dt, 0.0f, kMaxStep);
}

void App::Render() {
    if (!renderer_) return;
    const bool minimised = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
    if (minimised) {
        SDL_Delay(50);
        return;
    }
    const uint64_t start = SDL_GetPerformanceCounter();
    RenderScene(world_.Root(), *renderer_, config_.clearColor);
    BackgroundSync::AwaitAll();
    SDL_RenderPresent(renderer_->Raw());
    // Without vsync keep to about 60 frames a second; with it, still never spin faster
    // than any display refreshes (virtual displays report vsync without waiting).
    const double minFrame = vsync_ ? kMinVsyncFrame : kFixedStep;
    const double spent = double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
    if (spent < minFrame) SDL_Delay(static_cast<Uint32>((minFrame - spent) * 1000));
}

void App::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

Vec2 App::WindowPointToDesign(float x, float y) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_->Raw(), &ow, &oh);
    return WindowToDesign({x, y}, {float(ww), float(wh)}, {float(ow), float(oh)});
}

void App::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            if (recorder_) recorder_->Quit(frames_);
            Quit(0);
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            lifecycle_.Notify(AppEvent::Pause);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            lifecycle_.Notify(AppEvent::Resume);
            return;
        default:
            break;
    }
    if (!window_) return;
    switch (event.type) {
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            renderer_->ForgetTextures();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (recorder_) recorder_->Background(frames_);
                    mouseDown_ = false;
                    fingers_.clear();
                    EnterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (recorder_) recorder_->Foreground(frames_);
                    lifecycle_.Notify(AppEvent::Resume);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    if (recorder_) recorder_->Quit(frames_);
                    Quit(0);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = true;
                const Vec2 design = WindowPointToDesign(event.button.x, event.button.y);
                if (recorder_) recorder_->Down(frames_, kMousePointer, design);
                PointerDown(kMousePointer, PointerKind::Mouse, design);
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
                const Vec2 design = WindowPointToDesign(event.motion.x, event.motion.y);
                if (recorder_) recorder_->Move(frames_, kMousePointer, design);
                PointerMove(kMousePointer, design);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (mouseDown_ && event.button.which != SDL_TOUCH_MOUSEID &&
                event.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = false;
                const Vec2 design = WindowPointToDesign(event.button.x, event.button.y);
                if (recorder_) recorder_->Up(frames_, kMousePointer, design);
                PointerUp(kMousePointer, design);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            const Vec2 design = WindowPointToDesign(event.tfinger.x * ww, event.tfinger.y * wh);
            auto it = fingers_.find(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                // Finger pointers are numbered after the mouse, reusing free numbers.
                int id = kMousePointer + 1;
                auto taken = [&](int candidate) {
                    return std::any_of(fingers_.begin(), fingers_.end(),
                                       [&](const auto& f) { return f.second == candidate; });
                };
                while (taken(id)) ++id;
                fingers_[event.tfinger.fingerId] = id;
                if (recorder_) recorder_->Down(frames_, id, design);
                PointerDown(id, PointerKind::Touch, design);
            } else if (it != fingers_.end()) {
                if (event.type == SDL_FINGERMOTION) {
                    if (recorder_) recorder_->Move(frames_, it->second, design);
                    PointerMove(it->second, design);
                } else {
                    if (recorder_) recorder_->Up(frames_, it->second, design);
                    PointerUp(it->second, design);
                    fingers_.erase(it);
                }
            }
            break;
        }
        case SDL_KEYDOWN: {
            const std::string name = KeyName(event.key.keysym.scancode);
            if (recorder_) RecordKeyDown(name);
            if (!event.key.repeat) {
                SetKey(name, true);
            } else {
                KeyToFocusedField(name);  // a held arrow or backspace repeats
            }
            break;
        }
        case SDL_KEYUP: {
            const std::string name = KeyName(event.key.keysym.scancode);
            if (recorder_) recorder_->Key(frames_, name, false);
            SetKey(name, false);
            break;
        }
        // Typed text, and what an input method commits.
        case SDL_TEXTINPUT:
            if (InputField* field = InputField::Focused()) {
                if (recorder_) recorder_->InsertText(frames_, event.text.text, field->IsPrivate());
                field->InsertText(event.text.text);
            }
            break;
        // An input method's text in the making (Thai and Vietnamese keyboards compose).
        case SDL_TEXTEDITING:
            if (InputField* field = InputField::Focused()) {
                if (recorder_ && field->Composition() != event.edit.text)
                    recorder_->Compose(frames_, event.edit.text, field->IsPrivate());
                field->SetComposition(event.edit.text);
            }
            break;
        default:
            break;
    }
}

void App::PointerDown(int pointerId, PointerKind kind, Vec2 design) {
    const Vec2 world = DesignToWorld(design);
    InputField::NotifyPress(world);
    world_.Events().PointerDown(pointerId, kind, world);
}

void App::PointerMove(int pointerId, Vec2 design) {
    world_.Events().PointerMove(pointerId, DesignToWorld(design));
}

void App::PointerUp(int pointerId, Vec2 design) {
    world_.Events().PointerUp(pointerId, DesignToWorld(design));
}

void App::EnterBackground() {
    world_.Events().CancelAll();
    world_.Keys().ReleaseAll();
    lifecycle_.Notify(AppEvent::Pause);
}

void App::SetKey(std::string_view name, bool down) {
    world_.Keys().SetKey(name, down);
    if (down) KeyToFocusedField(name);
}

bool App::IsPasteKey(std::string_view name) const {
    const Keyboard& keys = world_.Keys();
    const bool ctrl = keys.IsDown("LCTRL") || keys.IsDown("RCTRL");
    const bool shift = keys.IsDown("LSHIFT") || keys.IsDown("RSHIFT");
    return (ctrl && name == "V") || (shift && name == "INSERT");
}

// Every press is recorded, repeats too, since each one edits the focused field. A paste
// reads the clipboard, which a replay does not share: what it holds is recorded first.
void App::RecordKeyDown(std::string_view name) {
    InputField* field = InputField::Focused();
    if (field && IsPasteKey(name)) {
        std::string text, error;
        if (ReadClipboard(text, error)) recorder_->Clipboard(frames_, text, field->IsPrivate());
    }
    recorder_->Key(frames_, name, true);
}

void App::KeyToFocusedField(std::string_view name) {
    InputField* field = InputField::Focused();
    if (!field) return;
    if (IsPasteKey(name)) {
        std::string text, error;
        if (ReadClipboard(text, error)) {
            field->Paste(text);
        } else {
            Log::Warning("input: " + error);
        }
    } else {
        field->HandleKey(name);
    }
}

void App::PlaceCandidateWindow() {
    InputField* field = InputField::Focused();
    if (!window_ || !field) {
        candidateRect_ = {};
        return;
    }
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_->Raw(), &ow, &oh);
    const Rect r = WorldToWindowRect(field->CaretWorldRect(), {float(ww), float(wh)}, {float(ow), float(oh)});
    SDL_Rect rect{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                  std::max(1, static_cast<int>(std::lround(r.w))),
                  std::max(1, static_cast<int>(std::lround(r.h)))};
    if (rect.x == candidateRect_.x && rect.y == candidateRect_.y && rect.w == candidateRect_.w &&
        rect.h == candidateRect_.h)
        return;
    candidateRect_ = rect;
    SDL_SetTextInputRect(&rect);
    // Where, never what: the field may hold an e-mail address.
    Log::Debug("input: candidate window at " + std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
               std::to_string(rect.w) + "x" + std::to_string(rect.h));
}

bool App::Screenshot(const std::filesystem::path& file, std::string& error) {
    BackgroundSync::AwaitAll();
    return SaveScreenshot(world_.Root(), config_.clearColor, file, error);
}

}  // namespace engine

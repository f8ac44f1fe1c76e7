// Preloaded into the game by tools/perf/measure. At the first SDL_RenderPresent it writes
// the CLOCK_MONOTONIC time (in ns) to the file named by BP_FIRST_PRESENT. With
// BP_FRAME_CPU set it also notes the main thread's CPU time between presents and writes
// those frame costs (ns, one a line) to that file when the game exits; with BP_FRAME_WALL set
// it writes beside them, to that file, the wall time between presents less the time the game
// slept in SDL_Delay (ns, one a line): how long a frame kept the game busy. With BP_TEXTURES set
// it counts the bytes of the textures uploaded and not yet destroyed, and writes their peak
// (bytes) to that file when the game exits.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kMaxFrames = 1 << 16 };
static long long frames[kMaxFrames];
static long long walls[kMaxFrames];
static int frameCount = 0;
static long long lastCpu = -1, lastWall = -1, slept = 0;

static long long Now(clockid_t clock) {
    struct timespec ts;
    clock_gettime(clock, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

static void WriteSeries(const char* variable, const long long* values) {
    const char* path = getenv(variable);
    FILE* f = path ? fopen(path, "w") : 0;
    if (!f) return;
    for (int i = 0; i < frameCount; ++i) fprintf(f, "%lld\n", values[i]);
    fclose(f);
}

static void WriteFrames(void) {
    WriteSeries("BP_FRAME_CPU", frames);
    WriteSeries("BP_FRAME_WALL", walls);
}

void SDL_Delay(unsigned int ms) {
    static void (*real)(unsigned int) = 0;
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_Delay");
    const long long start = Now(CLOCK_MONOTONIC);
    real(ms);
    slept += Now(CLOCK_MONOTONIC) - start;
}

typedef struct {
    unsigned int flags;
    void* format;
    int w, h;
} SurfaceHead;  // the leading fields of SDL_Surface

enum { kMaxTextures = 1 << 14 };
static void* liveTextures[kMaxTextures];
static long long liveBytes[kMaxTextures];
static long long textureBytes = 0, peakTextureBytes = 0;

static void WriteTextures(void) {
    const char* path = getenv("BP_TEXTURES");
    FILE* f = path ? fopen(path, "w") : 0;
    if (!f) return;
    fprintf(f, "%lld\n", peakTextureBytes);
    fclose(f);
}

static void Count(void* texture, int w, int h) {
    static int registered = 0;
    if (!texture || !getenv("BP_TEXTURES")) return;
    if (!registered) registered = !atexit(WriteTextures);
    for (int i = 0; i < kMaxTextures; ++i) {
        if (liveTextures[i]) continue;
        liveTextures[i] = texture;
        liveBytes[i] = 4LL * w * h;
        textureBytes += liveBytes[i];
        if (textureBytes > peakTextureBytes) peakTextureBytes = textureBytes;
        break;
    }
}

void* SDL_CreateTextureFromSurface(void* renderer, void* surface) {
    static void* (*real)(void*, void*) = 0;
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_CreateTextureFromSurface");
    void* texture = real(renderer, surface);
    if (surface) Count(texture, ((const SurfaceHead*)surface)->w, ((const SurfaceHead*)surface)->h);
    return texture;
}

// The window's atlas pages are made empty and filled by SDL_UpdateTexture. SDL's own call
// from SDL_CreateTextureFromSurface does not come through here, so nothing counts twice.
void* SDL_CreateTexture(void* renderer, unsigned int format, int access, int w, int h) {
    static void* (*real)(void*, unsigned int, int, int, int) = 0;
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_CreateTexture");
    void* texture = real(renderer, format, access, w, h);
    Count(texture, w, h);
    return texture;
}

void SDL_DestroyTexture(void* texture) {
    static void (*real)(void*) = 0;
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_DestroyTexture");
    for (int i = 0; texture && i < kMaxTextures; ++i) {
        if (liveTextures[i] != texture) continue;
        liveTextures[i] = 0;
        textureBytes -= liveBytes[i];
        break;
    }
    real(texture);
}

void SDL_RenderPresent(void* renderer) {
    static int done = 0;
    static void (*real)(void*) = 0;
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (!done) {
        done = 1;
        const long long now = Now(CLOCK_MONOTONIC);
        const char* path = getenv("BP_FIRST_PRESENT");
        FILE* f = path ? fopen(path, "w") : 0;
        if (f) {
            fprintf(f, "%lld\n", now);
            fclose(f);
        }
        if (getenv("BP_FRAME_CPU") || getenv("BP_FRAME_WALL")) atexit(WriteFrames);
    }
    const long long cpu = Now(CLOCK_THREAD_CPUTIME_ID), wall = Now(CLOCK_MONOTONIC);
    if (lastCpu >= 0 && frameCount < kMaxFrames) {
        frames[frameCount] = cpu - lastCpu;
        walls[frameCount++] = wall - lastWall - slept;
    }
    lastCpu = cpu;
    lastWall = wall;
    slept = 0;
    real(renderer);
}

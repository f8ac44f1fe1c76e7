// Preloaded into the game by tools/perf/measure. At the first SDL_RenderPresent it writes
// the CLOCK_MONOTONIC time (in ns) to the file named by BP_FIRST_PRESENT. With
// BP_FRAME_CPU set it also notes the main thread's CPU time between presents and writes
// those frame costs (ns, one a line) to that file when the game exits. With BP_TEXTURES set
// it counts the bytes of the textures uploaded and not yet destroyed, and writes their peak
// (bytes) to that file when the game exits.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kMaxFrames = 1 << 16 };
static long long frames[kMaxFrames];
static int frameCount = 0;
static long long lastCpu = -1;

static long long Now(clockid_t clock) {
    struct timespec ts;
    clock_gettime(clock, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

static void WriteFrames(void) {
    const char* path = getenv("BP_FRAME_CPU");
    FILE* f = path ? fopen(path, "w") : 0;
    if (!f) return;
    for (int i = 0; i < frameCount; ++i) fprintf(f, "%lld\n", frames[i]);
    fclose(f);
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
        if (getenv("BP_FRAME_CPU")) atexit(WriteFrames);
    }
    const long long cpu = Now(CLOCK_THREAD_CPUTIME_ID);
    if (lastCpu >= 0 && frameCount < kMaxFrames) frames[frameCount++] = cpu - lastCpu;
    lastCpu = cpu;
    real(renderer);
}

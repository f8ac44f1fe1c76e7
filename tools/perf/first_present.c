// Preloaded into the game by tools/perf/measure: writes the CLOCK_MONOTONIC time of the
// first SDL_RenderPresent (in ns) to the file named by BP_FIRST_PRESENT, then presents.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

void SDL_RenderPresent(void* renderer) {
    static int done = 0;
    static void (*real)(void*) = 0;
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (!done) {
        done = 1;
        struct timespec ts;
        clock_gettime(CLOCK_MONOTONIC, &ts);
        const char* path = getenv("BP_FIRST_PRESENT");
        FILE* f = path ? fopen(path, "w") : 0;
        if (f) {
            fprintf(f, "%lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
            fclose(f);
        }
    }
    real(renderer);
}

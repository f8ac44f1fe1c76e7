// Preloaded into the game by PresentAfterSyncE2ETest: every sync made off the main thread
// takes 100 ms longer, as on a slow disk, and every frame presented while one is still
// running is counted. At exit the counts go to the file named by BP_SLOW_SYNC_REPORT.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static pthread_t main_thread;
static atomic_int syncing, slow_syncs, presents, presents_while_syncing;

__attribute__((constructor)) static void Start(void) {
    main_thread = pthread_self();
}

int fdatasync(int fd) {
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    if (pthread_equal(pthread_self(), main_thread)) return real(fd);
    atomic_fetch_add(&syncing, 1);
    atomic_fetch_add(&slow_syncs, 1);
    usleep(100 * 1000);
    const int result = real(fd);
    atomic_fetch_sub(&syncing, 1);
    return result;
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    atomic_fetch_add(&presents, 1);
    if (atomic_load(&syncing) > 0) atomic_fetch_add(&presents_while_syncing, 1);
    real(renderer);
}

__attribute__((destructor)) static void Report(void) {
    const char* file = getenv("BP_SLOW_SYNC_REPORT");
    FILE* out = file ? fopen(file, "w") : NULL;
    if (!out) return;
    fprintf(out, "%d %d %d\n", atomic_load(&slow_syncs), atomic_load(&presents),
            atomic_load(&presents_while_syncing));
    fclose(out);
}

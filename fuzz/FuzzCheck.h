#pragma once
#include <cstdio>
#include <cstdlib>

// A property the reader must keep whatever the input: when it breaks, the input is a
// finding, so the run stops here and libFuzzer keeps the input as the reproducer.
#define BP_FUZZ_CHECK(condition)                                                                  \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (0)

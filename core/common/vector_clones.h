#pragma once

// Marks a function whose loops the compiler turns into vector code: on x86-64 it is built
// twice, for the baseline processor and for one with AVX2, and the program picks the one the
// processor runs when it loads. The loops over a PED line's allele pairs then cover twice as
// many pairs per instruction on the processors most machines have today. Elsewhere, with
// compilers that cannot do this reliably, and under ThreadSanitizer (whose instrumented code
// cannot run before the program has loaded, where the choice is made), it marks nothing.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__ELF__) && \
    !defined(__SANITIZE_THREAD__)
#define BRENN_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define BRENN_VECTOR_CLONES
#endif

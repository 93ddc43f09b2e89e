#pragma once
// Which wider vector instructions the processor running us has. Units compile their wider paths
// for x86-64 with per-function target attributes and choose them at run time, so one build runs
// on every x86-64 processor.

#if defined(__x86_64__) && defined(__GNUC__)
#define HELVORA_X86_DISPATCH 1

inline bool CpuHasAvx() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return has;
}

inline bool CpuHasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

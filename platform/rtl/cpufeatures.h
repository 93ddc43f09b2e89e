#pragma once
// Which wider vector instructions the processor running us has. Units compile their wider paths
// for x86-64 with per-function target attributes and choose them at run time, so one build runs
// on every x86-64 processor.
//
// HELVORA_CPU=baseline in the environment keeps every unit on its baseline path, so that the tests
// can check those paths on a processor that has the wider ones.

#if defined(__x86_64__) && defined(__GNUC__)
#define HELVORA_X86_DISPATCH 1

#include <cstdlib>
#include <string_view>

inline bool CpuWiderPathsAllowed() {
    static const bool allowed = [] {
        const char* cpu = std::getenv("HELVORA_CPU");
        return cpu == nullptr || std::string_view(cpu) != "baseline";
    }();
    return allowed;
}

inline bool CpuHasAvx() {
    static const bool has = [] {
        __builtin_cpu_init();
        return CpuWiderPathsAllowed() && __builtin_cpu_supports("avx") != 0;
    }();
    return has;
}

inline bool CpuHasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return CpuWiderPathsAllowed() && __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

#pragma once
// Shared pieces of the fuzz targets: reading choices out of the input bytes, failing a checked
// property loudly (so that libFuzzer and the replay test both see it), and a scratch folder.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
#define HELVORA_FUZZ_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HELVORA_FUZZ_LSAN 1
#endif
#endif
#ifdef HELVORA_FUZZ_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace fuzz {

// Takes values from the front of the input; past its end every value is zero or empty.
class Input {
public:
    Input(const std::uint8_t* Data, std::size_t Size) : FData(Data), FSize(Size) {}

    std::size_t Left() const { return FSize - FPos; }

    std::uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }
    bool Bool() { return (Byte() & 1) != 0; }
    // Lo..Hi inclusive.
    int IntIn(int Lo, int Hi) {
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(Hi) - Lo) + 1;
        return static_cast<int>(Lo + static_cast<std::int64_t>(Raw32() % span));
    }
    // Four bytes as a two's-complement integer: 0 stays 0, FF FF FF FF is -1.
    std::int32_t Int32() { return static_cast<std::int32_t>(Raw32()); }
    double RawDouble() {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = (bits << 8) | Byte();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Up to MaxLength bytes, the length taken from one byte.
    std::string Text(std::size_t MaxLength) {
        const std::size_t length = std::min<std::size_t>({Byte(), MaxLength, Left()});
        std::string text(reinterpret_cast<const char*>(FData + FPos), length);
        FPos += length;
        return text;
    }
    std::string Rest(std::size_t MaxLength) {
        const std::size_t length = std::min(Left(), MaxLength);
        std::string text(reinterpret_cast<const char*>(FData + FPos), length);
        FPos += length;
        return text;
    }
    // Length % (MaxLength + 1) bytes, fewer at the end of the input; the caller read Length.
    std::string TextOfLength(std::uint8_t Length, std::size_t MaxLength) { return Rest(Length % (MaxLength + 1)); }
    template <class T, std::size_t N>
    const T& Pick(const T (&Items)[N]) {
        return Items[static_cast<std::size_t>(IntIn(0, static_cast<int>(N) - 1))];
    }

private:
    // Four bytes, the first the most significant.
    std::uint32_t Raw32() {
        std::uint32_t raw = 0;
        for (int i = 0; i < 4; ++i) raw = (raw << 8) | Byte();
        return raw;
    }

    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FPos = 0;
};

// A broken property: says which and stops the run as a crash.
[[noreturn]] inline void Fail(const std::string& What) {
    std::fprintf(stderr, "fuzz property failed: %s\n", What.c_str());
    std::fflush(stderr);
    std::abort();
}

[[noreturn]] inline void Fail(const std::string& What, const std::string& Detail) { Fail(What + " (" + Detail + ")"); }

inline void Check(bool Condition, const std::string& What) {
    if (!Condition) Fail(What);
}

// Doubles equal bit for bit, every NaN equal to every other.
inline bool SameReal(double A, double B) {
    if (A != A && B != B) return true;
    return std::memcmp(&A, &B, sizeof A) == 0;
}

// Allocations made while it lives are no leaks: caches that libraries below ours fill once
// (fontconfig keeps what a first font lookup finds until the process ends).
class LeakCheckPause {
public:
#ifdef HELVORA_FUZZ_LSAN
    LeakCheckPause() { __lsan_disable(); }
    ~LeakCheckPause() { __lsan_enable(); }
#else
    LeakCheckPause() {}
    ~LeakCheckPause() {}
#endif
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

// A folder of this process for files the target writes, made on first use and removed at exit.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        // Memory-backed where there is such a folder: saves and databases flush every write.
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::filesystem::path p = base / ("helvora-fuzz-" + std::to_string(static_cast<long>(::getpid())));
        std::filesystem::create_directories(p);
        return p;
    }();
    static const struct Remover {
        ~Remover() {
            std::error_code error;
            std::filesystem::remove_all(folder, error);
        }
    } remover;
    return folder;
}

}  // namespace fuzz

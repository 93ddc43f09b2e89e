#pragma once
// Pixel stepping of one-pixel lines: one pixel per step along the major axis, the minor
// coordinate rounded with halves away from the start point, the end pixel left out. Exact for any
// 32-bit end points: only the steps whose major coordinate falls inside the clip are visited, the
// first one found by a direct (128-bit) computation instead of walking from a far-out start.

#include <algorithm>
#include <cstdint>

#include "platform/rtl/geometry.h"

namespace linestep {

// Calls visit(x, y, i) for every pixel of the line (x0, y0) -> (x1, y1) inside clip (right and
// bottom exclusive), i being the step index from the start (for dash patterns). Returns the
// number of steps of the whole line.
template <class Visit>
std::int64_t StepLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, const TRect& clip,
                      Visit&& visit) {
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    // Work in (major, minor) coordinates.
    const std::int64_t m0 = xMajor ? x0 : y0;
    const std::int64_t n0 = xMajor ? y0 : x0;
    const std::int64_t dm = xMajor ? dx : dy;
    const std::int64_t dn = xMajor ? dy : dx;
    const std::int64_t steps = dm < 0 ? -dm : dm;
    if (steps == 0) return 0;
    const std::int64_t sm = dm < 0 ? -1 : 1;
    const std::int64_t sn = dn < 0 ? -1 : 1;
    const std::int64_t an = dn < 0 ? -dn : dn;
    const std::int64_t clipLo = xMajor ? clip.Left : clip.Top;
    const std::int64_t clipHi = xMajor ? clip.Right : clip.Bottom;  // exclusive
    const std::int64_t minorLo = xMajor ? clip.Top : clip.Left;
    const std::int64_t minorHi = xMajor ? clip.Bottom : clip.Right;
    // Steps i with clipLo <= m0 + sm * i < clipHi.
    std::int64_t first = 0;
    std::int64_t last = steps - 1;
    if (sm > 0) {
        first = std::max(first, clipLo - m0);
        last = std::min(last, clipHi - 1 - m0);
    } else {
        first = std::max(first, m0 - (clipHi - 1));
        last = std::min(last, m0 - clipLo);
    }
    if (first > last) return steps;
    // minor offset at step i = floor((2 * i * an + steps) / (2 * steps)), kept as quotient q and
    // remainder r.
    const std::int64_t twoSteps = 2 * steps;
    std::int64_t q = 0;
    std::int64_t r = steps;
    if (first > 0) {  // 128 bits: 2 * first * an may reach 2^65
        const __int128 numerator = static_cast<__int128>(2) * first * an + steps;
        q = static_cast<std::int64_t>(numerator / twoSteps);
        r = static_cast<std::int64_t>(numerator % twoSteps);
    }
    const std::int64_t rStep = 2 * an;
    std::int64_t m = m0 + sm * first;
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t n = n0 + sn * q;
        if (n >= minorLo && n < minorHi) {
            if (xMajor) visit(static_cast<int>(m), static_cast<int>(n), i);
            else visit(static_cast<int>(n), static_cast<int>(m), i);
        }
        m += sm;
        r += rStep;
        if (r >= twoSteps) {
            r -= twoSteps;
            ++q;
        }
    }
    return steps;
}

}  // namespace linestep

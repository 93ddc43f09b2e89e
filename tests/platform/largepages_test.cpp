/*
 * Checks LargePageAllocator through a std::vector and directly: values survive reallocation across
 * the size of one large page in both directions, a block of a whole large page starts on a
 * LargePageBytes boundary, and an impossible count throws std::bad_array_new_length.
 */
#include "platform/rtl/largepages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace {

using LargeVector = std::vector<double, LargePageAllocator<double>>;
constexpr std::size_t ValuesPerLargePage = LargePageBytes / sizeof(double);

// Growing through the large-page threshold moves the values between the two kinds of block.
TEST(LargePageAllocator, ValuesSurviveGrowthAcrossTheThresholdBothWays) {
    for (const std::size_t n :
         {std::size_t{1}, ValuesPerLargePage - 1, ValuesPerLargePage, 3 * ValuesPerLargePage + 7}) {
        LargeVector v(n);
        std::iota(v.begin(), v.end(), 0.5);
        // Reserving grows past a large page; shrink_to_fit then reallocates down to n + 1 values,
        // so the values cross the threshold twice.
        v.reserve(n * 2 + ValuesPerLargePage);
        v.push_back(-1.0);
        v.shrink_to_fit();
        ASSERT_EQ(v.size(), n + 1) << n;
        // iota starting at 0.5 gives v[k] == k + 0.5.
        EXPECT_EQ(v[n - 1], static_cast<double>(n - 1) + 0.5) << n;
        EXPECT_EQ(v.back(), -1.0) << n;
    }
}

TEST(LargePageAllocator, LargeBlocksStartOnALargePage) {
    LargePageAllocator<double> a;
    double* p = a.allocate(ValuesPerLargePage);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % LargePageBytes, 0u);
    // Writing the last value touches the far end of the block.
    p[ValuesPerLargePage - 1] = 1.0;
    a.deallocate(p, ValuesPerLargePage);
}

TEST(LargePageAllocator, ImpossibleSizesThrowInsteadOfWrapping) {
    LargePageAllocator<double> a;
    // A quarter of SIZE_MAX doubles needs about twice SIZE_MAX bytes, so multiplying by
    // sizeof(double) would wrap.
    EXPECT_THROW(static_cast<void>(a.allocate(static_cast<std::size_t>(-1) / 4)), std::bad_array_new_length);
}

}  // namespace

/*
 * Checks SolveBand, which solves a banded system in place. The matrix comes in band storage: one
 * row per equation holds the Lower sub-diagonals, the diagonal and the Upper super-diagonals. The
 * right-hand side b is overwritten with the solution. ZeroBand and ToBand build that storage. The
 * cases cover dimension and storage checks that refuse before writing anything, exact small and
 * large systems, the multipliers left in the eliminated slots, and what tiny and zero pivots lead
 * to.
 */
#include "analysis/ZyMatrix.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/exceptions.h"

namespace {

TZyRealMatrix ZeroBand(int n, int lower, int upper) {
    // Every row holds lower + upper + 1 slots, so ZeroBand(6, 3, 3) gives six rows of seven zeros.
    return TZyRealMatrix(static_cast<std::size_t>(n), TZyRealArray(static_cast<std::size_t>(lower + upper + 1), 0.0));
}

// Band storage of a dense matrix.
TZyRealMatrix ToBand(const TZyRealMatrix& dense, int lower, int upper) {
    const int n = static_cast<int>(dense.size());
    TZyRealMatrix band = ZeroBand(n, lower, upper);
    // Entry (i, j) lands in slot lower + j - i, so with lower = 1 the diagonal sits in slot 1, its
    // left neighbour in 0 and its right neighbour in 2. Because j is clamped to the matrix, slots
    // past its edges stay zero.
    for (int i = 0; i < n; ++i)
        for (int j = std::max(0, i - lower); j <= std::min(n - 1, i + upper); ++j) band[i][lower + j - i] = dense[i][j];
    return band;
}

TEST(SolveBandTest, RefusesBadDimensionsWithoutTouchingTheSystem) {
    struct Case {
        int n, lower, upper;
        std::string message;
    };
    const Case cases[] = {
        {3, 2, 2, "Not enough data!"},  // would fit, but Lower + Upper > N
        {2, 0, 0, "Not enough data!"},
        {2, -1, 1, "Not enough data!"},  // the count check comes first
        {-4, 1, 1, "Not enough data!"},
        {5, -1, 1, "Matrix: Diagonal-Dimensions must be positive!"},
        {5, 2, -1, "Matrix: Diagonal-Dimensions must be positive!"},
    };
    for (const auto& c : cases) {
        // Six rows of seven slots are enough for every case, so any error comes from the dimension
        // checks alone; the 7.0 marks a slot that would show a write.
        TZyRealMatrix a = ZeroBand(6, 3, 3);
        a[0][3] = 7.0;
        TZyRealArray b(6, 1.0);
        const TZyRealMatrix aBefore = a;
        const TZyRealArray bBefore = b;
        try {
            SolveBand(c.n, c.lower, c.upper, a, b);
            ADD_FAILURE() << "no error for N=" << c.n << " Lower=" << c.lower << " Upper=" << c.upper;
        } catch (const EMathError& e) {
            EXPECT_EQ(e.Message(), c.message) << "N=" << c.n;
        }
        // Unchanged a and b show that each refusal happens before any elimination step.
        EXPECT_EQ(a, aBefore);
        EXPECT_EQ(b, bBefore);
    }
}

TEST(SolveBandTest, RefusesStorageTooSmallForTheSystem) {
    // Each row has two slots, but Lower = Upper = 1 needs three.
    TZyRealMatrix shortRows = ZeroBand(5, 1, 0);  // rows one entry short for Lower = Upper = 1
    TZyRealArray b(5, 1.0);
    EXPECT_THROW(SolveBand(5, 1, 1, shortRows, b), ERangeError);
    TZyRealMatrix fewRows = ZeroBand(4, 1, 1);
    EXPECT_THROW(SolveBand(5, 1, 1, fewRows, b), ERangeError);
    TZyRealMatrix a = ZeroBand(5, 1, 1);
    TZyRealArray shortB(4, 1.0);
    EXPECT_THROW(SolveBand(5, 1, 1, a, shortB), ERangeError);
}

TEST(SolveBandTest, SmallestTridiagonalSystem) {
    // 2x + y = 3, x + 2y + z = 4, y + 2z = 3 has the solution (1, 1, 1).
    TZyRealMatrix a = ToBand({{2, 1, 0}, {1, 2, 1}, {0, 1, 2}}, 1, 1);
    TZyRealArray b = {3, 4, 3};
    SolveBand(3, 1, 1, a, b);
    EXPECT_DOUBLE_EQ(b[0], 1.0);
    EXPECT_DOUBLE_EQ(b[1], 1.0);
    EXPECT_DOUBLE_EQ(b[2], 1.0);
    // The multiplier is 1 / 2, and the diagonal of row 1 becomes 2 - 0.5 * 1.
    EXPECT_DOUBLE_EQ(a[1][0], 0.5);  // the multiplier replaces the eliminated entry
    EXPECT_DOUBLE_EQ(a[1][1], 1.5);
}

TEST(SolveBandTest, PentadiagonalPositiveDefiniteSystemHasTheKnownSolution) {
    // The shape the approximating spline solves: symmetric, diagonally dominant, five diagonals.
    const int n = 200;
    TZyRealMatrix a = ZeroBand(n, 2, 2);
    TZyRealArray solution(n), b(n, 0.0);
    for (int i = 0; i < n; ++i) solution[i] = (i % 7) - 3.0 + 0.25 * (i % 3);
    for (int i = 0; i < n; ++i) {
        const double row[5] = {1.0, -4.0, 10.0 + (i % 5), -4.0, 1.0};
        for (int d = 0; d < 5; ++d) {
            const int j = i + d - 2;
            if (j < 0 || j >= n) continue;
            a[i][d] = row[d];
            b[i] += row[d] * solution[j];  // small integers and quarters: exact
        }
    }
    SolveBand(n, 2, 2, a, b);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(b[i], solution[i], 1e-13) << i;
}

TEST(SolveBandTest, WithoutSubDiagonalsOnlyBackSubstitutes) {
    TZyRealMatrix a = ToBand({{2, 1, 0, 0}, {0, 4, 2, 0}, {0, 0, 1, 3}, {0, 0, 0, 8}}, 0, 1);
    const TZyRealMatrix before = a;
    TZyRealArray b = {4, 10, 7, 16};
    // Back substitution runs from the bottom. 8x = 16 gives 2, then x + 3*2 = 7 gives 1, then 4x +
    // 2 = 10 gives 2, and finally 2x + 2 = 4 gives 1.
    SolveBand(4, 0, 1, a, b);
    EXPECT_EQ(a, before);
    EXPECT_EQ(b, (TZyRealArray{1.0, 2.0, 1.0, 2.0}));
}

TEST(SolveBandTest, TinyPivotIsNotEliminatedButStillDividedBy) {
    // Row 0 has a pivot below 2^-52: column 0 is skipped, so the raw entry 2 under it acts as the
    // multiplier of the forward pass.
    const double p = 1e-17;
    TZyRealMatrix a = ToBand({{p, 1, 0}, {2, 3, 1}, {0, 1, 4}}, 1, 1);
    TZyRealArray b = {1, 2, 3};
    SolveBand(3, 1, 1, a, b);
    EXPECT_EQ(a[1][0], 2.0);
    EXPECT_DOUBLE_EQ(a[2][0], 1.0 / 3.0);
    // Traced: b[1] becomes 2 - 2 * 1 = 0. Column 1 uses pivot 3 with multiplier 1/3, so the last
    // pivot is 4 - 1/3 = 11/3 and b[2] = 3 / (11/3) = 9/11. On the way back, b[1] = (0 - 9/11) / 3
    // and b[0] = (1 + 3/11) / p.
    EXPECT_DOUBLE_EQ(b[2], 9.0 / 11.0);
    EXPECT_DOUBLE_EQ(b[1], -3.0 / 11.0);
    EXPECT_DOUBLE_EQ(b[0], 14.0 / 11.0 / p);
}

TEST(SolveBandTest, ZeroPivotFailsInTheBackPass) {
    TZyRealMatrix a = ToBand({{0, 1, 0}, {2, 3, 1}, {0, 1, 4}}, 1, 1);
    TZyRealArray b = {1, 2, 3};
    // The zero pivot of row 0 is skipped in the forward pass like the tiny one; the division by it
    // comes only when b[0] is solved.
    EXPECT_THROW(SolveBand(3, 1, 1, a, b), EZeroDivide);
    // 0/0 at the last step is an invalid operation.
    TZyRealMatrix singular = ToBand({{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 1, 1);
    TZyRealArray zeros = {0, 0, 0};
    EXPECT_THROW(SolveBand(3, 1, 1, singular, zeros), EInvalidOp);
}

}  // namespace

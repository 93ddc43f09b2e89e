/*
 * Tests the path helpers: cutting long polylines into chunks, finding the runs between gap points,
 * thinning a run to a few points per pixel column, and building that path from blocks through a
 * PathBuilder. PathAtOnce is the reference result that PathBuilder must reproduce for every block
 * size and gap marking. The drawing test strokes the plain and the thinned path into bitmaps and
 * compares the inked pixels from the platform pixel probe.
 */
#include "plot/SeriesPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <vector>

#include "../platform/pixelprobe.h"

namespace {

struct ChunkCase {
    int Count;
    std::vector<PointRun> Chunks;
};

// By these cases a chunk holds at most 2000 points, and each later chunk starts on the last point
// of the one before (1999, 3998), so the pieces join; fewer than 2 points give no chunk. For
// example, 2001 points give {0, 2000} and then {1999, 2}.
TEST(SeriesPath, PolylineChunksShareTheirJointPoint) {
    const std::vector<ChunkCase> cases = {
        {0, {}},
        {1, {}},
        {2, {{0, 2}}},
        {2000, {{0, 2000}}},
        {2001, {{0, 2000}, {1999, 2}}},
        {3999, {{0, 2000}, {1999, 2000}}},
        {4000, {{0, 2000}, {1999, 2000}, {3998, 2}}},
    };
    for (const ChunkCase& c : cases) EXPECT_EQ(PolylineChunks(c.Count), c.Chunks) << c.Count << " points";
}

TEST(SeriesPath, RunsLieBetweenGaps) {
    const TPoint p{1, 1};
    // Each run is a first index and a count: leading and repeated gaps yield no empty run, and the
    // last run stops at the array's end.
    const std::vector<TPoint> points = {GapPoint, p, p, GapPoint, GapPoint, p, GapPoint, p, p, p};
    EXPECT_EQ(FindPointRuns(points.data(), static_cast<int>(points.size())),
              (std::vector<PointRun>{{1, 2}, {5, 1}, {7, 3}}));
    const std::vector<TPoint> gaps(3, GapPoint);
    EXPECT_TRUE(FindPointRuns(gaps.data(), 3).empty());
}

TEST(SeriesPath, OneColumnCollapsesToFirstLowestHighestLast) {
    // Column 4 holds y 5, 9, 2, 7, 3 in this order: first 5, highest 9 (index 1), lowest 2
    // (index 2), last 3.
    const std::vector<TPoint> points = {{3, 0}, {4, 5}, {4, 9}, {4, 2}, {4, 7}, {4, 3}, {5, 1}};
    std::vector<TPoint> out;
    AppendColumnDecimated(points.data(), static_cast<int>(points.size()), out);
    // Column 4 drops y 7 because it is neither first, highest, lowest nor last; the one-point
    // columns 3 and 5 pass through unchanged.
    EXPECT_EQ(out, (std::vector<TPoint>{{3, 0}, {4, 5}, {4, 9}, {4, 2}, {4, 3}, {5, 1}}));
}

// A noisy signal with many points per pixel column, as a long measurement gives.
std::vector<TPoint> NoisyPath(int count, int width, int height) {
    // A fixed seed makes every run of the test see the same noise.
    std::mt19937 generator(7);
    std::normal_distribution<double> noise(0.0, height / 12.0);
    std::vector<TPoint> points;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / (count - 1);
        const double y = height / 2.0 + height / 4.0 * std::sin(6.0 * t) + noise(generator);
        // Clamping keeps y inside the bitmap's rows; x only reaches width - 1, so thousands of
        // points share each column.
        points.push_back({static_cast<int>(t * (width - 1)), static_cast<int>(std::clamp(y, 0.0, height - 1.0))});
    }
    return points;
}

void Stroke(TBitmap& bitmap, const std::vector<TPoint>& path, int penWidth) {
    TCanvas* c = bitmap.Canvas();
    c->Pen()->SetColor(clBlack);
    c->Pen()->SetWidth(penWidth);
    // Each chunk is stroked as its own polyline, and the shared joint point keeps the line
    // unbroken.
    for (const PointRun& chunk : PolylineChunks(static_cast<int>(path.size())))
        c->Polyline(path.data() + chunk.First, chunk.Count);
}

// Every pixel inked in one picture lies within Reach pixels of one inked in the other.
bool WithinReach(const PixelSet& a, const PixelSet& b, int reach) {
    // Each inked pixel is tested against a square of (2 * reach + 1)^2 neighbours in the other
    // set.
    for (auto [x, y] : a) {
        bool near = false;
        for (int dy = -reach; dy <= reach && !near; ++dy)
            for (int dx = -reach; dx <= reach && !near; ++dx) near = b.count({x + dx, y + dy}) > 0;
        if (!near) return false;
    }
    return true;
}

// The drawn path from all points at once: the runs between gaps, each thinned when it is long.
void PathAtOnce(const std::vector<TPoint>& points, int width, std::vector<TPoint>& path, std::vector<PointRun>& runs) {
    for (const PointRun& run : FindPointRuns(points.data(), static_cast<int>(points.size()))) {
        const int first = static_cast<int>(path.size());
        const TPoint* begin = points.data() + run.First;
        // With width 50, runs of more than 104 points are thinned (see below); shorter runs are
        // copied as they are.
        if (WorthDecimating(run.Count, width)) AppendColumnDecimated(begin, run.Count, path);
        else path.insert(path.end(), begin, begin + run.Count);
        // Run positions index the output path, not the input points.
        runs.push_back({first, static_cast<int>(path.size()) - first});
    }
}

// The same points handed to a PathBuilder in blocks of BlockSize.
void PathInBlocks(const std::vector<TPoint>& points, int width, int blockSize, bool markGaps, std::vector<TPoint>& path,
                  std::vector<PointRun>& runs) {
    PathBuilder builder(width, path, runs);
    for (std::size_t first = 0; first < points.size(); first += static_cast<std::size_t>(blockSize)) {
        const std::size_t n = std::min(points.size() - first, static_cast<std::size_t>(blockSize));
        std::vector<int> xs;
        std::vector<int> ys;
        bool gaps = false;
        for (std::size_t k = first; k < first + n; ++k) {
            xs.push_back(points[k].X);
            ys.push_back(points[k].Y);
            // IsGapPoint checks the whole point, so a point with only X equal to INT_MIN does not
            // mark the block.
            gaps |= IsGapPoint(points[k]);
        }
        // The fourth field is the block's index in the whole series. When markGaps is true, blocks
        // without gaps are flagged anyway, and the result must not change.
        builder.Add(PointBlock{xs.data(), ys.data(), static_cast<int>(n), static_cast<int>(first), gaps || markGaps});
    }
    builder.Finish();
}

TEST(SeriesPath, PathBuiltInBlocksIsThePathOfAllPointsAtOnce) {
    constexpr int width = 50;  // runs of more than 104 points are thinned
    std::vector<TPoint> noisy = NoisyPath(3000, width, 40);
    // Gaps at the ends and inside, leaving runs of 1, of exactly 104 and 105 points, and long
    // runs across blocks; a column point that is no gap although its X is the gap's.
    for (int i : {0, 1, 300, 302, 407, 408, 514, 2999}) noisy[static_cast<std::size_t>(i)] = GapPoint;
    // Only X equals the gap's coordinate, so this point stays inside its run.
    noisy[1500] = {INT_MIN, 3};
    std::vector<TPoint> zigzag;  // columns visited again and again
    // Stepping x by 7 modulo 13 brings each column back repeatedly, never on consecutive points.
    for (int i = 0; i < 400; ++i) zigzag.push_back({(i * 7) % 13, i % 5});
    const std::vector<std::vector<TPoint>> inputs = {noisy, zigzag, std::vector<TPoint>(5, GapPoint), {}};
    for (const std::vector<TPoint>& points : inputs) {
        std::vector<TPoint> expectedPath;
        std::vector<PointRun> expectedRuns;
        PathAtOnce(points, width, expectedPath, expectedRuns);
        // The block size 104 equals the thinning threshold for this width.
        for (const int blockSize : {1, 7, 104, 1024}) {
            for (const bool markGaps : {false, true}) {
                std::vector<TPoint> path;
                std::vector<PointRun> runs;
                PathInBlocks(points, width, blockSize, markGaps, path, runs);
                EXPECT_EQ(path, expectedPath) << points.size() << " points in blocks of " << blockSize;
                EXPECT_EQ(runs, expectedRuns) << points.size() << " points in blocks of " << blockSize;
            }
        }
    }
}

TEST(SeriesPath, DecimatedPathPaintsThePlainPathsPixels) {
    constexpr int width = 160;
    constexpr int height = 100;
    const std::vector<TPoint> plain = NoisyPath(20000, width, height);
    std::vector<TPoint> thinned;
    AppendColumnDecimated(plain.data(), static_cast<int>(plain.size()), thinned);
    // 20000 points over 160 columns must thin to at most four points per column.
    ASSERT_LE(thinned.size(), 4u * width);
    for (const int penWidth : {0, 1, 3}) {
        TBitmap a(width, height);
        TBitmap b(width, height);
        Stroke(a, plain, penWidth);
        Stroke(b, thinned, penWidth);
        const PixelSet inkA = InkedPixels(a);
        const PixelSet inkB = InkedPixels(b);
        // Pens of width 0 or 1 must ink exactly the same pixels. For wider pens the inked pixels
        // may differ, so each picture need only lie within penWidth of the other, checked in both
        // directions.
        if (penWidth <= 1) {
            EXPECT_EQ(inkA, inkB) << "pen width " << penWidth;
        } else {
            EXPECT_TRUE(WithinReach(inkA, inkB, penWidth)) << "pen width " << penWidth;
            EXPECT_TRUE(WithinReach(inkB, inkA, penWidth)) << "pen width " << penWidth;
        }
    }
}

}  // namespace

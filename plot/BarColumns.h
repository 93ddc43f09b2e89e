#pragma once
// Runs of pixels of one colour gathered per pixel column: what the bars narrower than a pixel leave
// of a bar series, each of them a run in one column (a row for horizontal bars). The runs of a
// column are kept as their union, so however many bars share a column it is drawn as a few runs,
// and the pixels are those of drawing every bar.

#include <vector>

class BarColumns {
public:
    // Starts gathering over the columns First .. First + Count - 1; runs in other columns are not
    // seen (they lie outside what is drawn).
    void Start(int First, int Count);
    // The pixels Low .. High (inclusive) of Column; nothing when Low > High.
    void Add(int Column, int Low, int High);
    // Whether something may have been gathered in the columns First .. Last since the last Flush.
    bool Touches(int First, int Last) const { return FMinTouched <= Last && First <= FMaxTouched; }
    // Calls DrawRun(Column, Low, High) for runs whose union is the gathered pixels, then forgets them.
    template <class Draw>
    void Flush(Draw&& DrawRun) {
        for (const Run& r : FClosed) DrawRun(r.Column, r.Low, r.High);
        for (const int c : FTouched) {
            const auto k = static_cast<std::size_t>(c - FFirst);
            DrawRun(c, FLow[k], FHigh[k]);
            FLow[k] = 1;
            FHigh[k] = 0;
        }
        Forget();
    }

private:
    struct Run {
        int Column, Low, High;
    };
    void Forget();

    int FFirst = 0;
    // The open run of each column; Low > High where there is none.
    std::vector<int> FLow;
    std::vector<int> FHigh;
    std::vector<int> FTouched;  // the columns with an open run
    std::vector<Run> FClosed;   // runs of a column that a later run of it did not meet
    int FMinTouched = 0;
    int FMaxTouched = -1;
};

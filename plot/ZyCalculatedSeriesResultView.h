#pragma once
// What a calculated series needs of a view of its results (a result label): the series tells its
// views after every calculation and when it goes, and knows nothing else of them.

class IZyResultView {
public:
    // Show the current value.
    virtual void SetResult() = 0;
    // The series goes or drops the view: stop reading it.
    virtual void LeaveSeries() = 0;

protected:
    IZyResultView() = default;
    ~IZyResultView() = default;
};

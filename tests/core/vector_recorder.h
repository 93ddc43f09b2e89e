#pragma once
// What the vector tests share: a listener that records every notice the way a series gets it,
// and the values of a vector as a plain array.

#include <functional>
#include <utility>
#include <vector>

#include "core/ZyVector.h"

struct Notice {
    int i;
    bool deleted;
    int count;  // the vector's Count during the call
    friend bool operator==(const Notice&, const Notice&) = default;
};

// A listener the way a series is one: records every call it gets, may act during it.
struct Recorder {
    const TZyCustomRealVector* vector = nullptr;
    std::vector<Notice> notices;
    std::function<void()> during;
    void Changed(int i, bool deleted) {
        notices.push_back({i, deleted, vector != nullptr ? vector->Count() : -1});
        if (during) during();
    }
    TZyValueIChangedEvent Handler() { return TZyValueIChangedEvent(this, &Recorder::Changed); }
    void Listen(TZyCustomRealVector* v) {
        vector = v;
        v->ChangedList()->Add(Handler());
    }
    std::vector<Notice> Take() { return std::exchange(notices, {}); }
};

inline std::vector<double> Values(const TZyCustomRealVector& v) {
    std::vector<double> out;
    for (int i = 0; i < v.Count(); ++i) out.push_back(v.GetValue(i));
    return out;
}

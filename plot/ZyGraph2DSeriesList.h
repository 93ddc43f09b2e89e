#pragma once
// A plain list of series references (not owned): a plot area's top-level series and every series'
// calculated children.

#include <vector>

#include "platform/classes/list.h"

class TZySeries;

class TZySeriesList : public TList {
public:
    TZySeries* Items(int Index) const { return static_cast<TZySeries*>(TList::Items(Index)); }
    TZySeries* operator[](int Index) const { return Items(Index); }
    // A copy to walk while the callee may change the list.
    std::vector<TZySeries*> Snapshot() const {
        std::vector<TZySeries*> items;
        items.reserve(static_cast<std::size_t>(Count()));
        for (int i = 0; i < Count(); ++i) items.push_back(Items(i));
        return items;
    }
};

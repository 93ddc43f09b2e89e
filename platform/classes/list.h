#pragma once
// TList: an ordered list of untyped pointers. Index errors raise EListError
// "List index out of bounds (%d)".

#include <vector>

#include "platform/rtl/object.h"

class TList : public TObject {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    void* Items(int Index) const;
    void* operator[](int Index) const { return Items(Index); }
    void SetItems(int Index, void* Item);

    // Appends Item and returns its index.
    int Add(void* Item);
    // Index may be Count (append).
    void Insert(int Index, void* Item);
    void Delete(int Index);
    // Deletes the first occurrence of Item; returns its former index, or -1.
    int Remove(void* Item);
    int IndexOf(const void* Item) const;
    void Clear() { FItems.clear(); }
    void Exchange(int Index1, int Index2);
    // Takes the item at CurIndex out and puts it back at NewIndex.
    void Move(int CurIndex, int NewIndex);
    void* First() const { return Items(0); }
    void* Last() const { return Items(Count() - 1); }

private:
    void CheckIndex(int Index, int Limit) const;

    std::vector<void*> FItems;
};

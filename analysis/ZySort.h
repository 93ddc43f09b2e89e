#pragma once
// Sorting parallel real arrays by their first array.

#include "core/ZyTypes.h"

// Sorts X[L..R] ascending (quicksort, Hoare partition around the middle value; not stable) and
// applies every exchange to Y as well, so each carried value stays with its key. Nothing happens
// when R <= L; ERangeError when L < 0 or R lies beyond an array. The stack stays O(log n) on any
// input.
void QuickSortYtoX(int L, int R, TZyRealArray& X, TZyRealArray& Y);
// The same with two carried arrays, Y and W.
void QuickSortYWtoX(int L, int R, TZyRealArray& X, TZyRealArray& Y, TZyRealArray& W);

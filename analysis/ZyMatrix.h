#pragma once
// Banded linear systems in row-wise band storage. TZyRealMatrix itself lives in core/ZyTypes.h.

#include "core/ZyTypes.h"

// Solves A·x = B in place for N unknowns, Lower sub-diagonals and Upper super-diagonals, by Gaussian
// elimination without row exchanges. Row i of the full matrix is A[i]; its column j is stored at
// A[i][Lower + j - i], so every row needs Lower + Upper + 1 entries; band positions outside the
// square matrix must be zero. On return A holds the elimination (the multipliers in place of the
// eliminated entries, the reduced upper band on and above the diagonal) and B the solution.
// A pivot smaller than CMaxAcurancy in magnitude is not eliminated below.
// Raises, before touching anything: EMathError "Not enough data!" when N < 3 or Lower + Upper > N,
// EMathError "Matrix: Diagonal-Dimensions must be positive!" for a negative width, ERangeError when
// A or B is too small for the system. A zero pivot in the back substitution raises EZeroDivide
// (EInvalidOp for 0/0), an overflowing solution EOverflow; A and B are then partly overwritten.
void SolveBand(int N, int Lower, int Upper, TZyRealMatrix& A, TZyRealArray& B);

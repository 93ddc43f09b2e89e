#pragma once
// Numeric helpers of the axis scaling: powers of ten that never raise, the decimal exponent and
// significant digits of a value, and rounding up or down to a multiple of a step given as a
// mantissa and a power of ten. The rounding works in decimal, through the 15-digit default text of
// the value, so axis ends and ticks come out as clean decimals (0.3, not 0.30000000000000004).

#include "core/ZyTypes.h"
#include "platform/rtl/geometry.h"

// Left/Right and Top/Bottom in order whatever the order of the corners.
TRect OrderedRect(int X1, int Y1, int X2, int Y2);
// Copies every element of Source into the first elements of Dest. Raises ERangeError when Dest
// is shorter than Source (nothing is copied then).
void AssignRealArrays(const TZyRealArray& Source, TZyRealArray& Dest);
void SwapReal(double& A, double& B);
void SwapInteger(int& A, int& B);

// 10^x; exactly 1 for x = 0; CZyUndefined (1.7E308) when the power overflows. NaN gives NaN.
double Exp10(double x);
// 10^n, the double nearest to it; CZyUndefined when it overflows, 0 when it underflows.
double IntExp10(int n);
// The exponent of the 15-digit decimal form of x: 0 for 0, 1 for 9.9999999999999995 (its
// rounded form is 1.00000000000000E+0001). Raises EInvalidOp for NaN and infinities.
int GetExponent(double x);
// x rounded to 15 significant digits and scaled by 10^-n in decimal, without the error of a
// multiplication: ExpMinus(0.3, -1) is exactly 3. Answers x itself when the result would
// overflow (and for NaN and infinities); 0 (never -0) when it underflows.
double ExpMinus(double x, int n);
// Value rounded up (down) to a multiple of Step * 10^N, Step > 0 being a mantissa such as 1, 2,
// 2.5 or 5. A value less than 0.001 * Step beyond a multiple, on the side away from the rounding,
// falls back to that multiple; so does one less than 1E-9 (in units of 10^N) on the other side.
double RoundUp(double Value, double Step, int N);
double RoundDown(double Value, double Step, int N);
// Value rounded on a logarithmic scale: the mantissa of Value / Reference is rounded to a multiple
// of Step, and a rounded mantissa below 1.1 gives the exact decade. Raises EInvalidOp when
// Value / Reference is not positive.
double RoundLogUp(double Value, double Reference, double Step);
double RoundLogDown(double Value, double Reference, double Step);
// The number of significant digits (1 to 15) of x in its 15-digit decimal form; 0 for 0. Raises
// EInvalidOp for NaN and infinities.
int LastSignificant(double x);
// A[0] + A[1]*x + ... + A[N]*x^N by Horner's scheme. Raises ERangeError unless 0 <= N < A.size().
double EvaluatePolynomial(const TZyRealArray& A, double x, int N);

#!/usr/bin/python3
"""Writes interp_reference.txt: reference curves for the Akima interpolation, the smoothing spline
and the moving average, computed with SciPy and NumPy (Debian's python3-scipy, python3-numpy).
Run from any folder with the Debian interpreter; the output lands beside this script.

Line kinds (blank-separated fields; numbers are shortest round-trip decimals):
  case akima NAME                      a data set for TZyAkima
  case spline NAME WEIGHTFACTOR        a data set for TZyApproxSpline
  case smooth NAME M                   a data set for SmoothVector
  point x y [w]                        data points in the order given to the routine
  eval x value slope                   the reference curve at x (inside the data and before it)
  end x value slope                    spline only: the reference at the last node
  minimum x y / maximum x y            Akima only: extrema of the cubic pieces between first and
                                       last node (a piece without a cubic term reports none)
  integral s value                     Akima only: integral of the curve from the first s to s
  root x value                         Akima only: a crossing of the curve between the integral
                                       samples, and the integral there (a turning point)
  smoothed y                           smooth only: the smoothed values in order
  done                                 closes the case

Akima: scipy.interpolate.Akima1DInterpolator on the sorted points. It uses the same end rule
(two extrapolated interval slopes continuing linearly) and the same fallback slope where both
Akima weights vanish; it treats a weight sum below 1e-9 of the largest as vanishing, which random
data never meets. Beyond the last node the two differ on purpose (the library draws its own piece
towards the first extrapolated node), so no reference is written there.

Smoothing spline: the natural cubic spline g minimising sum w (y - g)^2 + integral g''^2 with
w = WeightFactor * |W|, solved exactly in rational arithmetic from the doubles given (a dense
system in the node values and second derivatives) and rounded once. SciPy's
make_smoothing_spline(lam=1, w) minimises the same objective; it is compared with the exact
solution here and the agreement printed. Points of weight 0 are given to the library but not to
the reference: the library leaves them out. Beyond the last node the library continues along the
end slope, so no reference is written there; the test checks the continuation from the 'end' line.

Moving average: numpy.convolve of the values with scipy.signal.windows.triang(2k - 1) divided by
the same convolution of ones, on the abscissas 0, 1, 2, ... with M = k.
"""

import bisect
import os
from fractions import Fraction

import numpy as np
from scipy.interpolate import Akima1DInterpolator, make_smoothing_spline
from scipy.signal.windows import triang

rng = np.random.default_rng(20240611)
out = []


def num(v):
    return repr(float(v))


def line(*fields):
    out.append(" ".join(f if isinstance(f, str) else num(f) for f in fields))


def random_abscissas(n, low, high):
    while True:
        x = np.sort(rng.uniform(low, high, n))
        if np.min(np.diff(x)) > 1e-3 * (high - low) / n:
            return x


def eval_points(x, below):
    inside = np.concatenate([x, rng.uniform(x[0], x[-1], 3 * len(x))])
    return np.sort(np.concatenate([inside, x[0] - below * rng.uniform(0, 1, 3)]))


def akima_case(name, x, y):
    order = rng.permutation(len(x))  # the library gets them shuffled
    ak = Akima1DInterpolator(x, y)
    dak = ak.derivative()
    line("case", "akima", name)
    for i in order:
        line("point", x[i], y[i])
    for s in eval_points(x, x[1] - x[0]):
        line("eval", s, ak(s, extrapolate=True), dak(s, extrapolate=True))
    found = []
    for r in dak.roots(extrapolate=False):
        piece = min(np.searchsorted(x, r, side="right") - 1, len(x) - 2)
        # Critical points of cubic pieces only: a flat piece has no isolated root, and the library
        # reports none on a piece without a cubic term.
        if not x[0] <= r < x[-1] or ak.c[0, piece] == 0 or any(abs(r - f) < 1e-12 for f in found):
            continue
        found.append(r)
        kind = "minimum" if ak(r, nu=2) >= 0 else "maximum"
        line(kind, r, ak(r))
    anti = ak.antiderivative()
    samples = np.linspace(x[0] + 0.37 * (x[1] - x[0]), x[-1] - 0.21 * (x[-1] - x[-2]), 40)
    for s in samples:
        line("integral", s, anti(s) - anti(samples[0]))
    for r in ak.roots(extrapolate=False):
        # Crossings only, where the integral turns; a flat zero piece is no crossing.
        eps = 1e-9 * (x[-1] - x[0])
        if samples[0] < r < samples[-1] and ak(r - eps) * ak(r + eps) < 0:
            line("root", r, anti(r) - anti(samples[0]))
    line("done")


def exact_solve(M, b):
    """Gaussian elimination in rational arithmetic: the exact solution of M z = b."""
    n = len(b)
    rows = [list(M[i]) + [b[i]] for i in range(n)]
    for k in range(n):
        p = next(i for i in range(k, n) if rows[i][k] != 0)
        rows[k], rows[p] = rows[p], rows[k]
        pivot = rows[k]
        for i in range(k + 1, n):
            f = rows[i][k]
            if f == 0:
                continue
            f /= pivot[k]
            row = rows[i]
            for j in range(k, n + 1):
                if pivot[j] != 0:
                    row[j] -= f * pivot[j]
    z = [Fraction(0)] * n
    for k in reversed(range(n)):
        acc = rows[k][n] - sum(rows[k][j] * z[j] for j in range(k + 1, n) if rows[k][j] != 0)
        z[k] = acc / rows[k][k]
    return z


class ExactSmoothingSpline:
    """The minimiser of sum w (y - g)^2 + integral g''^2 over natural cubic splines, solved exactly
    for the given doubles: W g + Q gamma = W y and Q^T g - R gamma = 0 (gamma = g'' at the inner
    nodes), then evaluated piece by piece in rational arithmetic and rounded once."""

    def __init__(self, x, y, w):
        n = len(x)
        self.x = [Fraction(v) for v in x]
        X, Y, Wt = self.x, [Fraction(v) for v in y], [Fraction(v) for v in w]
        h = [X[i + 1] - X[i] for i in range(n - 1)]
        size = 2 * n - 2
        M = [[Fraction(0)] * size for _ in range(size)]
        b = [Fraction(0)] * size
        for i in range(n):
            M[i][i] = Wt[i]
            b[i] = Wt[i] * Y[i]
        for j in range(n - 2):
            q = {j: 1 / h[j], j + 1: -1 / h[j] - 1 / h[j + 1], j + 2: 1 / h[j + 1]}
            for i, v in q.items():
                M[i][n + j] = v
                M[n + j][i] = v
            M[n + j][n + j] = -(h[j] + h[j + 1]) / 3
            if j + 1 < n - 2:
                M[n + j][n + j + 1] = M[n + j + 1][n + j] = -h[j + 1] / 6
        z = exact_solve(M, b)
        self.g = z[:n]
        self.gamma = [Fraction(0)] + z[n:] + [Fraction(0)]

    def __call__(self, s, nu=0):
        S, X, g, c = Fraction(s), self.x, self.g, self.gamma
        i = max(0, min(len(X) - 2, bisect.bisect_right(X, S) - 1))
        h, t = X[i + 1] - X[i], S - X[i]
        b = (g[i + 1] - g[i]) / h - h * (2 * c[i] + c[i + 1]) / 6
        d = (c[i + 1] - c[i]) / (6 * h)
        if nu == 0:
            return float(g[i] + b * t + c[i] / 2 * t * t + d * t * t * t)
        return float(b + c[i] * t + 3 * d * t * t)


def spline_case(name, x, y, W, factor):
    kept = W != 0
    w = factor * np.abs(W[kept])
    exact = ExactSmoothingSpline(x[kept], y[kept], w)
    spl = make_smoothing_spline(x[kept], y[kept], w=w, lam=1.0)
    probe = eval_points(x[kept], x[1] - x[0])
    scale = np.max(np.abs(y))
    agreement = max(abs(spl(s) - exact(s)) for s in probe) / scale
    print(f"{name}: SciPy's make_smoothing_spline agrees with the exact solve to {agreement:.1e} of max |y|")
    assert agreement < 1e-7, name
    order = rng.permutation(len(x))
    line("case", "spline", name, factor)
    for i in order:
        line("point", x[i], y[i], W[i])
    for s in probe:
        line("eval", s, exact(s), exact(s, 1))
    last = x[kept][-1]
    line("end", last, exact(last), exact(last, 1))
    line("done")


def smooth_case(name, y, k):
    window = triang(2 * k - 1)
    expected = np.convolve(y, window, "same") / np.convolve(np.ones_like(y), window, "same")
    line("case", "smooth", name, k)
    for i, v in enumerate(y):
        line("point", i, v)
    for v in expected:
        line("smoothed", v)
    line("done")


x = random_abscissas(12, -3, 5)
akima_case("random12", x, rng.normal(0, 2, len(x)))
x = random_abscissas(30, 0, 100)
akima_case("uneven30", x, np.sin(x / 9) * 50 + rng.normal(0, 4, len(x)))
x = np.linspace(-1, 2, 9)
akima_case("steps9", x, np.array([0, 0, 1, 1, 1, 3, 2, 2, 5.5]))

for factor in (0.01, 1.0, 100.0):
    x = random_abscissas(20, 0, 10)
    W = rng.uniform(0.2, 3, len(x))
    W[3] = -W[3]  # the magnitude counts
    spline_case(f"random20_{factor:g}", x, np.cos(x) + rng.normal(0, 0.3, len(x)), W, factor)
x = random_abscissas(9, -2, 2)
W = rng.uniform(0.5, 2, len(x))
W[4] = 0.0  # left out by the library
spline_case("zeroweight9", x, x**3 + rng.normal(0, 0.5, len(x)), W, 1.0)
x = random_abscissas(40, 0, 1000)
spline_case("wide40", x, np.sqrt(x) * 10 + rng.normal(0, 5, len(x)), np.ones(len(x)), 0.001)

smooth_case("triangle3", rng.normal(0, 1, 15), 3)
smooth_case("triangle5", rng.normal(0, 1, 20), 5)

path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "interp_reference.txt")
with open(path, "w") as f:
    f.write("# Made by make_interp_reference.py; do not edit.\n")
    f.write("\n".join(out) + "\n")

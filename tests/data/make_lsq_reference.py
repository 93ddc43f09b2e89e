#!/usr/bin/python3
"""Writes lsq_reference.txt: reference results of the straight-line and polynomial least-squares
fits, computed by NumPy and SciPy (Debian's python3-numpy and python3-scipy; run with
/usr/bin/python3). Every value is also recomputed in exact rational arithmetic from the same doubles;
the script prints how far NumPy/SciPy are from it. Where the exact value and NumPy differ by more
than 1e-13 relative (the ill-conditioned cases), or where the exact value is 0, the exact value is
written and tagged "exact".

Format, one item a line, blank-separated:
  case NAME ROUTINE ORDER START STOP OFFSET
  x|y|w VALUES...
  expect FIELD VALUE SOURCE
  end
Values are written with repr(), which reads back as the same double.
"""

import os
import random
from decimal import Decimal, getcontext
from fractions import Fraction as F

import numpy as np
from scipy import stats

getcontext().prec = 50
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsq_reference.txt")


def fsqrt(q):
    return float(Decimal(q.numerator).sqrt() / Decimal(q.denominator).sqrt()) if q >= 0 else float("nan")


def to_float(q):
    return q if isinstance(q, float) else float(q)


def used(x, y, w, start, stop):
    pts = [(F(a), F(b), abs(F(c))) for a, b, c in zip(x, y, w) if start <= a <= stop]
    return pts


def exact_line(x, y, w, start, stop, offset=None):
    """The four straight-line fits in rational arithmetic (weights 1 when unweighted)."""
    p = used(x, y, w, start, stop)
    sw = sum(c for _, _, c in p)
    ax = sum(c * a for a, _, c in p) / sw
    ay = sum(c * b for _, b, c in p) / sw
    sxx = sum(c * (a - ax) ** 2 for a, _, c in p)
    syy = sum(c * (b - ay) ** 2 for _, b, c in p)
    r = {"AverageX": ax, "AverageY": ay, "VarianceX": sxx / (sw - 1), "VarianceY": syy / (sw - 1)}
    if offset is None:
        sxy = sum(c * (a - ax) * b for a, b, c in p)
        slope = sxy / sxx
        ofs = ay - slope * ax
        chi = sum(c * (b - a * slope - ofs) ** 2 for a, b, c in p)
        r.update(Slope=slope, Offset=ofs, ChiSquare=chi, R2=1 - chi / syy)
        r["R"] = float(Decimal(r["VarianceX"].numerator * r["VarianceY"].denominator).sqrt()
                       / Decimal(r["VarianceX"].denominator * r["VarianceY"].numerator).sqrt()) * float(slope)
        r["DeltaSlope"] = fsqrt(chi / ((sw - 2) * sxx))
        r["DeltaOffset"] = fsqrt((ax * ax / sxx + 1 / sw) * chi / (sw - 2))
    else:
        a0 = F(offset)
        sxx0 = sum(c * a * a for a, _, c in p)
        slope = sum(c * a * (b - a0) for a, b, c in p) / sxx0
        chi = sum(c * (b - a * slope - a0) ** 2 for a, b, c in p)
        r.update(Slope=slope, ChiSquare=chi, R2=1 - chi / syy, DeltaSlope=fsqrt(chi / ((sw - 1) * sxx0)))
    return r


def solve_exact(m, b):
    n = len(b)
    a = [row[:] + [b[i]] for i, row in enumerate(m)]
    for k in range(n):
        piv = next(i for i in range(k, n) if a[i][k] != 0)
        a[k], a[piv] = a[piv], a[k]
        for i in range(k + 1, n):
            f = a[i][k] / a[k][k]
            for j in range(k, n + 1):
                a[i][j] -= f * a[k][j]
    c = [F(0)] * n
    for i in reversed(range(n)):
        c[i] = (a[i][n] - sum(a[i][j] * c[j] for j in range(i + 1, n))) / a[i][i]
    return c


def exact_poly(x, y, w, start, stop, order):
    p = used(x, y, w, start, stop)
    sw = sum(c for _, _, c in p)
    m = [[sum(c * a ** (i + j) for a, _, c in p) for j in range(order + 1)] for i in range(order + 1)]
    rhs = [sum(c * b * a ** i for a, b, c in p) for i in range(order + 1)]
    coef = solve_exact(m, rhs)
    ax = sum(c * a for a, _, c in p) / sw
    ay = sum(c * b for _, b, c in p) / sw
    sxx = sum(c * (a - ax) ** 2 for a, _, c in p)
    syy = sum(c * (b - ay) ** 2 for _, b, c in p)
    chi = sum(c * (b - sum(k * a ** i for i, k in enumerate(coef))) ** 2 for a, b, c in p)
    r = {f"Coeff{i}": k for i, k in enumerate(coef)}
    r.update(AverageX=ax, AverageY=ay, VarianceX=sxx / (sw - 1), VarianceY=syy / (sw - 1),
             R2=1 - chi / syy, QRel=fsqrt(chi / (sw - order)), ChiSquare=chi)
    return r


def numpy_line(x, y, w, start, stop, offset, weighted):
    x, y, w = (np.array(v, dtype=float) for v in (x, y, w))
    k = (start <= x) & (x <= stop)
    x, y, w = x[k], y[k], np.abs(w[k])
    sw = w.sum()
    ax, ay = np.average(x, weights=w), np.average(y, weights=w)
    r = {"AverageX": ax, "AverageY": ay,
         "VarianceX": (w * (x - ax) ** 2).sum() / (sw - 1), "VarianceY": (w * (y - ay) ** 2).sum() / (sw - 1)}
    syy = (w * (y - ay) ** 2).sum()
    if offset is None:
        if weighted:
            (slope, ofs), cov = np.polyfit(x, y, 1, w=np.sqrt(w), cov="unscaled")
            chi = (w * (y - slope * x - ofs) ** 2).sum()
            r.update(DeltaSlope=np.sqrt(cov[0, 0] * chi / (sw - 2)), DeltaOffset=np.sqrt(cov[1, 1] * chi / (sw - 2)))
            r["R"] = np.sqrt(r["VarianceX"]) * slope / np.sqrt(r["VarianceY"])
        else:
            lr = stats.linregress(x, y)
            slope, ofs = lr.slope, lr.intercept
            chi = ((y - slope * x - ofs) ** 2).sum()
            r.update(R=lr.rvalue, DeltaSlope=lr.stderr, DeltaOffset=lr.intercept_stderr)
        r.update(Slope=slope, Offset=ofs, ChiSquare=chi, R2=1 - chi / syy)
    else:
        sq = np.sqrt(w)
        (slope,), _, _, _ = np.linalg.lstsq((sq * x)[:, None], sq * (y - offset), rcond=None)
        chi = (w * (y - slope * x - offset) ** 2).sum()
        r.update(Slope=slope, ChiSquare=chi, R2=1 - chi / syy,
                 DeltaSlope=np.sqrt(chi / ((sw - 1) * (w * x * x).sum())))
    return r


def numpy_poly(x, y, w, start, stop, order):
    x, y, w = (np.array(v, dtype=float) for v in (x, y, w))
    k = (start <= x) & (x <= stop)
    x, y, w = x[k], y[k], np.abs(w[k])
    sw = w.sum()
    coef, cov = np.polyfit(x, y, order, w=np.sqrt(w), cov="unscaled")
    coef = coef[::-1]
    chi = (w * (y - np.polynomial.polynomial.polyval(x, coef)) ** 2).sum()
    ax, ay = np.average(x, weights=w), np.average(y, weights=w)
    syy = (w * (y - ay) ** 2).sum()
    r = {f"Coeff{i}": c for i, c in enumerate(coef)}
    r.update(AverageX=ax, AverageY=ay, VarianceX=(w * (x - ax) ** 2).sum() / (sw - 1), VarianceY=syy / (sw - 1),
             R2=1 - chi / syy, QRel=np.sqrt(chi / (sw - order)), ChiSquare=chi)
    return r


def rel(a, b):
    a, b = float(a), float(b)
    return abs(a - b) / abs(b) if b != 0 else abs(a - b)


CASES = []


def add(name, routine, x, y, w=None, order=1, start=-1e300, stop=1e300, offset=None):
    CASES.append((name, routine, x, y, w, order, start, stop, offset))


def build_cases():
    rnd = random.Random(20240611)
    x = [rnd.uniform(0, 10) for _ in range(50)]
    y = [3 - 0.7 * a + rnd.gauss(0, 0.5) for a in x]
    add("line-random", "LinReg", x, y)
    add("line-random-window", "LinReg", x, y, start=2.0, stop=7.5)
    xb = [1e6 + 0.1 * i for i in range(60)]
    yb = [2 + 5e-3 * a + rnd.gauss(0, 1e-3) for a in xb]
    add("line-far-from-origin", "LinReg", xb, yb)
    w = [rnd.choice([-1, 1]) * rnd.uniform(0.1, 3) for _ in x]
    w[3] = 0.0
    add("line-weighted", "LinRegWithWeight", x, y, w)
    add("line-weighted-window", "LinRegWithWeight", x, y, w, start=1.0, stop=9.0)
    add("offset", "OfsReg", x, y, offset=2.5)
    add("offset-weighted", "OfsRegWithWeight", x, y, w, offset=-1.0)
    xp = [rnd.uniform(-2, 3) for _ in range(40)]
    yp = [1 - 2 * a + 0.5 * a ** 2 - 0.25 * a ** 3 + rnd.gauss(0, 0.1) for a in xp]
    add("poly3-random", "PolynomRegression", xp, yp, order=3)
    add("poly3-random-window", "PolynomRegression", xp, yp, order=3, start=-1.0, stop=2.5)
    wp = [rnd.choice([-1, 1]) * rnd.uniform(0.5, 2) for _ in xp]
    add("poly2-weighted", "PolynomRegressionWithWeight", xp, yp, wp, order=2)
    # Degree 5 on 0..20 with an exact quintic: the normal matrix holds sums of x^10.
    xw = [float(i) for i in range(21)]
    add("quintic-exact", "PolynomRegression", xw, [sum(a ** k for k in range(6)) for a in xw], order=5)
    add("quintic-small-coefficients", "PolynomRegression", xw,
        [sum(10.0 ** -k * a ** k for k in range(6)) for a in xw], order=5)
    yn = [sum(a ** k for k in range(6)) + rnd.choice([-1, 1]) * 1e4 * rnd.random() for a in xw]
    add("quintic-noisy", "PolynomRegression", xw, yn, order=5)
    # Degree 5 on x near 1000: nearly collinear powers, far beyond what normal equations can carry.
    xf = [1000.0 + 0.5 * i for i in range(41)]
    yf = [1 + 0.3 * (a - 1000) - 0.02 * (a - 1000) ** 2 + rnd.gauss(0, 0.01) for a in xf]
    add("quintic-near-1000", "PolynomRegression", xf, yf, order=5)
    add("quadratic-near-1000", "PolynomRegression", xf, yf, order=2)


def main():
    build_cases()
    lines = [f"# Written by {os.path.basename(__file__)}; do not edit."]
    for name, routine, x, y, w, order, start, stop, offset in CASES:
        weighted = w is not None
        ww = w if weighted else [1.0] * len(x)
        if routine.startswith("Polynom"):
            ref = numpy_poly(x, y, ww, start, stop, order)
            exact = exact_poly(x, y, ww, start, stop, order)
        else:
            ref = numpy_line(x, y, ww, start, stop, offset, weighted)
            exact = exact_line(x, y, ww, start, stop, offset)
        lines.append(f"case {name} {routine} {order} {start!r} {stop!r} {0.0 if offset is None else offset!r}")
        lines.append("x " + " ".join(repr(float(v)) for v in x))
        lines.append("y " + " ".join(repr(float(v)) for v in y))
        if weighted:
            lines.append("w " + " ".join(repr(float(v)) for v in w))
        worst = 0.0
        for field, value in ref.items():
            e = to_float(exact[field])
            d = rel(value, e)
            worst = max(worst, d)
            if d > 1e-13 or e == 0.0:
                lines.append(f"expect {field} {e!r} exact")
            else:
                lines.append(f"expect {field} {float(value)!r} numpy")
        lines.append("end")
        print(f"{name:28s} numpy/scipy vs exact: worst relative difference {worst:.1e}")
    with open(OUT, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()

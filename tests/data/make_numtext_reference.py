#!/usr/bin/env python3
"""Writes numtext_reference.txt: expected number texts of a few hundred doubles, computed with
Python's exact decimal arithmetic, as an independent check of the C++ number text.

Rounding rule checked: to P significant digits from the exact value of the double, exact halves
away from zero (decimal.ROUND_HALF_UP). Where the value is no exact half, the result must agree
with Python's own '%.*E' / '%.*g' formatting, which the script asserts.

One line per double, tab-separated:
  x (repr)  default text  GetExponent  LastSignificant
  general P=14 D=0  general P=8 D=4  P  D  general P,D  n  digits text n  fixed decimals  fixed P=15
  shift  ExpMinus(x, shift) (repr)
Run: python3 make_numtext_reference.py > numtext_reference.txt
"""
import decimal
import math
import random
import struct
import sys

decimal.getcontext().prec = 1200
decimal.getcontext().Emin = -9999
decimal.getcontext().Emax = 9999


def rounded(x, p):
    """(negative, digits without trailing zeros, exponent of the first digit) of x to p digits."""
    d = decimal.Decimal(x)
    if d == 0:
        return False, "", 0
    sign, _, _ = d.as_tuple()
    a = abs(d)
    e = a.adjusted()
    q = a.scaleb(-e).quantize(decimal.Decimal(1).scaleb(1 - p), rounding=decimal.ROUND_HALF_UP)
    if q >= 10:
        e += 1
        q = q / 10
    digits = "".join(map(str, q.as_tuple().digits)).rstrip("0")
    return bool(sign), digits, e


def is_tie(x, p):
    a = abs(decimal.Decimal(x))
    if a == 0:
        return False
    e = a.adjusted()
    scaled = a.scaleb(p - 1 - e)
    return scaled - int(scaled) == decimal.Decimal("0.5")


def default_text(x):
    neg, digits, e = rounded(x, 15)
    m = (digits or "0").ljust(15, "0")
    text = ("-" if neg and digits else " ") + m[0] + "." + m[1:] + "E" + ("-" if e < 0 else "+") + "%04d" % abs(e)
    if not is_tie(x, 15) and x != 0:
        ref = "%.14E" % x  # half-even, agrees away from ties
        mant, exp = ref.split("E")
        assert text.strip() == "%s%sE%s%04d" % ("-" if x < 0 else "", mant.lstrip("-"), exp[0], abs(int(exp))), (x, text, ref)
    return text


def general(x, p, d):
    p = min(max(p, 1), 17)
    neg, digits, e = rounded(x, p)
    if not digits:
        return "0"
    sign = "-" if neg else ""
    if -4 <= e < p:
        if e >= 0:
            whole = digits[: e + 1].ljust(e + 1, "0")
            frac = digits[e + 1 :]
        else:
            whole, frac = "0", "0" * (-e - 1) + digits
        text = sign + whole + ("." + frac if frac else "")
    else:
        mant = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
        text = sign + mant + "E" + ("-" if e < 0 else "") + str(abs(e)).zfill(min(max(d, 0), 4))
    if not is_tie(x, p):
        ref = "%.*g" % (p, x)
        assert float(ref) == float(text), (x, p, text, ref)
    return text


def digits_text(x, n):
    if n == 0:
        return general(x, 15, 0)
    p = n
    text = general(x, p, min(n, 4))
    while len(text) > n and p > 0:
        p -= 1
        text = general(x, p, 0)
    return text


def fixed(x, p, decimals):
    a = abs(decimal.Decimal(x))
    q = decimal.Decimal(0)
    if a != 0:
        keep = min(p, a.adjusted() + 1 + decimals)  # one rounding at the tighter limit
        if keep >= 0:
            q = a.quantize(decimal.Decimal(1).scaleb(a.adjusted() + 1 - keep), rounding=decimal.ROUND_HALF_UP)
    if q != 0 and q.adjusted() + 1 > p:
        return general(x, p, 0)
    return ("-" if x < 0 and q != 0 else "") + format(q, ".%df" % decimals)


def exp_minus(x, n):
    neg, digits, e = rounded(x, 15)
    if not digits:
        return 0.0
    value = decimal.Decimal(("-" if neg else "") + digits[0] + "." + digits[1:] + "E" + str(e - n))
    try:
        result = float(value)
    except OverflowError:
        return x
    if math.isinf(result):
        return x
    return result if result != 0 else 0.0


def random_double(rng):
    kind = rng.randrange(6)
    if kind == 0:  # any finite bit pattern
        while True:
            x = struct.unpack("<d", rng.getrandbits(64).to_bytes(8, "little"))[0]
            if math.isfinite(x):
                return x
    if kind == 1:  # a short decimal at any magnitude
        return float("%s%d.%dE%d" % (rng.choice("+-"), rng.randrange(10), rng.randrange(1000), rng.randrange(-30, 31)))
    if kind == 2:  # near a power of ten
        return math.nextafter(10.0 ** rng.randrange(-20, 21), rng.choice((0.0, math.inf)))
    if kind == 3:  # a 15-17 digit decimal: near the rounding point
        return float("%d.%sE%d" % (rng.randrange(1, 10), "".join(rng.choice("0123456789") for _ in range(rng.randrange(14, 17))), rng.randrange(-10, 11)))
    if kind == 4:  # ordinary plot values
        return rng.uniform(-1000, 1000)
    return rng.choice((1, -1)) * rng.random() * 10.0 ** rng.randrange(-6, 7)


TRICKY = [
    0.0, 1.0, -1.0, 125.0, 9.9999999999999995, 0.1, 0.2, 0.3, 0.1 + 0.2, 1e20, 1e-5, 1e-4, 0.00009999999,
    0.000099995, 0.000099999999999999, 99999.5, 999999.5, 12345678901234.5, 123456789012345.0, 1e14, 1e15,
    1e16, 1e17, 99999999999999.5, 999999999999999.4, 0.125, 2.5, 3.5, -2.5, 0.5, 1.5, 0.375, 0.0625,
    1234567890123445.0, 1234567890123455.0, -1234567890123445.0, 5e-324, 2.2250738585072014e-308,
    1.7976931348623157e308, 1.7e308, -1.7e308, 1e308, 1e-308, 3.14159, 2.718281828459045, 1 / 3, 2 / 3,
    100.0, 1000.0, 1e21, 1e22, 1e23, 123.4, 0.00123, -5.0, 1200.0, 1.25, 0.30001, 0.31, 350.0, 1050.0,
    4.35, 4.45, 0.045, 1.0000000000000002, 0.9999999999999999, 7.0e-10, 65536.0, 2.0 ** 60, 2.0 ** -30,
]


def main():
    rng = random.Random(20240611)
    values = TRICKY + [random_double(rng) for _ in range(260)]
    out = sys.stdout
    for x in values:
        p, d = rng.randrange(1, 18), rng.randrange(0, 5)
        n = rng.randrange(0, 13)
        decimals = rng.randrange(0, 7)
        fixed_text = fixed(x, 15, decimals) if abs(x) < 1e16 else "-"
        shift = rng.randrange(-20, 21)
        neg, digits, e = rounded(x, 15)
        fields = [repr(x), default_text(x), str(e), str(len(digits)), general(x, 14, 0), general(x, 8, 4),
                  str(p), str(d), general(x, p, d), str(n), digits_text(x, n), str(decimals), fixed_text,
                  str(shift), repr(exp_minus(x, shift))]
        out.write("\t".join(fields) + "\n")


if __name__ == "__main__":
    main()

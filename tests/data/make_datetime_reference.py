#!/usr/bin/env python3
"""Writes datetime_reference.txt: calendar facts computed by Python's datetime module, against which
the day-number routines are checked. Run from any folder; the output lands beside this script.

Day numbers count from 1899-12-30. Before that date the time of day is the magnitude of the
fraction (day -1 at 06:00 is -1.25), which Python does not model, so it is composed here by hand.

Line kinds (blank-separated fields):
  D value year month day day_of_week(1=Sunday) days_in_month leap(0/1)
  T value year month day hour minute second millisecond
  M value months result_value      (calendar month step, day clamped, time kept)
"""

import calendar
import datetime
import os
import random

EPOCH = datetime.date(1899, 12, 30)


def day_number(d):
    return (d - EPOCH).days


def compose(day, ms_of_day):
    time = ms_of_day / 86400000
    return day - time if day < 0 else day + time


def random_date(rng):
    return datetime.date.fromordinal(rng.randint(datetime.date(1, 1, 1).toordinal(), datetime.date(9999, 12, 31).toordinal()))


def date_lines(rng):
    fixed = [datetime.date(1, 1, 1), datetime.date(1, 12, 31), datetime.date(100, 2, 28), datetime.date(100, 3, 1),
             datetime.date(1582, 10, 15), datetime.date(1600, 2, 29), datetime.date(1899, 12, 29),
             datetime.date(1899, 12, 30), datetime.date(1899, 12, 31), datetime.date(1900, 2, 28),
             datetime.date(1900, 3, 1), datetime.date(1970, 1, 1), datetime.date(2000, 2, 29),
             datetime.date(2003, 1, 15), datetime.date(2100, 2, 28), datetime.date(9999, 12, 31)]
    dates = fixed + [random_date(rng) for _ in range(150)]
    for d in dates:
        dow = d.isoweekday() % 7 + 1  # Sunday = 1
        dim = calendar.monthrange(d.year, d.month)[1]
        yield f"D {day_number(d)} {d.year} {d.month} {d.day} {dow} {dim} {int(calendar.isleap(d.year))}"


def time_lines(rng):
    for _ in range(120):
        d = random_date(rng)
        ms = rng.randrange(86400000)
        if rng.random() < 0.2:
            ms = 86400000 - 1 - rng.randrange(3)  # the last milliseconds of a day
        t = datetime.datetime.combine(d, datetime.time()) + datetime.timedelta(milliseconds=ms)
        yield (f"T {compose(day_number(d), ms)!r} {t.year} {t.month} {t.day} {t.hour} {t.minute} {t.second} "
               f"{t.microsecond // 1000}")


def add_months(d, n):
    index = d.year * 12 + d.month - 1 + n
    year, month = divmod(index, 12)
    month += 1
    return datetime.date(year, month, min(d.day, calendar.monthrange(year, month)[1]))


def month_lines(rng):
    count = 0
    while count < 120:
        d = random_date(rng)
        if rng.random() < 0.6:  # favour month ends, where clamping happens
            d = d.replace(day=calendar.monthrange(d.year, d.month)[1] - rng.randrange(3))
        n = rng.randint(-40, 40)
        try:
            target = add_months(d, n)
        except ValueError:
            continue
        ms = rng.randrange(86400000)
        yield f"M {compose(day_number(d), ms)!r} {n} {compose(day_number(target), ms)!r}"
        count += 1


def main():
    rng = random.Random(20030115)
    lines = [*date_lines(rng), *time_lines(rng), *month_lines(rng)]
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "datetime_reference.txt")
    with open(path, "w") as out:
        out.write("# Written by make_datetime_reference.py; see there for the line kinds.\n")
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()

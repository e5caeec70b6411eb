#!/usr/bin/env python3
"""Computes the calendar orvel_cal must print for a given day, independently of
the program: the leap-year rule, the weekday formula and the layout of the
calendar script, written out here from their definitions.

usage: calendar_expected.py YEAR MONTH DAY [console|html]
Writes the expected bytes of the calendar part to standard output."""
import sys

NAMES = ["JANUARY", "FEBRUARY", "MARCH", "APR", "MAY", "JUN", "JULY", "AUGUST",
         "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"]
DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


def tdiv(a, b):
    """Division truncating towards zero, as the C program does."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def tmod(a, b):
    return a - b * tdiv(a, b)


def is_leap(y, cutover=1582):
    if y >= cutover:
        return (y % 4 == 0 and y % 100 != 0) or y % 400 == 0
    if y >= 8:
        return y % 4 == 0 and y % 100 != 0
    return y in (-45, -42, -39, -36, -33, -30, -27, -21, -18, -15, -12, -9)


def weekday(day, month, year):
    d0, m0 = day - 1, month - 1
    yy = tmod(year, 10) + tmod(tdiv(year, 10), 10) * 10
    year_term = tmod(yy + tdiv(yy, 4), 7)
    month_term = [0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5][m0] if 0 <= m0 < 12 else 0
    if year < 1000:
        century = 0
    elif year < 4000:
        century = 6 - 2 * tmod(tdiv(year, 100), 4)
    else:
        century = 6
    extra = 0 if (is_leap(year) and m0 < 2) else 1
    return tmod(century + month_term + year_term + d0 + extra, 7)


def calendar(year, month, today, html=False, colour=False):
    out = ""
    if year < 1752:
        out += "\r\n Gregorian Calendar for:"
    out += "\r\n %-21s  %4d \r\n" % (NAMES[month - 1], year)
    out += " Sun Mon Tue Wed Thu Fri Sat \r\n"
    slots = [0] * 7
    length = DAYS[month - 1] + (1 if month == 2 and is_leap(year) else 0)

    def row():
        text = ""
        for cell in slots:
            if cell == 0:
                text += "    "
            elif cell == today:
                if html:
                    text += '<font color="red">  %2d</font>' % cell
                else:
                    text += "  %2d" % cell
            else:
                text += "  %2d" % cell
        return text + " \r\n"

    for d in range(1, length + 1):
        w = weekday(d, month, year)
        slots[w % 7] = d
        if w >= 6:
            out += row()
            slots = [0] * 7
    out += row()
    return out


if __name__ == "__main__":
    y, m, d = (int(a) for a in sys.argv[1:4])
    mode = sys.argv[4] if len(sys.argv) > 4 else "console"
    sys.stdout.write(calendar(y, m, d, html=(mode == "html")))

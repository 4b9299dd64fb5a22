#!/usr/bin/env python3
"""Both exports read back through Python's csv module give the values of the
records: a data file of odd records (commas, quotes, line breaks, code page
437 letters, NUL padding, NaN, the largest amounts, texts that begin like a
formula) is written byte by byte, exported, parsed, and every cell compared
with the field it stands for.

Usage: export_roundtrip.py LODEX LODEXCOM"""

import csv
import datetime
import io
import math
import re
import struct
import subprocess
import sys
import tempfile
from decimal import Decimal
from pathlib import Path

PLAIN = re.compile(r"^-?\d+(\.\d+)?$")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def text_of(raw):
    # A control byte is a blank, as the printer gets it; a text a spreadsheet
    # would run as a formula starts with an apostrophe.
    printable = bytes(0x20 if b < 32 or b == 127 else b for b in raw)
    text = printable.strip(b" ").decode("cp437")
    return "'" + text if text[:1] in ("=", "+", "-", "@") else text


def date_of(raw):
    t = raw.strip(b" \0")
    if t.strip(b"0") == b"":
        return ""
    try:
        d = datetime.date(int(t[4:8]), int(t[0:2]), int(t[2:4]))
        if len(t) == 8 and t.isdigit():
            return d.isoformat()
    except ValueError:
        pass
    return text_of(raw)


def check_double(cell, value, what):
    if math.isnan(value):
        check(cell.lower() == "nan", f"{what}: {cell!r} for NaN")
        return
    check(PLAIN.match(cell) is not None, f"{what}: {cell!r} is not a plain decimal")
    check(float(cell) == value and math.copysign(1, float(cell)) == math.copysign(1, value),
          f"{what}: {cell!r} reads back as {float(cell)!r}, not {value!r}")
    check(Decimal(cell) == Decimal(repr(value)), f"{what}: {cell!r} is not the shortest, {value!r}")


def single(x):
    try:
        return struct.unpack("<f", struct.pack("<f", x))[0]
    except OverflowError:  # beyond the largest single
        return math.inf


def check_single(cell, raw, what):
    value = struct.unpack("<f", raw)[0]
    if math.isnan(value):
        check(cell.lower() == "nan", f"{what}: {cell!r} for NaN")
        return
    check(PLAIN.match(cell) is not None, f"{what}: {cell!r} is not a plain decimal")
    check(struct.pack("<f", single(float(cell))) == raw, f"{what}: {cell!r} does not read back as the single")
    digits = len(cell.lstrip("-").replace(".", "").strip("0")) or 1
    shorter = [k for k in range(1, digits) if single(float(f"{value:.{k}g}")) == value]
    check(not shorter, f"{what}: {cell!r} is longer than {value:.{shorter[0] if shorter else 1}g}")


def check_cents(cell, cents, what):
    check(PLAIN.match(cell) is not None and Decimal(cell) * 100 == cents and re.search(r"\.\d\d$", cell),
          f"{what}: {cell!r} for {cents} cents")


def check_cell(kind, raw, cell, what):
    if kind == "text":
        check(cell == text_of(raw), f"{what}: {cell!r} != {text_of(raw)!r}")
    elif kind == "date":
        check(cell == date_of(raw), f"{what}: {cell!r} != {date_of(raw)!r}")
    elif kind == "double":
        check_double(cell, struct.unpack("<d", raw)[0], what)
    elif kind == "single":
        check_single(cell, raw, what)
    else:
        check_cents(cell, struct.unpack("<i", raw)[0], what)


def export(binary, data_dir):
    run = subprocess.run([binary, "export", "--data", str(data_dir)], capture_output=True, env={"LANG": "C"})
    check(run.returncode == 0, f"{binary} export: status {run.returncode}, {run.stderr!r}")
    text = run.stdout.decode("utf-8")
    check("\r\n" in text, "rows end in CR LF")
    return list(csv.reader(io.StringIO(text, newline="")))


def pad(b, width, fill=b" "):
    return b[:width].ljust(width, fill)


# -- clients: (kind, offset, width) in record order ---------------------------
CLIENT_FIELDS = [("text", 0, 20), ("text", 20, 20), ("date", 40, 8)] + \
    [("double", o, 8) for o in range(48, 224, 8)] + [("date", 224, 8)] + \
    [("double", o, 8) for o in (232, 240, 248)] + [("single", 256, 4), ("single", 260, 4)] + \
    [("double", 264, 8), ("double", 272, 8)]

ODD_DOUBLES = [float("nan"), 1.7976931348623157e308, -1.7976931348623157e308, 5e-324, -0.0, 0.1,
               587.01, 99999999.0, 1 / 3, 123456789.125, 1e22, -2.5e-7]
ODD_SINGLES = [3.4028234663852886e38, single(0.1), float("nan"), single(7.125), -1.401298464324817e-45, 0.0]


def client_record(i, name, prop, date, first):
    rec = bytearray(280)
    rec[0:20] = name
    rec[20:40] = prop
    rec[40:48] = date
    rec[224:232] = first
    doubles = [o for kind, o, _ in CLIENT_FIELDS if kind == "double"]
    for k, o in enumerate(doubles):
        rec[o:o + 8] = struct.pack("<d", ODD_DOUBLES[(k + i) % len(ODD_DOUBLES)])
    rec[256:260] = struct.pack("<f", ODD_SINGLES[i % len(ODD_SINGLES)])
    rec[260:264] = struct.pack("<f", ODD_SINGLES[(i + 3) % len(ODD_SINGLES)])
    return bytes(rec)


def clients():
    return [
        client_record(0, pad(b'Smith, "Jr"', 20), pad(b"12 Elm\r\nSt", 20), b"07041993", b"08011993"),
        client_record(1, pad(b"M\x81ller \x84\x94\xe1", 20, b"\0"), pad(b"  \x9c5 \xff Caf\x82", 20),
                      b"\0" * 8, b"00000000"),
        client_record(2, b"\0" * 20, pad(b"a\nb,c\"", 20), b"13451993", b"0229199x"),
        client_record(3, b"x" * 20, b"\0Lead\0NUL\0" + b"\0" * 10, b"02292000", b"        "),
        client_record(4, pad(b"=1+1", 20), pad(b" \t-2", 20), b"@SUM(A1)", b"+1      "),
        bytes(280),
    ]


def check_clients(lodex, tmp):
    records = clients()
    (tmp / "LODEX.DTA").write_bytes(b"".join(records))
    rows = export(lodex, tmp)
    check(len(rows) == len(records) + 1, f"clients: {len(rows)} rows")
    check(len(rows[0]) == len(CLIENT_FIELDS) + 1 and rows[0][0] == "record", f"clients header {rows[0]}")
    for n, (rec, row) in enumerate(zip(records, rows[1:]), 1):
        check(row[0] == str(n), f"client {n}: record {row[0]}")
        for (kind, o, w), cell, col in zip(CLIENT_FIELDS, row[1:], rows[0][1:]):
            check_cell(kind, rec[o:o + w], cell, f"client {n} {col}")


# -- sales ---------------------------------------------------------------------
SALE_FIELDS = [("date", 0, 8), ("text", 8, 20), ("text", 28, 20), ("text", 48, 20), ("text", 68, 20),
               ("date", 88, 8), ("cents", 96, 4), ("double", 100, 8), ("cents", 108, 4), ("double", 112, 8),
               ("cents", 120, 4), ("cents", 124, 4), ("cents", 128, 4), ("cents", 132, 4), ("cents", 136, 4),
               ("double", 140, 8), ("cents", 148, 4), ("cents", 152, 4), ("cents", 156, 4), ("cents", 160, 4),
               ("text", 164, 1), ("double", 165, 8), ("cents", 173, 4), ("cents", 177, 4), ("cents", 181, 4),
               ("cents", 185, 4), ("cents", 189, 4), ("cents", 193, 4), ("cents", 197, 4), ("text", 201, 33),
               ("text", 234, 33)]
ODD_CENTS = [2147483647, -2147483648, 0, 5, -12345, 100, 99999999]


def sale_record(i, texts, flag):
    rec = bytearray(267)
    text_fields = [(o, w) for kind, o, w in SALE_FIELDS if kind in ("text", "date") and w != 1]
    for (o, w), t in zip(text_fields, texts):
        rec[o:o + w] = pad(t, w, b"\0")
    rec[164:165] = flag
    k = 0
    for kind, o, w in SALE_FIELDS:
        if kind == "cents":
            rec[o:o + 4] = struct.pack("<i", ODD_CENTS[(k + i) % len(ODD_CENTS)])
        elif kind == "double":
            rec[o:o + 8] = struct.pack("<d", ODD_DOUBLES[(k + i) % len(ODD_DOUBLES)])
        k += 1
    return bytes(rec)


def sales():
    return [
        sale_record(0, [b"07041993", b"John \"Big\" Doe", b"1, Main", b"Apt\r\n2", b"\x8e\x99\x9a", b"12311999",
                        b"note, with \"quotes\"", b"line\nbreak"], b"L"),
        sale_record(1, [b"\0" * 8, b"  Ann Lee  ", b"", b"", b"", b"99999999", b"\xb0\xdb\xfe", b""], b"\0"),
        sale_record(2, [b"02301993", b"", b"x" * 20, b"", b"", b"", b"y" * 33, b"z" * 33], b"S"),
    ]


def check_sales(lodexcom, tmp):
    records = sales()
    (tmp / "LODEX.CMM").write_bytes(b"".join(records))
    rows = export(lodexcom, tmp)
    check(len(rows) == len(records) + 1, f"sales: {len(rows)} rows")
    check(len(rows[0]) == len(SALE_FIELDS) + 1, f"sales header {rows[0]}")
    for n, (rec, row) in enumerate(zip(records, rows[1:]), 1):
        for (kind, o, w), cell, col in zip(SALE_FIELDS, row[1:], rows[0][1:]):
            check_cell(kind, rec[o:o + w], cell, f"sale {n} {col}")


def main():
    lodex, lodexcom = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as d:
        tmp = Path(d)
        check_clients(lodex, tmp)
        check_sales(lodexcom, tmp)
        before = {p.name: p.read_bytes() for p in tmp.iterdir()}
        export(lodex, tmp)
        export(lodexcom, tmp)
        after = {p.name: p.read_bytes() for p in tmp.iterdir()}
        check(before == after, "an export changed or created a file in the data folder")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

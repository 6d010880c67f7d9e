#!/usr/bin/env python3
"""Converts the small project in tests/report/project with kestrel and checks
kestrel-report.html as a porter would use it: read by an HTML parser, its
counts against the markers the units hold, each marker's lines against the
unit and the VB module, and the page shown by a real browser (headless
Chromium), whose screenshot must show the summary.

    check_report.py KESTREL SOURCE_ROOT WORK_DIR

Exits 77 (skipped) for the browser part alone when no Chromium is installed;
everything else has run and passed by then.
"""
import html.parser
import os
import re
import shutil
import struct
import subprocess
import sys
import zlib

kestrel, root, work = (os.path.abspath(a) for a in sys.argv[1:4])
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


class Page(html.parser.HTMLParser):
    """The report's tables by id, rows of cell texts; the details' tables by
    the unit named in their summary."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tables = {}
        self.details = {}
        self.row = None
        self.cell = None
        self.table = None
        self.summary = None
        self.in_summary = False
        self.unit = None
        self.open = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag not in ("meta", "br", "img", "link", "hr"):  # void elements close themselves
            self.open.append(tag)
        if tag == "table":
            self.table = []
            if attrs.get("id"):
                self.tables[attrs["id"]] = self.table
            elif self.unit is not None:
                self.details[self.unit] = self.table
        elif tag == "tr":
            self.row = []
        elif tag in ("td", "th"):
            self.cell = ""
        elif tag == "summary":
            self.in_summary = True
            self.summary = ""

    def handle_endtag(self, tag):
        # Every element the report opens it closes, in order.
        check(self.open and self.open[-1] == tag, "unbalanced </%s>" % tag)
        if self.open:
            self.open.pop()
        if tag in ("td", "th") and self.row is not None:
            self.row.append(self.cell.strip())
            self.cell = None
        elif tag == "tr" and self.table is not None:
            self.table.append(self.row)
            self.row = None
        elif tag == "table":
            self.table = None
        elif tag == "summary":
            self.in_summary = False
            self.unit = self.summary.split(" ")[0]
        elif tag == "details":
            self.unit = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data
        if self.in_summary:
            self.summary += data


# The markers as the list that declares them writes them.
with open(os.path.join(root, "codegen", "vbMarkers.def")) as f:
    MARKERS = re.findall(r'^VB_MARKER\(\w+, "([^"]+)"', f.read(), re.M)
check(len(MARKERS) > 10, "no markers read from codegen/vbMarkers.def")


def count_markers(text):
    """The markers a unit shows, as a porter searches for them ("//.Print"
    stands for "//Picture1.Print")."""
    n = sum(text.count(k) for k in MARKERS if k != "//.Print")
    return n + len(re.findall(r"//\w+\.Print", text))


# The VB words each marker stands for, which its VB line must hold.
VB_WORDS = {"//ON ERROR": "On Error", "//RESUME": "Resume", "//GOSUB": "GoSub",
            "//RETURN": "Return", "//FOREACH": "For Each", "//.Print": ".Print"}

shutil.rmtree(work, ignore_errors=True)
shutil.copytree(os.path.join(root, "tests", "report", "project"), work)
run = subprocess.run([kestrel, "Shop.vbp"], cwd=work, capture_output=True)
console = run.stdout.decode("latin-1").splitlines()
report = os.path.join(work, "kestrel-report.html")
check(os.path.exists(report), "no kestrel-report.html beside Shop.vbp")
with open(report, "rb") as f:
    raw = f.read()
check(b"\r\n" in raw and b"\n" not in raw.replace(b"\r\n", b""), "lines must end with CR LF")
page = Page()
page.feed(raw.decode("utf-8"))
page.close()
check(not page.open, "elements left open: %s" % page.open)

summary = {row[0]: row[1] for row in page.tables.get("summary-table", []) if len(row) == 2}
units = {}
for row in page.tables.get("units-table", [])[1:]:
    units[row[0]] = int(row[2])

pas = [n for n in os.listdir(work) if n.endswith(".pas") and n != "VBRuntime.pas"]
written = {n: open(os.path.join(work, n), "rb").read().decode("latin-1") for n in pas}
converted = [n for n in written if written[n]]
total = 0
for name in converted:
    n = count_markers(written[name])
    total += n
    check(units.get(name) == n, "%s: the report counts %s markers, the unit holds %d"
          % (name, units.get(name), n))
check(summary.get("Markers left") == str(total), "summary markers %s, units hold %d"
      % (summary.get("Markers left"), total))
check(summary.get("Modules converted") == str(len(converted)), "converted: %s"
      % summary.get("Modules converted"))
check(summary.get("Modules refused") == "1", "refused: %s" % summary.get("Modules refused"))
check(summary.get("Forms and user controls (.dfm) written") == "1", "forms: %s"
      % summary.get("Forms and user controls (.dfm) written"))
vb_lines = sum(open(os.path.join(work, n), "rb").read().count(b"\n")
               for n in ("Main.frm", "Tools.bas", "Basket.cls", "Broken.bas"))
check(summary.get("VB lines") == str(vb_lines), "VB lines %s, the modules have %d"
      % (summary.get("VB lines"), vb_lines))
check(console and console[-1] == "%d markers left for the porter; the report is "
      "kestrel-report.html" % total, "console's last line: %r" % (console[-1:],))

# Each marker's lines: the unit's holds the marker, the module's the VB.
sources = {"Tools.pas": "Tools.bas", "Basket.pas": "Basket.cls", "Main.pas": "Main.frm"}
for unit, rows in page.details.items():
    lines = written[unit].split("\r\n")
    vb = open(os.path.join(work, sources[unit]), "rb").read().decode("latin-1").split("\r\n")
    for marker, vb_line, unit_line in rows[1:]:
        text = lines[int(unit_line) - 1]
        shown = marker if marker != "//.Print" else ".Print"
        check(shown in text, "%s line %s holds no %s: %r" % (unit, unit_line, marker, text))
        if marker in VB_WORDS:
            check(VB_WORDS[marker] in vb[int(vb_line) - 1], "%s line %s is no %s: %r"
                  % (sources[unit], vb_line, marker, vb[int(vb_line) - 1]))
    check(len(rows) - 1 == units.get(unit), "%s: %d rows for %s markers"
          % (unit, len(rows) - 1, units.get(unit)))
check("Main.pas" in page.details, "no details for the form")
check("lvItems (MSChart20Lib.MSChart)" in raw.decode("utf-8"),
      "the form's placeholder component is not listed")
refusals = page.tables.get("refusals-table", [])
check(len(refusals) == 2 and refusals[1][0].endswith("Broken.bas")
      and "expression expected" in refusals[1][1], "refusals: %r" % refusals)

if failures:
    print("\n".join(failures))
    sys.exit(1)

# The page as a browser shows it.
browser = shutil.which("chromium") or shutil.which("chromium-browser")
if browser is None:
    print("SKIPPED: no Chromium on this machine (apt-get install chromium) to open the report")
    sys.exit(77)
shot = os.path.join(work, "report.png")
subprocess.run([browser, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                "--window-size=1000,700", "--screenshot=" + shot, "file://" + report],
               capture_output=True, timeout=120)
if not os.path.exists(shot):
    print("Chromium wrote no screenshot")
    sys.exit(1)


def png_rows(path):
    """The rows of an 8-bit RGB or RGBA PNG, unfiltered."""
    data = open(path, "rb").read()
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
            channels = {2: 3, 6: 4}.get(color, 0)
            if depth != 8 or not channels:
                return width, height, []
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, rows, prev, stride = zlib.decompress(idat), [], bytearray(width * channels), width * channels
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b, c = prev[x], prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, rows


width, height, rows = png_rows(shot)
check(width == 1000 and height == 700, "screenshot is %dx%d" % (width, height))
# The summary is at the top: its text makes dark pixels in the upper third.
dark = sum(1 for line in rows[:height // 3] for i in range(0, len(line), 3 if len(line) == width * 3 else 4)
           if line[i] < 100 and line[i + 1] < 100 and line[i + 2] < 100)
check(dark > 500, "the screenshot's upper third shows no text (%d dark pixels)" % dark)
if failures:
    print("\n".join(failures))
    sys.exit(1)
print("report checked: %d markers in %d units, summary shown by %s" % (total, len(converted),
                                                                      os.path.basename(browser)))

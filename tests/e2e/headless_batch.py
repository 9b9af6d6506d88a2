"""Batch runs without a display: quenva5 -gis FILE -hide in a temporary
folder, its exit status and the result file it leaves there."""
import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

program, sample = sys.argv[1], sys.argv[2]
env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def run(folder, *args):
    return subprocess.run([program, *args], cwd=folder, env=env, capture_output=True, text=True, timeout=120)


with tempfile.TemporaryDirectory() as folder:
    result = os.path.join(folder, "FsResult.xml")

    r = run(folder, "-gis", sample, "-hide")
    check(r.returncode == 0, f"sample: exit {r.returncode}, stderr {r.stderr!r}")
    root = ET.parse(result).getroot()
    check(root.tag == "VIVIVIVODORERIDORIVUZ", f"root {root.tag}")
    check([c.tag for c in root] == ["HEAD", "RESULT"], f"root children {[c.tag for c in root]}")
    check([c.tag for c in root.find("HEAD")] == ["SITE_NAME", "LINE_NAME", "NOTE", "DATE"], "HEAD order")
    check(root.findtext("HEAD/DATE") == datetime.date.today().strftime("%Y/%m/%d"), "DATE is not today")
    check(root.findtext("HEAD/SITE_NAME") == "見本現場　県道切土斜面", "SITE_NAME")
    fs = root.findtext("RESULT/SAFETY_FACTOR")
    check(re.fullmatch(r"\d+\.\d{3}", fs or "") is not None, f"SAFETY_FACTOR {fs!r}")
    with open(os.path.join(folder, "fs.txt"), "w") as f:
        f.write(fs or "")

    open(os.path.join(folder, "broken.xml"), "w").write("<CommonTerrainData version=\"1\">\n<Site")
    r = run(folder, "-gis", "broken.xml", "-hide")
    check(r.returncode == 2, f"unreadable: exit {r.returncode}")
    check("broken.xml:2:" in r.stderr, f"unreadable: stderr {r.stderr!r}")
    check(ET.parse(result).getroot().findtext("RESULT/SAFETY_FACTOR") == "Error", "unreadable: not Error")

    os.remove(result)
    os.mkdir(result)
    r = run(folder, "-gis", sample, "-hide")
    check(r.returncode == 4, f"folder in the way: exit {r.returncode}")
    check("FsResult.xml" in r.stderr, f"folder in the way: stderr {r.stderr!r}")
    check(not [n for n in os.listdir(folder) if n.endswith(".tmp")], "a temporary file stayed behind")
    shutil.rmtree(result)

    r = run(folder, "-gis", "-hide")
    check(r.returncode == 64, f"no file: exit {r.returncode}")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)

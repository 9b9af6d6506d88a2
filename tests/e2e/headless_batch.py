"""Batch runs without a display: quenva5 -gis FILE -hide in a temporary
folder, its exit status and the result file it leaves there."""
import datetime
import os
import re
import resource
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


def run(folder, *args, timeout=120):
    return subprocess.run([program, *args], cwd=folder, env=env, capture_output=True, text=True, timeout=timeout)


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
    check("“broken.xml” の 2 行目" in r.stderr, f"unreadable: stderr {r.stderr!r}")
    check(ET.parse(result).getroot().findtext("RESULT/SAFETY_FACTOR") == "Error", "unreadable: not Error")

    os.remove(result)
    os.mkdir(result)
    r = run(folder, "-gis", sample, "-hide")
    check(r.returncode == 4, f"folder in the way: exit {r.returncode}")
    check("FsResult.xml" in r.stderr, f"folder in the way: stderr {r.stderr!r}")
    check(not [n for n in os.listdir(folder) if n.endswith(".tmp")], "a temporary file stayed behind")
    shutil.rmtree(result)

    # A file-size limit below the result's size: the write fails and is
    # reported (the signal the limit raises does not end the program in the
    # middle of it) and no temporary file stays.
    r = subprocess.run([program, "-gis", sample, "-hide"], cwd=folder, env=env, capture_output=True, text=True,
                       timeout=120, preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (64, 64)))
    check(r.returncode == 4, f"file-size limit: exit {r.returncode}, stderr {r.stderr!r}")
    check("FsResult.xml" in r.stderr and "大きすぎます" in r.stderr, f"file-size limit: stderr {r.stderr!r}")
    check(not os.path.exists(result), "file-size limit: a result file was left")
    check(not [n for n in os.listdir(folder) if n.endswith(".tmp")], "file-size limit: a temporary file stayed")

    # Paths that name no readable terrain file: refused at once with their
    # name (a FIFO without a writer or /dev/zero must not stall the run).
    fifo = os.path.join(folder, "fifo.xml")
    os.mkfifo(fifo)
    os.mkdir(os.path.join(folder, "folder.xml"))
    with open(os.path.join(folder, "large.xml"), "wb") as f:
        f.truncate((256 << 20) + 1)  # sparse, just over the cap
    unreadable = os.path.join(folder, "locked.xml")
    shutil.copy(sample, unreadable)
    os.chmod(unreadable, 0)
    if os.geteuid() == 0:
        unreadable = "/proc/self/mem"  # root reads any mode; this read fails
    for path, says in [(fifo, "通常のファイルではありません"), ("/dev/zero", "通常のファイルではありません"),
                       (os.path.join(folder, "folder.xml"), "フォルダーです"), (unreadable, "読み込めません"),
                       (os.path.join(folder, "missing.xml"), "見つかりません"),
                       (os.path.join(folder, "large.xml"), "大きすぎます")]:
        try:
            r = run(folder, "-gis", path, "-hide", timeout=30)
        except subprocess.TimeoutExpired:
            check(False, f"{path}: the run hung")
            continue
        check(r.returncode == 2, f"{path}: exit {r.returncode}")
        check(f"“{path}”" in r.stderr and says in r.stderr, f"{path}: stderr {r.stderr!r}")

    # A file without a slip surface is named as such, not as a case.
    noslip = os.path.join(folder, "noslip.xml")
    with open(noslip, "w", encoding="utf-8") as f:
        f.write('<CommonTerrainData version="1"><Site/><Area left="0" right="1" bottom="0" top="1"/>'
                '<Grid values="0 1 1 0"/><Vertices/><Features/></CommonTerrainData>')
    r = run(folder, "-gis", "noslip.xml", "-hide")
    check(r.returncode == 3, f"no slip surface: exit {r.returncode}")
    check("“noslip.xml” にはすべり面がありません" in r.stderr and "入力画面" not in r.stderr,
          f"no slip surface: stderr {r.stderr!r}")

    # A three-point arc whose middle point stands above the ground is
    # refused, naming the surface, instead of computing its circle's lower arc.
    text = open(sample, encoding="utf-8").read()
    start = text.index('    <Feature kind="slip-surface"')
    end = text.index('    <Feature kind="water-level"')
    text = (text[:start] + '    <Feature kind="slip-surface" name="上向き円弧" colour="#FF0000">'
            '<Point vertex="1" style="1" strength="2"/><Point vertex="99" style="0" strength="2"/>'
            '<Point vertex="2" style="0" strength="2"/></Feature>\n' + text[end:])
    text = text.replace("  </Vertices>", '    <Vertex id="99" x="32" y="50"/>\n  </Vertices>')
    with open(os.path.join(folder, "arc.xml"), "w", encoding="utf-8") as f:
        f.write(text)
    r = run(folder, "-gis", "arc.xml", "-hide")
    check(r.returncode == 3, f"arc above the ground: exit {r.returncode}")
    check("すべり面 “上向き円弧” の３点円弧" in r.stderr, f"arc above the ground: stderr {r.stderr!r}")
    check(ET.parse(result).getroot().findtext("RESULT/SAFETY_FACTOR") == "Error", "arc: not Error")

    # Command lines that cannot run: the usage status, nothing computed.
    for args, says in [(["-gis", "-hide"], "ファイルを指定してください"),
                       (["-gis", sample, "stray", "-hide"], "“stray”"),
                       (["-gis", sample], "-hide を付けてください")]:
        r = run(folder, *args)
        check(r.returncode == 64, f"{args}: exit {r.returncode}")
        check(says in r.stderr and "usage:" in r.stderr, f"{args}: stderr {r.stderr!r}")

# Every batch exit leaves "Error" in the result file, or no file, never an
# earlier run's safety factor, and names the file by its full path.  A
# hidden run writes into the folder it was started in, a windowed one into
# the remembered folder of its profile (also when it is refused).
with tempfile.TemporaryDirectory() as tmp:
    folder = os.path.realpath(tmp)
    remembered = os.path.join(folder, "remembered")
    os.mkdir(remembered)
    config = os.path.join(folder, "config", "HEMLO")
    os.makedirs(config)
    with open(os.path.join(config, "Quenvale PRO Version5.conf"), "w") as f:
        f.write(f"[Quenvale_Info]\nVersion=100\nLasDirectry={remembered}\n")
    own = dict(env, XDG_CONFIG_HOME=os.path.join(folder, "config"))
    open(os.path.join(folder, "broken.xml"), "w").write("<CommonTerrainData version=\"1\">\n<Site")
    with open(os.path.join(folder, "noslip.xml"), "w", encoding="utf-8") as f:
        f.write('<CommonTerrainData version="1"><Site/><Area left="0" right="1" bottom="0" top="1"/>'
                '<Grid values="0 1 1 0"/><Vertices/><Features/></CommonTerrainData>')
    stale = "<VIVIVIVODORERIDORIVUZ><RESULT><SAFETY_FACTOR>9.999</SAFETY_FACTOR></RESULT></VIVIVIVODORERIDORIVUZ>"
    here = os.path.join(folder, "FsResult.xml")
    there = os.path.join(remembered, "FsResult.xml")
    # (arguments, exit, the result file, what it holds: a factor, Error or nothing)
    rows = [(["-gis", sample, "-hide"], 0, here, "factor"),
            (["-gis", "broken.xml", "-hide"], 2, here, "Error"),
            (["-simple", "missing.xml", "-hide"], 2, here, "Error"),
            (["-gis", "noslip.xml", "-hide"], 3, here, "Error"),
            (["-gis", sample, "-hide"], 4, here, "nothing"),
            (["-gis", "-hide"], 64, here, "Error"),
            (["-gis", sample, "stray", "-hide"], 64, here, "Error"),
            (["-gis", sample], 64, there, "Error")]
    for args, status, path, holds in rows:
        what = f"{args} (exit {status})"
        for p in (here, there):
            if os.path.isdir(p):
                os.rmdir(p)
            with open(p, "w") as f:
                f.write(stale)
        if status == 4:
            os.remove(here)
            os.mkdir(here)  # a folder in the way of the file
        r = subprocess.run([program, *args], cwd=folder, env=own, capture_output=True, text=True, timeout=120)
        check(r.returncode == status, f"{what}: exit {r.returncode}, stderr {r.stderr!r}")
        check(f"“{path}”" in r.stderr, f"{what}: the result file's full path is not on stderr: {r.stderr!r}")
        check("assert" not in r.stderr, f"{what}: a toolkit check failed: {r.stderr!r}")
        if holds == "nothing":
            check(not os.path.isfile(path), f"{what}: a result file is there")
            continue
        text = open(path).read()
        check("9.999" not in text, f"{what}: the earlier factor stayed: {text!r}")
        fs = ET.fromstring(text).findtext("RESULT/SAFETY_FACTOR")
        if holds == "Error":
            check(fs == "Error", f"{what}: {fs!r} in place of Error")
        else:
            check(re.fullmatch(r"\d+\.\d{3}", fs or "") is not None, f"{what}: SAFETY_FACTOR {fs!r}")
        other = there if path == here else here
        check(open(other).read() == stale, f"{what}: the other folder's file was touched")
    if os.path.isdir(here):
        os.rmdir(here)

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)

"""The installed program: `cmake --install BUILD --prefix DIR` into a
temporary folder, the tree it lays out, the desktop entry and MIME types
(desktop-file-validate, xmllint, update-mime-database), and a batch run of
the installed program (-gis FILE -hide) in a fresh home, which must find
its data beside itself and not in the build folder."""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

build, source, sample = (os.path.abspath(a) for a in sys.argv[1:4])
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, timeout=300, **kw)


with tempfile.TemporaryDirectory() as tmp:
    prefix = os.path.join(tmp, "prefix")
    r = run(["cmake", "--install", build, "--prefix", prefix])
    check(r.returncode == 0, f"cmake --install: exit {r.returncode}, {r.stderr}")
    program_dir = os.path.join(prefix, "lib", "quenva5")
    for rel in ["bin/quenva5", "bin/quenva5-ipc", "lib/quenva5/quenva5", "lib/quenva5/klvHan.sti", "lib/quenva5/klvGeology.sti",
                "lib/quenva5/MoridokouHantei.ini", "lib/quenva5/help/index.html",
                "lib/quenva5/PrnFiles/EnkoJouken.hfm", "lib/libH_QklvIn5.so", "include/H_QklvIn5.h",
                "share/applications/quenva5.desktop", "share/mime/packages/quenva5.xml"] + \
               [f"share/icons/hicolor/{n}x{n}/apps/quenva5.png" for n in (16, 24, 32, 48, 64, 128, 256)]:
        check(os.path.isfile(os.path.join(prefix, rel)), f"missing {rel}")
    check(os.path.islink(os.path.join(prefix, "bin/quenva5")), "bin/quenva5 is not a link")
    # Every report template of the source, and nothing of the build folder.
    prn = os.path.join(source, "src/resources/PrnFiles")
    check(sorted(os.listdir(prn)) == sorted(os.listdir(os.path.join(program_dir, "PrnFiles"))),
          "installed PrnFiles differ from the source's")
    # The installed program loads the installed library, not the build's.
    ldd = run(["ldd", os.path.join(program_dir, "quenva5")]).stdout
    lib = [l.split("=>")[1].split()[0] for l in ldd.splitlines() if "libH_QklvIn5.so" in l and "=>" in l]
    check(lib == [os.path.join(prefix, "lib", "libH_QklvIn5.so")] or
          [os.path.realpath(p) for p in lib] == [os.path.realpath(os.path.join(prefix, "lib/libH_QklvIn5.so"))],
          f"the program loads {lib}")

    desktop = os.path.join(prefix, "share/applications/quenva5.desktop")
    r = run(["desktop-file-validate", desktop])
    check(r.returncode == 0 and not r.stdout.strip(), f"desktop-file-validate: {r.stdout}{r.stderr}")
    mime = os.path.join(prefix, "share/mime/packages/quenva5.xml")
    r = run(["xmllint", "--noout", mime])
    check(r.returncode == 0, f"xmllint: {r.stderr}")
    # The desktop entry names the types the MIME file declares.
    ns = "{http://www.freedesktop.org/standards/shared-mime-info}"
    types = [t.get("type") for t in ET.parse(mime).getroot().iter(ns + "mime-type")]
    entry = dict(l.split("=", 1) for l in open(desktop, encoding="utf-8").read().splitlines() if "=" in l)
    check(sorted(filter(None, entry.get("MimeType", "").split(";"))) == sorted(types),
          f"MimeType {entry.get('MimeType')} against {types}")
    # The database built from it: every extension and the magic.
    r = run(["update-mime-database", os.path.join(prefix, "share/mime")])
    check(r.returncode == 0 and "error" not in r.stderr.lower(), f"update-mime-database: {r.stderr}")
    globs = open(os.path.join(prefix, "share/mime/globs2"), encoding="utf-8").read()
    for ext in ("kw5", "kw4", "kw3", "kw2", "k45", "klw", "klv"):
        check(f":*.{ext}" in globs, f"no glob for .{ext}")
    check(b"QUENVALE_DOC" in open(os.path.join(prefix, "share/mime/magic"), "rb").read(), "no magic")
    # The magic is where the data file has it.
    with open(os.path.join(source, "examples/sample-site.kw5"), "rb") as f:
        check(f.read(17)[5:] == b"QUENVALE_DOC", "the sample's magic is not at offset 5")

    # The installed program in a fresh home, started through its link.
    home = os.path.join(tmp, "home")
    work = os.path.join(tmp, "work")
    os.makedirs(home)
    os.makedirs(work)
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY") and not k.startswith("XDG_")}
    env["HOME"] = home
    r = run([os.path.join(prefix, "bin/quenva5"), "-gis", sample, "-hide"], cwd=work, env=env)
    check(r.returncode == 0, f"batch run: exit {r.returncode}, stderr {r.stderr!r}")
    check("klvHan.sti" not in r.stderr, f"the installed klvHan.sti was not found: {r.stderr!r}")
    result = os.path.join(work, "FsResult.xml")
    if os.path.isfile(result):
        fs = ET.parse(result).getroot().findtext("RESULT/SAFETY_FACTOR") or ""
        check(fs.replace(".", "", 1).isdigit(), f"SAFETY_FACTOR {fs!r}")
    else:
        check(False, "no FsResult.xml")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)

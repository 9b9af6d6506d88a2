"""The Debian package: CPack builds it from the build folder into a
temporary folder; `dpkg-deb -c` lists what it installs and `dpkg-deb -f`
its dependencies, found from the libraries the program links."""
import glob
import os
import subprocess
import sys
import tempfile

build = sys.argv[1]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


with tempfile.TemporaryDirectory() as tmp:
    r = subprocess.run(["cpack", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", tmp],
                       capture_output=True, text=True, timeout=600)
    check(r.returncode == 0, f"cpack: exit {r.returncode}\n{r.stdout}\n{r.stderr}")
    debs = glob.glob(os.path.join(tmp, "*.deb"))
    check(len(debs) == 1, f"packages: {debs}")
    if debs:
        listing = subprocess.run(["dpkg-deb", "-c", debs[0]], capture_output=True, text=True).stdout
        paths = {line.split()[5].lstrip(".") for line in listing.splitlines() if len(line.split()) >= 6}
        for p in ["/usr/bin/quenva5", "/usr/bin/quenva5-ipc", "/usr/lib/quenva5/quenva5",
                  "/usr/lib/quenva5/klvHan.sti", "/usr/lib/quenva5/klvGeology.sti",
                  "/usr/lib/quenva5/MoridokouHantei.ini",
                  "/usr/lib/quenva5/help/index.html", "/usr/lib/quenva5/PrnFiles/EnkoJouken.hfm",
                  "/usr/lib/libH_QklvIn5.so", "/usr/include/H_QklvIn5.h",
                  "/usr/share/applications/quenva5.desktop", "/usr/share/mime/packages/quenva5.xml",
                  "/usr/share/icons/hicolor/48x48/apps/quenva5.png"]:
            check(p in paths, f"the package does not install {p}")
        check("-> ../lib/quenva5/quenva5" in listing, "/usr/bin/quenva5 is not the link to the program")
        check(not any("/build/" in p or p.endswith("_tests") for p in paths), "build files in the package")
        depends = subprocess.run(["dpkg-deb", "-f", debs[0], "Depends"], capture_output=True, text=True).stdout
        for lib in ("libwx_gtk3u_core", "libc6", "libcairo2", "libzip"):
            check(lib.split("_")[0] in depends and (lib in depends or "libwx" not in lib or "libwxgtk" in depends),
                  f"Depends lacks {lib}: {depends}")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)

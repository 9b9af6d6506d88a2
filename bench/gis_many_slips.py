"""A batch run over a terrain-data file with many slip surfaces, through the
program as callers run it: quenva5 -gis FILE -hide.  Prints the wall time,
the peak memory of the run (its largest resident set) and the result.

    python3 bench/gis_many_slips.py build/src/app/quenva5 examples/common-terrain-slope.xml [COUNT]

COUNT (default 40,000) slip surfaces of five points each are added to the
example slope; the batch makes one case per slip surface.  Goal: a few
seconds and a few hundred MB for 40,000 (each case keeps state only for the
shapes it uses, not for every shape of the site)."""
import os
import resource
import subprocess
import sys
import tempfile
import time

program, sample = os.path.abspath(sys.argv[1]), sys.argv[2]
count = int(sys.argv[3]) if len(sys.argv) > 3 else 40000

text = open(sample, encoding="utf-8").read()
more = []
for i in range(count):
    more.append(f'    <Feature kind="slip-surface" name="すべり面{i + 3}" colour="#FF0000">\n')
    for v in (17, 18, 19, 20, 21):
        more.append(f'      <Point vertex="{v}" style="0" strength="2"/>\n')
    more.append("    </Feature>\n")
at = text.index("  </Features>")
text = text[:at] + "".join(more) + text[at:]

env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
with tempfile.TemporaryDirectory() as folder:
    path = os.path.join(folder, "many.xml")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    start = time.monotonic()
    r = subprocess.run([program, "-gis", path, "-hide"], cwd=folder, env=env, capture_output=True, text=True)
    seconds = time.monotonic() - start
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    peak_kib = usage.ru_maxrss
    result = open(os.path.join(folder, "FsResult.xml"), encoding="utf-8").read() if r.returncode == 0 else ""
    factor = result.split("<SAFETY_FACTOR>")[1].split("<")[0] if "<SAFETY_FACTOR>" in result else "-"
print(f"slip surfaces      {count + 2}")
print(f"file               {len(text.encode('utf-8')) / 1e6:.1f} MB")
print(f"exit               {r.returncode}")
print(f"safety factor      {factor}")
print(f"wall time          {seconds:.2f} s")
print(f"cpu time           {usage.ru_utime + usage.ru_stime:.2f} s (user {usage.ru_utime:.2f}, system {usage.ru_stime:.2f})")
print(f"peak memory        {peak_kib / 1024:.0f} MB")
if r.returncode != 0:
    print(r.stderr, file=sys.stderr)
sys.exit(r.returncode)

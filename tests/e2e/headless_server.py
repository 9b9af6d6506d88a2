"""The hidden server: quenva5 -hide with a temporary XDG_RUNTIME_DIR and no
display, driven by quenva5-ipc."""
import os
import re
import shutil
import socket
import stat
import subprocess
import sys
import tempfile
import time

program, client, sample = sys.argv[1], sys.argv[2], sys.argv[3]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def environment(runtime):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["XDG_RUNTIME_DIR"] = runtime
    return env


def start(runtime, cwd):
    return subprocess.Popen([program, "-hide"], cwd=cwd, env=environment(runtime),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def wait_for(path, proc):
    """Until a server answers on the socket (or the process ended)."""
    for _ in range(600):
        if proc.poll() is not None:
            return
        probe = socket.socket(socket.AF_UNIX)
        try:
            probe.connect(path)
            return
        except OSError:
            time.sleep(0.05)
        finally:
            probe.close()


def ipc(runtime, *args):
    return subprocess.run([client, *args], env=environment(runtime), capture_output=True, text=True, timeout=60)


with tempfile.TemporaryDirectory() as tmp:
    runtime = os.path.join(tmp, "run")
    work = os.path.join(tmp, "work")
    os.makedirs(runtime, mode=0o700)
    os.makedirs(work)
    folder = os.path.join(runtime, "quenva5")
    sock = os.path.join(folder, "QKLV DDE service")

    # A socket left by a server that ended is replaced.
    os.makedirs(folder, mode=0o700)
    stale = socket.socket(socket.AF_UNIX)
    stale.bind(sock)
    stale.close()

    server = start(runtime, work)
    wait_for(sock, server)
    check(server.poll() is None, "server did not stay up")
    check(stat.S_IMODE(os.stat(folder).st_mode) == 0o700, "folder mode")
    check(stat.S_IMODE(os.stat(sock).st_mode) == 0o600, f"socket mode {oct(os.stat(sock).st_mode)}")

    second = subprocess.run([program, "-hide"], env=environment(runtime), capture_output=True, text=True,
                            timeout=60)
    check(second.returncode == 1 and "another instance" in second.stderr,
          f"second instance: {second.returncode} {second.stderr!r}")

    r = ipc(runtime, "other topic", "request")
    check(r.returncode == 1, f"other topic: exit {r.returncode}")

    odd = os.path.join(work, "a,b,c.xml")
    shutil.copy(sample, odd)
    r = ipc(runtime, "execute", "DDE_FILEOPEN_XML," + odd)
    check(r.returncode == 0 and r.stdout.strip() == "accepted", f"load: {r.returncode} {r.stdout!r}")

    r = ipc(runtime, "execute", "DDE_FILEOPEN_XML," + os.path.join(work, "missing.xml"))
    check(r.returncode == 1 and "refused" in r.stdout, f"unreadable load: {r.returncode} {r.stdout!r}")

    r = ipc(runtime, "request")
    fs = r.stdout.strip()
    check(r.returncode == 0 and re.fullmatch(r"\d+\.\d{3}", fs), f"request: {r.returncode} {r.stdout!r}")
    result = os.path.join(work, "test_test_test.xml")
    check(os.path.exists(result) and fs in open(result, encoding="utf-8").read(), "test_test_test.xml")

    os.remove(result)
    r = ipc(runtime, "execute", "ddereq_calc_fs")
    check(r.returncode == 0 and not os.path.exists(result), "lower case did something")

    r = ipc(runtime, "advstart", "request", "advstop")
    check(r.returncode == 0 and r.stdout.split() == ["accepted", fs, "accepted"],
          f"advise then request: {r.returncode} {r.stdout!r}")

    r = ipc(runtime, "poke", "data")
    check(r.returncode == 0, f"poke: {r.returncode}")

    r = ipc(runtime, "execute", "DDE_ENDPROCESS")
    check(r.returncode == 0, f"end: {r.returncode}")
    try:
        code = server.wait(timeout=30)
    except subprocess.TimeoutExpired:
        server.kill()
        code = "still running"
    check(code == 0, f"server exit {code}: {server.stderr.read() if server.stderr else ''}")

    r = ipc(runtime, "request")
    check(r.returncode == 2, f"no server: exit {r.returncode}")

    # A prepared folder open to others stops the server with a message.
    open_runtime = os.path.join(tmp, "open")
    os.makedirs(os.path.join(open_runtime, "quenva5"))
    os.chmod(os.path.join(open_runtime, "quenva5"), 0o755)
    r = subprocess.run([program, "-hide"], env=environment(open_runtime), capture_output=True, text=True,
                       timeout=60)
    check(r.returncode == 1 and "0755" in r.stderr, f"open folder: {r.returncode} {r.stderr!r}")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)

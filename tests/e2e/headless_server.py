"""The hidden server: quenva5 -hide with a temporary XDG_RUNTIME_DIR and no
display, driven by quenva5-ipc."""
import atexit
import concurrent.futures
import os
import re
import shutil
import socket
import stat
import struct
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


started = []


def start(runtime, cwd):
    proc = subprocess.Popen([program, "-hide"], cwd=cwd, env=environment(runtime),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    started.append(proc)
    return proc


# A check that raises leaves no server behind.
atexit.register(lambda: [p.kill() for p in started if p.poll() is None])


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


# The message bytes of wx's IPC client, for clients that misbehave.
TOPIC, ITEM = "QKLV DDE topic", "DDE_ADVICEITEM_FS"


def named(code, name):
    b = name.encode()
    return bytes([code]) + struct.pack("<I", len(b)) + b


def raw(path):
    s = socket.socket(socket.AF_UNIX)
    s.settimeout(60)  # a fault fails the test, never hangs it
    s.connect(path)
    return s


def receive(s, n):
    got = b""
    while len(got) < n:
        piece = s.recv(n - len(got))
        if not piece:
            break
        got += piece
    return got


def raw_request(path):
    """Connect and one request, as wx's client does; the answer or None."""
    try:
        with raw(path) as s:
            s.sendall(named(10, TOPIC))
            if receive(s, 1) != b"\x0a":
                return None
            s.sendall(named(2, ITEM) + b"\x01")
            head = receive(s, 5)
            if len(head) != 5 or head[0] != 8:
                return None
            return receive(s, struct.unpack("<I", head[1:])[0]).rstrip(b"\0").decode()
    except OSError:
        return None


def foreign_refused(folder):
    """A peer of another user (root only: the test can switch users) is closed
    at accept without a word; None when it cannot be tried."""
    if os.getuid() != 0:
        return None
    # Opened for the moment, so that the other user reaches the server itself.
    os.chmod(folder, 0o711)
    os.chmod(os.path.join(folder, "QKLV DDE service"), 0o666)
    pid = os.fork()
    if pid == 0:
        try:
            os.chdir(folder)
            os.setgid(65534)
            os.setuid(65534)
            s = socket.socket(socket.AF_UNIX)
            s.settimeout(30)
            s.connect("QKLV DDE service")
            try:
                s.sendall(named(10, TOPIC))
                os._exit(0 if s.recv(16) == b"" else 1)
            except (ConnectionResetError, BrokenPipeError):
                os._exit(0)
        except BaseException:
            os._exit(2)
    _, status = os.waitpid(pid, 0)
    os.chmod(os.path.join(folder, "QKLV DDE service"), 0o600)
    os.chmod(folder, 0o700)
    return os.waitstatus_to_exitcode(status) == 0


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
    check(second.returncode == 1 and "ほかに起動しているプログラムがサーバーを動かしています" in second.stderr,
          f"second instance: {second.returncode} {second.stderr!r}")

    r = ipc(runtime, "other topic", "request")
    check(r.returncode == 1 and "“other topic” は受け付けられませんでした" in r.stderr,
          f"other topic: {r.returncode} {r.stderr!r}")

    odd = os.path.join(work, "a,b,c.xml")
    shutil.copy(sample, odd)
    r = ipc(runtime, "execute", "DDE_FILEOPEN_XML," + odd)
    check(r.returncode == 0 and r.stdout.strip() == "accepted", f"load: {r.returncode} {r.stdout!r}")

    r = ipc(runtime, "execute", "DDE_FILEOPEN_XML," + os.path.join(work, "missing.xml"))
    check(r.returncode == 1 and "refused" in r.stdout, f"unreadable load: {r.returncode} {r.stdout!r}")
    # The old site is not the file asked for: no safety factor until a load succeeds.
    r = ipc(runtime, "request")
    check(r.stdout.strip() == "Error", f"request after a refused load: {r.stdout!r}")

    # Paths that would stall a reader are refused at once.
    fifo = os.path.join(work, "fifo.xml")
    os.mkfifo(fifo)
    for path in ("/dev/zero", fifo, work):
        r = ipc(runtime, "execute", "DDE_FILEOPEN_XML," + path, "request")
        check(r.returncode == 1 and r.stdout.split() == ["refused", "Error"], f"load {path}: {r.stdout!r}")

    r = ipc(runtime, "execute", "DDE_FILEOPEN_XML," + odd)
    check(r.returncode == 0, f"load after refusals: {r.returncode}")

    # Misbehaving clients: a length of ~4 GB and one of 64 MB (refused with a
    # failure), a message cut after one byte, six connections that say
    # nothing.  The others are still answered while they stay connected.
    hostile = []
    for tail in (b"\x02\xf0\xff\xff\xff", b"\x01\x01\x00\x00\x00\x04"):
        h = raw(sock)
        h.sendall(named(10, TOPIC) + tail)
        check(receive(h, 3) == b"\x0a\x09", "a claimed length not refused")
        hostile.append(h)
    cut = raw(sock)
    cut.sendall(named(10, TOPIC) + b"\x02")
    hostile.append(cut)
    hostile += [raw(sock) for _ in range(6)]
    check(raw_request(sock) is not None, "a client among hostile ones not answered")
    with concurrent.futures.ThreadPoolExecutor(max_workers=200) as pool:
        answers = list(pool.map(lambda _: raw_request(sock), range(200)))
    check(all(a is not None and re.fullmatch(r"\d+\.\d{3}", a) for a in answers),
          f"200 clients at once: {sum(a is None for a in answers)} unanswered")
    for h in hostile:
        h.close()
    check(server.poll() is None, "server ended among hostile clients")
    foreign = foreign_refused(folder)
    check(foreign is not False, "a peer of another user was not closed at accept")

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
    log = server.stderr.read()
    check(code == 0, f"server exit {code}: {log}")
    check(foreign is None or "別のユーザー" in log, f"no word of the other user's peer: {log!r}")

    r = ipc(runtime, "request")
    check(r.returncode == 2 and "サーバーが動いていません" in r.stderr, f"no server: {r.returncode} {r.stderr!r}")

    # A server killed outright leaves its socket; the next one starts anyway.
    killed = start(runtime, work)
    wait_for(sock, killed)
    killed.kill()
    killed.wait(timeout=30)
    check(os.path.exists(sock), "no socket left to test with")
    again = start(runtime, work)
    wait_for(sock, again)
    r = ipc(runtime, "request")
    check(again.poll() is None and r.returncode == 0, f"start after a killed server: {r.returncode} {r.stderr!r}")
    again.kill()
    again.wait(timeout=30)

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

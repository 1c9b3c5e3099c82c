"""The program under strace over a whole session (a name typed, an area
picked, the button pressed, the About window opened and closed, both views,
closed from the File menu): it opens no file for writing or creating and
changes none, connects only to its X display, the session bus and the
accessibility bus, and reads nothing of its own: no file of the program,
and under its HOME only what GTK, fontconfig and Xlib look for."""

import glob
import os
import re
import socket
import subprocess

from desktop import poll
from program import FRAME_WITH_MENU, Program, run

NAME, AREA, PASSWORD, BUTTON = "キャラクタ名", "装置の場所", "パスワード", "解析開始"
ABOUT = "バージョン情報"

# System places every GTK program reads from (/bin and /sbin, links into /usr,
# are searched as part of PATH), and what glib and libselinux look for at the
# root to learn how the program runs.
SYSTEM = ("/usr", "/lib", "/lib64", "/bin", "/sbin", "/etc", "/proc", "/sys", "/dev", "/var/cache/fontconfig",
          "/tmp/.X11-unix", "/.flatpak-info", "/selinux")
# Devices the graphics stack tries to open for buffers shared with the GPU
# (GTK 3.24.49 looks for udmabuf); they exist or not, nothing is written.
GRAPHICS_DEVICES = ("/dev/udmabuf", "/dev/dri")
# What GTK, fontconfig, Mesa and Xlib look for under HOME.
HOME_READS = (".config/gtk-3.0", ".config/fontconfig", ".fonts.conf", ".fonts", ".fontconfig", ".local/share/fonts",
              ".cache/fontconfig", ".themes", ".local/share/themes", ".icons", ".local/share/icons",
              ".local/share/mime", ".fonts.conf.d", ".XCompose", ".Xdefaults", f".Xdefaults-{socket.gethostname()}",
              ".Xauthority", ".drirc")
# Calls that change the file system, whatever their arguments.
CHANGING = {"creat", "rename", "renameat", "renameat2", "unlink", "unlinkat", "mkdir", "mkdirat", "rmdir", "link",
            "linkat", "symlink", "symlinkat", "truncate", "chmod", "fchmodat", "chown", "lchown", "fchownat",
            "mknod", "mknodat", "utime", "utimes", "utimensat", "futimesat", "setxattr", "lsetxattr",
            "removexattr", "lremovexattr"}
WRITING_FLAGS = ("O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_APPEND")

CALL = re.compile(r"^(\w+)\((.*)\) += (-?\w+)")
FIRST_STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')


def session(p):
    name = p.get(p.main, "text", NAME)
    p.click(name)
    p.type("kivelda")
    p.wait_text(name, "kivelda", "the name field")
    combo = p.get(p.main, "combo box", AREA)
    combo.querySelection().selectChild(2)
    poll("the area picked", lambda: p.text(p.get(combo, "text")).startswith("水"))
    p.click(p.get(p.main, "push button", BUTTON))
    p.wait_text(p.get(p.main, "text", PASSWORD), "12102347", "the password")

    p.choose("ヘルプ/" + ABOUT)
    p.click(p.get(p.wait_window(ABOUT), "push button", "OK"))
    p.wait_gone(ABOUT)

    for path, width in [("表示/拡張表示", 725), ("表示/標準表示", 328)]:
        p.choose(path)
        poll(f"{path} to take effect", lambda: p.extents(p.main)[2] == width - FRAME_WITH_MENU[0])

    p.choose("ファイル/閉じる")
    code = poll("the program to end", lambda: p.process.poll() is not None and (p.process.returncode,))
    assert code == (0,), f"exit code {code[0]}"


def accessibility_bus(env):
    reply = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus", "/org/a11y/bus",
                            "org.a11y.Bus.GetAddress"], env=env, capture_output=True, text=True, check=True).stdout
    return reply.strip()


def socket_paths(address):
    """The socket paths of a D-Bus address (abstract ones with a leading @)."""
    out = set()
    for part in address.split(";"):
        for key, value in (kv.split("=", 1) for kv in part.split(":", 1)[-1].split(",") if "=" in kv):
            if key == "path":
                out.add(value)
            elif key == "abstract":
                out.add("@" + value)
    return out


def calls(trace_files):
    for path in trace_files:
        with open(path, errors="replace") as f:
            for line in f:
                match = CALL.match(line.strip())
                if match:
                    yield match.group(1), match.group(2), match.group(3), line.strip()


def within(path, places):
    return any(path == place or path.startswith(place.rstrip("/") + "/") for place in places)


def check_trace(trace_files, desktop, program, pid, sockets):
    home = desktop.home
    # The accessibility bridge serves its own peer-to-peer socket in XDG_RUNTIME_DIR.
    runtime = desktop.env["XDG_RUNTIME_DIR"]
    bridge = {runtime, f"{runtime}/at-spi2-socket-{pid}"}
    search_path = set(desktop.env["PATH"].split(":"))
    problems = []
    for call, args, result, line in calls(trace_files):
        first = FIRST_STRING.search(args)
        path = first.group(1) if first else None
        if call in ("bind", "connect"):
            target = re.search(r'sun_path=(@?)"([^"]*)"', args)
            path = target and target.group(1) + target.group(2)
        if path in bridge or call == "getcwd":
            continue  # getcwd only reports the folder the program runs in
        if call in CHANGING:
            problems.append(("changes the file system", line))
        elif call in ("open", "openat", "openat2") and any(flag in args for flag in WRITING_FLAGS):
            if not within(path or "", GRAPHICS_DEVICES):
                problems.append(("opens for writing", line))
        elif call in ("socket", "socketpair") and not args.startswith("AF_UNIX"):
            problems.append(("a socket that is not a local one", line))
        elif call == "bind":
            problems.append(("serves a socket", line))
        elif call == "connect":
            if path not in sockets:
                problems.append(("connects elsewhere", line))
        elif call == "execve":
            if path != program:
                problems.append(("runs another program", line))
        elif not path or path == program or program.startswith(path + "/"):
            continue  # a call on an open descriptor; the program's own place, as the loader resolves it
        elif call == "access" and "X_OK" in args and os.path.dirname(path) in search_path:
            continue  # looking a system program up along PATH (GTK's print previewer)
        elif not path.startswith("/"):
            problems.append(("reads a file relative to its directory", line))
        elif within(path, [home]):
            inside = path[len(home) + 1:]
            if "kivelda" in inside.lower() or not within(inside, HOME_READS):
                problems.append(("reads its own file in HOME", line))
        elif not within(path, SYSTEM) or "kivelda" in path.lower():
            problems.append(("reads a file of its own", line))
    return problems


def test(desktop):
    trace = os.path.join(desktop.root, "trace")
    program = os.environ["KIVELDA"]

    # strace -D keeps the program the direct child, so the harness finds it by its PID.
    def spawn_traced(args, name, env=None):
        assert env is None, "this run keeps the desktop's environment"
        return desktop._spawn(["strace", "-D", "-ff", "-q", "-s", "4096", "-o", trace,
                               "-e", "trace=%file,socket,socketpair,connect,bind,listen,accept,accept4", "-e", "signal=none", program, *args],
                              stdout=desktop._log(name + ".out"), stderr=desktop._log(name + ".err"))
    desktop.spawn_program = spawn_traced

    p = Program(desktop, [], "strace")
    try:
        sockets = {desktop.env["DISPLAY"].replace(":", "/tmp/.X11-unix/X")}
        sockets |= {"@" + s for s in sockets}
        sockets |= socket_paths(desktop.env["DBUS_SESSION_BUS_ADDRESS"]) | socket_paths(accessibility_bus(desktop.env))
        session(p)
    finally:
        p.stop()

    # strace ends with the program; its files are complete once the main one says how it ended.
    main = f"{trace}.{p.process.pid}"
    poll("the trace to be written", lambda: os.path.exists(main) and "+++ exited with" in open(main).read())
    files = glob.glob(trace + ".*")
    opened = sum(1 for call, *_ in calls(files) if call in ("open", "openat"))
    assert opened > 100, f"only {opened} files opened: the trace is not the program's"
    problems = check_trace(files, desktop, program, p.process.pid, sockets)
    for what, line in problems:
        print(f"{what}: {line}")
    assert not problems, f"{len(problems)} forbidden calls (listed above)"
    print(f"{len(files)} threads traced, {opened} files opened, sockets only to {sorted(sockets)}")


if __name__ == "__main__":
    run(test)

#!/usr/bin/env python3
"""kaz-report.exe writing to a console under Wine, against the Linux kaz-report.

Wine gives a program started on a terminal a real console (GetConsoleMode succeeds) and shows
it on that terminal in UTF-8. Each case runs kaz-report.exe through cmd.exe on a terminal of
its own (a pseudo-terminal, wide enough that no line wraps), after "chcp 932" as in a Japanese
command prompt, where UTF-8 bytes show garbled; a stream may be redirected to a file there.
What reached the console must be the Linux program's text, a redirected stream its bytes.

Usage: kaz_report_console_test.py LINUX_KAZ_REPORT WINDOWS_KAZ_REPORT_EXE
Wine's prefix is $WINEPREFIX. Every wait is bounded.
"""
import fcntl
import os
import pty
import re
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time

BOUND = 120  # seconds for one program; Wine starts slowly
HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "..", "..")
FILES = {
    "二作業の例.kaz": os.path.join(SOURCE, "examples", "two-tasks.kaz"),
    "seven-tasks.kaz": os.path.join(SOURCE, "tests", "cli", "data", "seven-tasks.kaz"),
    "bad-format.kaz": os.path.join(SOURCE, "tests", "cli", "data", "bad-format.kaz"),
    "compare-after.kaz": os.path.join(SOURCE, "tests", "cli", "data", "compare-after.kaz"),
}

# The arguments and where each stream goes: the console, or a file. Texts, not JSON or CSV,
# whose long lines the console would wrap.
CASES = [
    ("--multi 二作業の例.kaz", "console", "console"),
    ("--single 2 二作業の例.kaz", "console", "console"),
    ("--compare 二作業の例.kaz compare-after.kaz", "console", "console"),
    ("--json 存在しない.kaz", "console", "console"),  # the message on the error output
    ("--single", "console", "console"),  # the usage
    ("--summary 二作業の例.kaz seven-tasks.kaz bad-format.kaz", "file", "console"),
    ("--multi 二作業の例.kaz", "file", "console"),
    ("--json 存在しない.kaz", "console", "file"),
]

# Control sequences: ESC [ parameters final, and ESC ] text BEL (a title).
SEQUENCE = re.compile(rb"\x1b\[([0-?]*)[ -/]*([@-~])|\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)")


class Failure(Exception):
    pass


def screen_text(shown):
    """The text that Wine's console host draws with `shown` on a terminal, line by line, as
    it writes output that only goes forward: a move of the cursor over blank cells is spaces.
    Line ends are "\n"; blanks at the end of a line are not told apart from empty cells."""
    text, at = b"", 0
    for m in SEQUENCE.finditer(shown):
        text += shown[at:m.start()]
        at = m.end()
        if m.group(2) == b"C":
            text += b" " * int(m.group(1) or b"1")
        elif m.group(0) not in (b"\x1b[?25l", b"\x1b[?25h", b"\x1b[K") and \
                not m.group(0).startswith(b"\x1b]"):
            # Anything but hiding or showing the cursor, erasing the rest of a line or a title.
            raise Failure(f"a control sequence this test does not follow: {m.group(0)!r} in\n"
                          f"{shown!r}")
    text += shown[at:]
    return lines_of(text)


def lines_of(text):
    return b"\n".join(line.rstrip(b" ") for line in text.replace(b"\r\n", b"\n").split(b"\n"))


def on_terminal(command, cwd):
    """Runs `command` on a pseudo-terminal of its own; returns its exit code and everything
    written to the terminal up to the moment no process holds it any more (Wine's console
    host included)."""
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 500, 400, 0, 0))
    attributes = termios.tcgetattr(slave)
    attributes[1] &= ~termios.OPOST  # "\n" stays "\n": the bytes are the console host's
    termios.tcsetattr(slave, termios.TCSANOW, attributes)
    program = subprocess.Popen(command, stdin=slave, stdout=slave, stderr=slave, cwd=cwd,
                               start_new_session=True)
    os.close(slave)
    shown = b""
    deadline = time.monotonic() + BOUND
    try:
        while True:
            ready, _, _ = select.select([master], [], [], max(0, deadline - time.monotonic()))
            if not ready:
                raise Failure(f"{' '.join(command)}: still running after {BOUND} s")
            try:
                chunk = os.read(master, 65536)
            except OSError:  # EIO: the last holder of the terminal has closed it
                break
            if not chunk:
                break
            shown += chunk
        program.wait(timeout=BOUND)
    finally:
        if program.poll() is None:
            program.kill()
        os.close(master)
    return program.returncode, screen_text(shown)


def check(case, linux, windows_exe, work):
    args, out_to, err_to = case
    name = f"kaz-report {args} (output to the {out_to}, errors to the {err_to})"
    for f in ("out.txt", "err.txt"):
        if os.path.exists(os.path.join(work, f)):
            os.remove(os.path.join(work, f))
    expected = subprocess.run([linux, *args.split()], cwd=work, capture_output=True,
                              timeout=BOUND)
    line = f"chcp 932 >nul & {windows_exe} {args}"
    line += " >out.txt" if out_to == "file" else ""
    line += " 2>err.txt" if err_to == "file" else ""
    code, console = on_terminal(["wine", "cmd.exe", "/c", line], work)
    if code != expected.returncode:
        raise Failure(f"{name}: exit {code}, on Linux {expected.returncode}")

    want_console = (expected.stdout if out_to == "console" else b"") + \
        (expected.stderr if err_to == "console" else b"")
    if console != lines_of(want_console):
        raise Failure(f"{name}: the console shows\n{console.decode('utf-8', 'replace')}\n"
                      f"instead of\n{want_console.decode('utf-8', 'replace')}")
    for stream, to, file in (("output", out_to, "out.txt"), ("error output", err_to, "err.txt")):
        if to != "file":
            continue
        with open(os.path.join(work, file), "rb") as f:
            written = f.read()
        want = expected.stdout if file == "out.txt" else expected.stderr
        if written != want:
            raise Failure(f"{name}: the redirected {stream} differs from Linux:\n{written!r}\n"
                          f"{want!r}")
    print(f"same: {name}, {len(want_console)} bytes on the console, exit {code}")


def has_terminals():
    try:
        master, slave = pty.openpty()
    except OSError:
        return False
    os.close(master)
    os.close(slave)
    return True


def main():
    linux, windows_exe = os.path.abspath(sys.argv[1]), sys.argv[2]
    if not has_terminals():
        # A root without /dev/pts (a chroot that binds /dev alone) has no console to show.
        print("left out: this machine has no pseudo-terminals (no /dev/pts), so there is no "
              "console to check; the redirected output is compared byte for byte above")
        return
    for program in (linux, windows_exe):
        if not os.path.isfile(program):
            raise Failure(f"no program {program}")
    # cmd.exe takes the program by its Windows path, unquoted (a quote would end "cmd /c").
    windows_exe = subprocess.run(["winepath", "-w", windows_exe], capture_output=True,
                                 text=True, check=True, timeout=BOUND).stdout.strip()
    if " " in windows_exe:
        raise Failure(f"the path {windows_exe} has a space, which cmd.exe would split")
    work = tempfile.mkdtemp(prefix="kaz-console-")
    try:
        for name, source in FILES.items():
            shutil.copyfile(source, os.path.join(work, name))
        for case in CASES:
            check(case, linux, windows_exe, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    try:
        main()
    except Failure as e:
        print(f"FAIL: {e}")
        sys.exit(1)

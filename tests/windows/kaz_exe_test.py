#!/usr/bin/env python3
"""kaz.exe from the Windows ZIP under Wine, side by side with the Linux kaz, in one X server
(run under xvfb-run). For each program, in a fresh folder of its own:

- started with a task file whose name is Japanese, it shows its three windows with their
  captions, the single-task window naming the file;
- 保存 (Ctrl+S) over that file, through the real save dialog and the overwrite question,
  writes it again: a file in the old notation, so the save changes it, and the bytes of the
  two saves must be equal;
- kaz --pdf writes the assessment of the file; the two PDFs' texts must be equal.

Usage: kaz_exe_test.py ZIP LINUX_KAZ
  ZIP  kaz-<version>-windows-x64.zip, unpacked here and checked for its parts;
  LINUX_KAZ  the Linux kaz program (its readme.txt beside it).
Wine's prefix is $WINEPREFIX. Every wait is for a condition, bounded.

A Wine server keeps the desktop it was started with: one started without a display (by the
console tests before) gives a window program no window at all. So this test stops any server
of the prefix and starts its own within the X session. When a window does not come, it
prints the windows that exist and the program's error output (Wine's errors included) and
saves a screenshot beside the ZIP.
"""
import difflib
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

BOUND = 120  # for the programs run here; Wine starts slowly
MAIN_CAPTION = "NIOSH荷物取り扱い評価式ソフト KAZ ver.0.96"
MULTI_CAPTION = "複数タスク解析"
RESULT_CAPTION = "結果表示ウィンドウ"
SAVE_DIALOG_CAPTION = "保存ファイルの指定"
QUESTION_CAPTION = "KAZ"
FILE_NAME = "二作業の例.kaz"
HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLE = os.path.join(HERE, "..", "..", "examples", "two-tasks.kaz")

# The end-to-end test's X helpers: xdotool, and waits for conditions (bounded).
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from kaz_e2e_test import Failure, title_pattern, wait_for, xdotool  # noqa: E402


def start_wine_server(env, log_path):
    """A persistent server for the prefix, started under this X display, with Wine's services
    (and so its desktop) brought up now rather than by the first program. They outlive the
    calls that start them, so their output goes to a file, never to a pipe waited on."""
    subprocess.run(["wineserver", "-k"], env=env, capture_output=True, timeout=BOUND)  # if any
    subprocess.run(["wineserver", "-w"], env=env, check=True, timeout=BOUND)
    with open(log_path, "wb") as log:
        for command in (["wineserver", "-p"], ["wine", "cmd.exe", "/c", "exit"]):
            subprocess.run(command, env=env, check=True, stdin=subprocess.DEVNULL, stdout=log,
                           stderr=subprocess.STDOUT, timeout=BOUND)


def stop_wine_server(env):
    subprocess.run(["wineserver", "-k"], env=env, capture_output=True, timeout=BOUND)
    subprocess.run(["wineserver", "-w"], env=env, timeout=BOUND)


def print_tail(what, log_path):
    with open(log_path, "rb") as f:
        lines = f.read().decode("utf-8", "replace").splitlines()
    print(f"{what} ({len(lines)} lines, the last 40):")
    for line in lines[-40:]:
        print(f"  {line}")


def show_screen(name, log_paths, shot_path):
    """For the reader of a failed run: the X windows, the program's output and Wine's
    services' (their errors), the screen."""
    ids = xdotool("search", "--name", "", check=False).split()
    shown = set(xdotool("search", "--onlyvisible", "--name", "", check=False).split())
    named = [(i, xdotool("getwindowname", i, check=False)) for i in ids]
    named = [(i, title) for i, title in named if title]
    print(f"{name}: {len(ids)} X windows, {len(shown)} of them visible; those with a name:")
    for i, title in named:
        print(f"  {i} {'visible' if i in shown else 'hidden '} {title}")
    if not named:
        print("  (none)")
    for what, log_path in log_paths:
        print_tail(f"{name}: {what}", log_path)
    done = subprocess.run(["import", "-window", "root", shot_path], capture_output=True,
                          timeout=BOUND)
    print(f"{name}: screenshot {shot_path}" if done.returncode == 0 else
          f"{name}: no screenshot: {done.stderr.decode(errors='replace').strip()}")


def visible(title):
    out = xdotool("search", "--onlyvisible", "--name", f"^{title_pattern(title)}$", check=False)
    return out.split()


def find_window(title):
    return wait_for(f"the window '{title}'", lambda: (visible(title) or [None])[0])


def old_notation(data):
    """The example as an older program wrote it: numbers without the spaces around the commas.
    A reader takes both; a save writes the current notation."""
    lines = data.split(b"\r\n")
    return b"\r\n".join(line.replace(b" ", b"") if b"," in line else line for line in lines)


def session(name, command, folder, path_arg, env, logs, shot_path):
    """Starts the program with the file, checks its windows, saves over the file through the
    save dialog; returns the saved bytes. On a failure shows what there was (show_screen)."""
    target = os.path.join(folder, FILE_NAME)
    with open(target, "rb") as f:
        before = f.read()
    log_path = os.path.join(folder, "output.log")
    with open(log_path, "wb") as log:
        program = subprocess.Popen([*command, path_arg], env=env, cwd=folder,
                                   stdout=log, stderr=subprocess.STDOUT)
    try:
        main = find_window(f"{MAIN_CAPTION} - {FILE_NAME}")
        find_window(MULTI_CAPTION)
        find_window(RESULT_CAPTION)
        print(f"{name}: the three windows are shown, the single-task window names {FILE_NAME}")

        xdotool("windowfocus", "--sync", main)
        xdotool("key", "ctrl+s")
        dialog = find_window(SAVE_DIALOG_CAPTION)
        # The dialog opens in the file's folder with its name filled in.
        xdotool("windowfocus", "--sync", dialog)
        xdotool("key", "Return")
        question = find_window(QUESTION_CAPTION)
        xdotool("windowfocus", "--sync", question)
        xdotool("key", "alt+y")  # はい(Y): overwrite
        saved = wait_for("the file to be written again", lambda: (
            lambda data: data if data != before else None)(open(target, "rb").read()))
        wait_for("the question to close", lambda: not visible(QUESTION_CAPTION))
        wait_for("the title without a change mark",
                 lambda: xdotool("getwindowname", main, check=False) ==
                 f"{MAIN_CAPTION} - {FILE_NAME}")
        print(f"{name}: saved over {FILE_NAME} ({len(saved)} bytes)")
        return saved
    except Failure:
        show_screen(name, [("the program's output and error output", log_path), *logs],
                    shot_path)
        raise
    finally:
        if program.poll() is None:
            program.kill()
            program.wait(timeout=BOUND)


def pdf_text(name, command, folder, path_arg, out_arg, out_path, env):
    done = subprocess.run([*command, "--pdf", out_arg, path_arg], env=env, cwd=folder,
                          capture_output=True, timeout=BOUND)
    if done.returncode != 0:
        raise Failure(f"{name} --pdf exited {done.returncode}: {done.stderr!r}")
    text = subprocess.run(["pdftotext", "-layout", out_path, "-"], capture_output=True,
                          check=True, timeout=BOUND).stdout.decode("utf-8")
    print(f"{name}: kaz --pdf wrote {os.path.getsize(out_path)} bytes, {len(text)} characters of text")
    return text


# What the ZIP must hold besides the DLLs kaz.exe loads (which its start-up proves).
ZIP_PARTS = [
    "kaz.exe", "kaz-report.exe", "readme.txt", "example.kaz", "qt.conf",
    "platforms/qwindows.dll", "platforms/qoffscreen.dll",
    "fonts/ipag.ttf", "fonts/ipagp.ttf", "translations/qtbase_ja.qm",
    "licenses/KAZ.txt", "licenses/qt6-LGPL-3.txt", "licenses/qt6-base-source.txt",
    "licenses/qt6-base-copyright.txt", "licenses/ipafont-copyright.txt",
    "licenses/mingw-gcc-runtime-copyright.txt", "licenses/mingw-w64-winpthreads-copyright.txt",
]


def unpack(zip_path, into):
    """Unpacks the ZIP; returns its one top folder after checking its parts."""
    with zipfile.ZipFile(zip_path) as z:
        names = z.namelist()
        z.extractall(into)
    top = os.path.basename(zip_path)[:-len(".zip")]
    missing = [p for p in ZIP_PARTS if f"{top}/{p}" not in names]
    if missing or any(not n.startswith(top + "/") for n in names):
        raise Failure(f"the ZIP lacks {missing} or has files outside {top}/")
    with open(os.path.join(into, top, "readme.txt"), "rb") as f:
        readme = f.read()
    if "%APPDATA%" not in readme.decode("cp932") or b"\n" in readme.replace(b"\r\n", b""):
        raise Failure("readme.txt is not the CP932 / CR LF text naming %APPDATA%")
    print(f"the ZIP holds {len(names)} entries under {top}/, all the expected parts among them")
    return os.path.join(into, top)


def winpath(path):
    return subprocess.run(["winepath", "-w", path], capture_output=True, text=True,
                          check=True, timeout=BOUND).stdout.strip()


def main():
    zip_path, linux_kaz = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="kaz-exe-")
    server_env = None
    try:
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        with open(EXAMPLE, "rb") as f:
            example = old_notation(f.read())
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, HOME=work,
                   XDG_CONFIG_HOME=os.path.join(work, "config"), LANG="C.UTF-8", LC_ALL="C.UTF-8",
                   CUPS_SERVER=os.path.join(work, "no-cups.sock"))
        for name in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_PLUGIN_PATH"):
            env.pop(name, None)
        # kaz.exe finds every DLL in its own folder, as on a Windows PC without MinGW.
        env.pop("WINEPATH", None)
        # Wine's own errors ("no driver could be loaded"), not its notes on what it lacks.
        env["WINEDEBUG"] = "fixme-all"
        shots = os.path.dirname(os.path.abspath(zip_path))
        server_log = os.path.join(work, "wine-server.log")
        start_wine_server(env, server_log)
        server_env = env

        linux = os.path.join(work, "linux")
        os.mkdir(linux)
        shutil.copy2(linux_kaz, linux)
        shutil.copy2(os.path.join(os.path.dirname(linux_kaz), "readme.txt"), linux)
        windows = unpack(zip_path, os.path.join(work, "windows"))
        for folder in (linux, windows):
            with open(os.path.join(folder, FILE_NAME), "wb") as f:
                f.write(example)

        linux_cmd = [os.path.join(linux, "kaz")]
        windows_cmd = ["wine", os.path.join(windows, "kaz.exe")]
        file_linux = os.path.join(linux, FILE_NAME)
        file_windows = winpath(os.path.join(windows, FILE_NAME))

        linux_pdf = pdf_text("Linux", linux_cmd, linux, file_linux, os.path.join(linux, "評価.pdf"),
                             os.path.join(linux, "評価.pdf"), env)
        windows_pdf = pdf_text("Windows", windows_cmd, windows, file_windows,
                               winpath(os.path.join(windows, "評価.pdf")),
                               os.path.join(windows, "評価.pdf"), env)
        if windows_pdf != linux_pdf:
            diff = difflib.unified_diff(linux_pdf.splitlines(), windows_pdf.splitlines(),
                                        "Linux", "Windows", lineterm="")
            raise Failure("the PDFs' texts differ:\n" + "\n".join(diff))
        print("same: the text of kaz --pdf")

        linux_saved = session("Linux", linux_cmd, linux, file_linux, env, [],
                              os.path.join(shots, "kaz-exe-test-linux.png"))
        windows_saved = session("Windows", windows_cmd, windows, file_windows, env,
                                [("Wine's server and services", server_log)],
                                os.path.join(shots, "kaz-exe-test-windows.png"))
        if windows_saved != linux_saved:
            raise Failure(f"the saves differ:\n{linux_saved!r}\n{windows_saved!r}")
        with open(EXAMPLE, "rb") as f:
            if linux_saved != f.read():
                raise Failure(f"the save is not the example in today's notation:\n{linux_saved!r}")
        if not os.path.exists(os.path.join(windows, "KAZ.ini")):
            raise Failure("kaz.exe did not keep KAZ.ini beside itself")
        print("same: the bytes of the two saves; KAZ.ini beside kaz.exe")
    finally:
        if server_env is not None:
            stop_wine_server(server_env)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    try:
        main()
    except Failure as e:
        print(f"FAIL: {e}")
        sys.exit(1)

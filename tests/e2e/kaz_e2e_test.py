#!/usr/bin/env python3
"""End to end: the real kaz in a real X server.

Starts kaz with a task file on its command line, as a double-click does: the title names
the file, a step of Lav adds "*", 読込 asks about the unsaved change, キャンセル (Esc) keeps
it, and a save holds it. Then starts kaz (a copy beside its readme.txt in a fresh directory,
so its KAZ.ini is private), finds its three windows by their captions, steps the Lav spin of the single-task window
with a real mouse click, saves through the real file dialog by typing a path, checks the
saved file byte for byte; then steps Lav of task 1 in the multi-task grid with a real
click and saves again from the single-task window, whose fields must show the grid's
value for the file to hold it; types Lmax into the single-task window and clicks a grid
spin, then types Lav into the grid and switches the task in the single-task window, and
checks that both typed values survive, in the windows and in the saved files; loads the
two-task example in the multi-task window and prints the job through Qt's real print dialog
into a PDF file (the machine has no printer, so the dialog offers a PDF file), whose text
pdftotext checks; steps Lav once more and ends the program with its 終了 button, answering
はい to the unsaved-changes question and saving through the real dialog.

Run inside an X server: xvfb-run -a python3 kaz_e2e_test.py BUILD_DIR/app/kaz
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
TWIPS_PER_PIXEL = 15.0

# Places on frmMain's client area, in twips: left, top, width, height.
UD_LAV = (4590, 630, 240, 375)
TXT_LMAX = (3990, 1080, 615, 270)
UD_TASK_N = (1785, 135, 240, 375)
CMD_SAVE = (7920, 180, 615, 330)
CMD_EXIT = (8640, 5040, 615, 375)
CMD_LOAD = (8760, 180, 585, 345)
# Places on frmML's client area: the Lav spin of grid row 1 (task 1).
UD_LAV_ROW1 = (1680, 1440, 240, 375)
ML_CMD_LOAD = (9480, 60, 615, 375)
ML_CMD_PRINT = (8280, 6240, 615, 375)
TXT_LAV_ROW1 = (1080, 1440, 615, 270)
ML_CMD_SAVE = (8640, 60, 615, 375)

MAIN_CAPTION = "NIOSH荷物取り扱い評価式ソフト KAZ ver.0.96"
MULTI_CAPTION = "複数タスク解析"
RESULT_CAPTION = "結果表示ウィンドウ"
SAVE_DIALOG_CAPTION = "保存ファイルの指定"
LOAD_DIALOG_CAPTION = "データファイルの指定"
PRINT_DIALOG_CAPTION = "(印刷|Print)"  # Qt's print dialog, translated or not

EXAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples",
                       "two-tasks.kaz")
# What the printed job must show, blanks left out: the comment, both task sheets with the
# second task's name, the CLI derivation and the file the set came from.
PRINTED = ["倉庫の入出庫作業", "タスクNo.1", "タスクNo.2", "棚入れ", "CLI", "two-tasks.kaz"]

# The start-up defaults, saved after one step up of Lav (5 -> 6).
CLEARED_TASK = b"\r\n" b" 1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 ,-1 , 1 , 1 \r\n"
EXPECTED = (b"kaz090\r\n" b"\r\n" b" 5 \r\n"
            b"\r\n" b" 1 , 6 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 8 , 1 , 1 \r\n"
            + CLEARED_TASK * 4)
# The same after one more step up of Lav in the grid (6 -> 7).
EXPECTED_AFTER_GRID = EXPECTED.replace(b" 1 , 6 , 10 ,", b" 1 , 7 , 10 ,")
# 44 typed as Lmax in frmMain, then a step up of Lav in the grid (7 -> 8).
EXPECTED_TYPED_MAIN = EXPECTED.replace(b" 1 , 6 , 10 ,", b" 1 , 8 , 44 ,")
# 33 typed as Lav in the grid, then the task switched to 2 and back in frmMain.
EXPECTED_TYPED_GRID = EXPECTED.replace(b" 1 , 6 , 10 ,", b" 1 , 33 , 44 ,")
# The two-task example, printed, then one step up of task 1's Lav in frmMain (5 -> 6),
# saved on the way out.
with open(EXAMPLE, "rb") as example_file:
    EXPECTED_ON_EXIT = example_file.read().replace(b" 1 , 5 , 10 ,", b" 1 , 6 , 10 ,", 1)
QUESTION_CAPTION = "KAZ"


class Failure(Exception):
    pass


def px(twips):
    return round(twips / TWIPS_PER_PIXEL)


def xdotool(*args, check=True):
    done = subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=20)
    if check and done.returncode != 0:
        raise Failure(f"xdotool {' '.join(args)}: {done.stderr.strip()}")
    return done.stdout.strip()


def wait_for(what, probe, timeout=20.0):
    """Polls probe() until it returns something truthy; fails after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = probe()
        if value:
            return value
        time.sleep(0.1)
    raise Failure(f"timed out waiting for {what}")


def find_window(caption, timeout=20.0):
    def probe():
        out = xdotool("search", "--onlyvisible", "--name", f"^{caption}$", check=False)
        return out.split()[0] if out else None
    return wait_for(f"the window '{caption}'", probe, timeout)


def geometry(window):
    fields = dict(line.split("=", 1) for line in xdotool("getwindowgeometry", "--shell", window).splitlines())
    return int(fields["X"]), int(fields["Y"]), int(fields["WIDTH"]), int(fields["HEIGHT"])


def click_control(window, place, lower=False):
    """A real click in the middle of the upper (or lower) part of a control placed in twips."""
    x0, y0, _, _ = geometry(window)
    left, top, width, height = place
    x = x0 + px(left) + px(width) // 2
    y = y0 + px(top) + min(px(height) // 4, 6)
    if lower:
        y = y0 + px(top) + px(height) - min(px(height) // 4, 6)
    xdotool("mousemove", "--sync", str(x), str(y))
    xdotool("click", "1")


def run(kaz_source):
    work = tempfile.mkdtemp(prefix="kaz-e2e-")
    try:
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        app = os.path.join(work, "app")
        os.mkdir(app)
        shutil.copy2(kaz_source, app)
        readme = os.path.join(os.path.dirname(kaz_source), "readme.txt")
        check_readme(readme)
        shutil.copy2(readme, app)
        data = os.path.join(work, "data")
        os.mkdir(data)
        target = os.path.join(data, "lift.kaz")

        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, HOME=work,
                   XDG_CONFIG_HOME=os.path.join(work, "config"),
                   QT_QPA_PLATFORM="xcb", LANG="C.UTF-8", LC_ALL="C.UTF-8",
                   # No print server: the print dialog offers only a PDF file, on any machine.
                   CUPS_SERVER=os.path.join(work, "no-cups.sock"))
        env.pop("QT_SCALE_FACTOR", None)
        opened = os.path.join(data, "opened.kaz")
        shutil.copyfile(EXAMPLE, opened)
        kaz = subprocess.Popen([os.path.join(app, "kaz"), opened], env=env)
        try:
            open_from_command_line(kaz, opened)
        finally:
            if kaz.poll() is None:
                kaz.kill()
                kaz.wait(timeout=10)

        kaz = subprocess.Popen([os.path.join(app, "kaz")], env=env)
        try:
            drive(kaz, target)
        finally:
            if kaz.poll() is None:
                kaz.kill()
                kaz.wait(timeout=10)

    finally:
        shutil.rmtree(work, ignore_errors=True)


def check_readme(path):
    raw = open(path, "rb").read()
    text = raw.decode("cp932")
    if "改訂NIOSH持ち上げ式" not in text or b"\n" in raw.replace(b"\r\n", b""):
        raise Failure(f"{path} is not the CP932 / CR LF explanation text")


def drive(kaz, target):
    main = find_window(MAIN_CAPTION)
    multi = find_window(MULTI_CAPTION)
    result = find_window(RESULT_CAPTION)
    wait_for("frmMain at its design size", lambda: geometry(main)[2:] == (642, 374))
    if geometry(multi)[:2] != (px(500), px(500)) or geometry(result)[:2] != (px(1000), px(1000)):
        raise Failure(f"windows misplaced: frmML {geometry(multi)}, frmRst {geometry(result)}")

    click_control(main, UD_LAV)
    save_from(main, target, EXPECTED)

    # A real click on the grid's spin of the current task: frmMain follows.
    xdotool("windowraise", multi)
    click_control(multi, UD_LAV_ROW1)
    time.sleep(0.5)  # the grid's recalculation and frmMain's refresh one tick later
    xdotool("windowraise", main)
    second = os.path.join(os.path.dirname(target), "lift2.kaz")
    save_from(main, second, EXPECTED_AFTER_GRID)

    # Typed in frmMain, not calculated; then a spin arrow of the grid: 44 stays.
    type_into(main, TXT_LMAX, "44")
    xdotool("windowraise", multi)
    click_control(multi, UD_LAV_ROW1)
    time.sleep(0.5)
    save_from(multi, os.path.join(os.path.dirname(target), "typed-main-grid.kaz"),
              EXPECTED_TYPED_MAIN, ML_CMD_SAVE)
    xdotool("windowraise", main)
    save_from(main, os.path.join(os.path.dirname(target), "typed-main.kaz"), EXPECTED_TYPED_MAIN)

    # Typed in the grid, not calculated; then the task switched in frmMain and back: 33 stays.
    type_into(multi, TXT_LAV_ROW1, "33")
    xdotool("windowraise", main)
    click_control(main, UD_TASK_N)
    time.sleep(0.5)
    click_control(main, UD_TASK_N, lower=True)
    time.sleep(0.5)
    save_from(main, os.path.join(os.path.dirname(target), "typed-grid.kaz"), EXPECTED_TYPED_GRID)
    xdotool("windowraise", multi)
    save_from(multi, os.path.join(os.path.dirname(target), "typed-grid-ml.kaz"),
              EXPECTED_TYPED_GRID, ML_CMD_SAVE)

    xdotool("windowraise", main)

    print_job(multi, os.path.dirname(target))

    # A change not yet saved: 終了 asks, はい (the default button, a real Return) saves
    # through the real dialog, and the program ends.
    xdotool("windowraise", main)
    click_control(main, UD_LAV)
    click_control(main, CMD_EXIT)
    question = find_window(QUESTION_CAPTION)
    xdotool("windowfocus", "--sync", question)
    xdotool("key", "Return")
    third = os.path.join(os.path.dirname(target), "lift3.kaz")
    type_into_save_dialog(third, EXPECTED_ON_EXIT)
    try:
        code = kaz.wait(timeout=15)
    except subprocess.TimeoutExpired:
        raise Failure("kaz did not end after 終了")
    if code != 0:
        raise Failure(f"kaz ended with status {code}")


def title_pattern(title):
    """xdotool's --name is a regular expression: the title's dots and star taken literally."""
    return title.replace(".", "\\.").replace("*", "\\*")


def window_named(window, title):
    """Whether `window` has exactly that title now."""
    return xdotool("getwindowname", window, check=False) == title


def open_from_command_line(kaz, opened):
    """kaz FILE: the file is loaded and named in the title; an unsaved change is marked with
    "*"; 読込 asks first, and キャンセル keeps the change."""
    name = os.path.basename(opened)
    main = find_window(title_pattern(f"{MAIN_CAPTION} - {name}"))
    click_control(main, UD_LAV)
    wait_for("the title to mark the change", lambda: window_named(main, f"{MAIN_CAPTION} - {name}*"))

    click_control(main, CMD_LOAD)
    question = find_window(QUESTION_CAPTION)
    xdotool("windowfocus", "--sync", question)
    xdotool("key", "Escape")  # キャンセル
    wait_for("the question to close", lambda: not xdotool(
        "search", "--onlyvisible", "--name", f"^{QUESTION_CAPTION}$", check=False))
    if xdotool("search", "--onlyvisible", "--name", f"^{LOAD_DIALOG_CAPTION}$", check=False):
        raise Failure("the open dialog came after キャンセル")
    if not window_named(main, f"{MAIN_CAPTION} - {name}*"):
        raise Failure(f"title after キャンセル: {xdotool('getwindowname', main)}")

    # The change is still there: saved under another name, the file holds it.
    xdotool("windowraise", main)
    kept = os.path.join(os.path.dirname(opened), "kept.kaz")
    save_from(main, kept, EXPECTED_ON_EXIT)
    wait_for("the title to name the saved file", lambda: window_named(main, f"{MAIN_CAPTION} - kept.kaz"))
    click_control(main, CMD_EXIT)  # nothing unsaved: no question
    try:
        code = kaz.wait(timeout=15)
    except subprocess.TimeoutExpired:
        raise Failure("kaz did not end after 終了")
    if code != 0:
        raise Failure(f"kaz ended with status {code}")


def type_into(window, place, text):
    """Real keys into a field: the click selects its whole text, typing replaces it."""
    xdotool("windowraise", window)
    xdotool("windowfocus", "--sync", window)
    click_control(window, place)
    time.sleep(0.2)
    xdotool("type", "--delay", "15", text)


def save_from(window, target, expected, button=CMD_SAVE):
    """Saves through a window's 保存 and the real file dialog; checks the file byte for byte."""
    click_control(window, button)
    type_into_save_dialog(target, expected)


def type_into_save_dialog(target, expected):
    """Types the path into the real save dialog; checks the file byte for byte."""
    dialog = find_window(SAVE_DIALOG_CAPTION)
    xdotool("windowfocus", "--sync", dialog)
    xdotool("type", "--delay", "15", target)
    xdotool("key", "Return")
    saved = wait_for("the saved file", lambda: os.path.exists(target) and open(target, "rb").read())
    if saved != expected:
        raise Failure(f"saved file differs:\n{saved!r}\nexpected:\n{expected!r}")
    wait_for("the file dialog to close", lambda: not xdotool(
        "search", "--onlyvisible", "--name", f"^{SAVE_DIALOG_CAPTION}$", check=False))


def choose_file(caption, path):
    """Types a path into the real dialog of that caption and presses Enter."""
    dialog = find_window(caption)
    xdotool("windowfocus", "--sync", dialog)
    xdotool("type", "--delay", "15", path)
    xdotool("key", "Return")
    wait_for(f"the dialog '{caption}' to close", lambda: not xdotool(
        "search", "--onlyvisible", "--name", f"^{caption}$", check=False))


def print_job(multi, data):
    """Loads the example in frmML, prints the job through the real print dialog to a PDF."""
    example = os.path.join(data, "two-tasks.kaz")
    shutil.copyfile(EXAMPLE, example)
    xdotool("windowraise", multi)
    click_control(multi, ML_CMD_LOAD)
    choose_file(LOAD_DIALOG_CAPTION, example)

    pdf = os.path.join(data, "job.pdf")
    click_control(multi, ML_CMD_PRINT)
    dialog = find_window(PRINT_DIALOG_CAPTION)
    xdotool("windowfocus", "--sync", dialog)
    # Alt+F is the mnemonic of the output file field; its text is replaced by the path.
    xdotool("key", "alt+f")
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "15", pdf)
    xdotool("key", "Return")
    wait_for("the print dialog to close", lambda: not xdotool(
        "search", "--onlyvisible", "--name", f"^{PRINT_DIALOG_CAPTION}$", check=False))

    def text():
        if not os.path.exists(pdf):
            return None
        done = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True)
        return done.returncode == 0 and "".join(done.stdout.decode("utf-8").split())
    printed = wait_for("the printed PDF", text)
    missing = [part for part in PRINTED if part not in printed]
    if missing:
        raise Failure(f"the printed job lacks {missing}:\n{printed[:400]}")


def main():
    if len(sys.argv) != 2:
        print("usage: kaz_e2e_test.py PATH/TO/kaz", file=sys.stderr)
        return 2
    if (not os.environ.get("DISPLAY") or shutil.which("xdotool") is None
            or shutil.which("pdftotext") is None):
        print("SKIP: needs an X server (xvfb-run -a), xdotool and pdftotext")
        return SKIP
    try:
        run(os.path.abspath(sys.argv[1]))
    except Failure as failure:
        print(f"FAIL: {failure}")
        print("0 passed, 1 failed")
        return 1
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

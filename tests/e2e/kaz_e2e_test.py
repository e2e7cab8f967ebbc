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

Every wait is for a condition, never for a fixed time, so that a busy machine only makes the
test slower: a window with its caption, a dialog gone and the window under it painted again,
a file that exists and has stopped growing, a control's pixels (import, from ImageMagick) that
show the state the next step needs. Steps whose order the X event queue already fixes (a click
then a click of the same program) do not wait at all.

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
# The longest any one condition may take: generous, as other programs may keep both cores busy.
BOUND = 90.0
# Fusion's colours for selected text and for the frame of the field with the focus.
SELECTION = bytes((48, 140, 198))
FOCUS_FRAME = bytes((38, 112, 158))

# Places on frmMain's client area, in twips: left, top, width, height.
UD_LAV = (4590, 630, 240, 375)
TXT_LMAX = (3990, 1080, 615, 270)
UD_TASK_N = (1785, 135, 240, 375)
LBL_TASK_N = (1440, 195, 345, 225)
TXT_LAV = (3990, 630, 615, 270)
CAP_TASK_NAME = (2280, 210, 630, 180)  # a caption that never changes
CMD_SAVE = (7920, 180, 615, 330)
CMD_EXIT = (8640, 5040, 615, 375)
CMD_LOAD = (8760, 180, 585, 345)
# Places on frmML's client area: the Lav spin of grid row 1 (task 1).
UD_LAV_ROW1 = (1680, 1440, 240, 375)
ML_CMD_LOAD = (9480, 60, 615, 375)
ML_CMD_PRINT = (8280, 6240, 615, 375)
TXT_LAV_ROW1 = (1080, 1440, 615, 270)
ML_CMD_SAVE = (8640, 60, 615, 375)
ML_CAP_LAV = (1320, 930, 375, 375)  # a column heading that never changes
# Where the windows are moved once their start-up places are checked, side by side, so that
# none hides a control of another.
MULTI_PLACE = (0, 480)
RESULT_PLACE = (650, 0)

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


kaz_pid = None  # the program under test, whose windows type_path watches


def px(twips):
    return round(twips / TWIPS_PER_PIXEL)


def xdotool(*args, check=True):
    done = subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=BOUND)
    if check and done.returncode != 0:
        raise Failure(f"xdotool {' '.join(args)}: {done.stderr.strip()}")
    return done.stdout.strip()


def wait_for(what, probe, timeout=BOUND):
    """Polls probe() until it returns something truthy; fails after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = probe()
        if value:
            return value
        time.sleep(0.1)  # the polling interval, not a wait for anything
    raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")


def find_window(caption, timeout=BOUND):
    def probe():
        out = xdotool("search", "--onlyvisible", "--name", f"^{caption}$", check=False)
        return out.split()[0] if out else None
    return wait_for(f"the window '{caption}'", probe, timeout)


def wait_closed(caption):
    wait_for(f"the window '{caption}' to close", lambda: not xdotool(
        "search", "--onlyvisible", "--name", f"^{caption}$", check=False))


def grab(window, place):
    """The screen's pixels of a control placed in twips, as RGB bytes."""
    x0, y0, _, _ = geometry(window)
    left, top, width, height = place
    crop = f"{px(width)}x{px(height)}+{x0 + px(left)}+{y0 + px(top)}"
    done = subprocess.run(["import", "-window", "root", "-crop", crop, "-depth", "8", "rgb:-"],
                          capture_output=True, timeout=BOUND)
    if done.returncode != 0 or len(done.stdout) != 3 * px(width) * px(height):
        raise Failure(f"import of {crop}: {done.stderr.decode(errors='replace').strip()}")
    return done.stdout


def count(pixels, colour):
    return sum(1 for i in range(0, len(pixels), 3) if pixels[i:i + 3] == colour)


def steady(window, place):
    """The control's pixels once two grabs in a row agree (the program has drawn it)."""
    last = [None]

    def probe():
        now = grab(window, place)
        same = now == last[0]
        last[0] = now
        return same and now
    return wait_for("a control to stop changing", probe)


def wait_changed(what, window, place, *before):
    """Waits until a control shows none of the given looks, steadily; returns its new look."""
    last = [None]

    def probe():
        now = grab(window, place)
        same = now == last[0]
        last[0] = now
        return same and now not in before and now
    return wait_for(what, probe)


class Painted:
    """A caption of each analysis window that never changes, as first drawn: once a dialog over
    the windows has closed, the window is drawn again when its caption looks like that."""

    def __init__(self, main, multi):
        self.marks = {}
        for window, place in ((main, CAP_TASK_NAME), (multi, ML_CAP_LAV)):
            self.marks[window] = (place, wait_for(
                "a caption drawn", lambda: (lambda p: count(p, p[:3]) < len(p) // 3 and p)(
                    steady(window, place))))

    def wait(self):
        for window, (place, look) in self.marks.items():
            wait_for("the analysis windows drawn again", lambda: grab(window, place) == look)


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
        global kaz_pid
        kaz_pid = kaz.pid
        try:
            drive(kaz, target)
        except Failure:
            # What the screen showed, for the reader of a failed run.
            shot = os.environ.get("KAZ_E2E_SCREENSHOT")
            if shot:
                subprocess.run(["import", "-window", "root", shot], timeout=BOUND)
                print(f"screen: {shot}")
            raise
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
    for window, (x, y) in ((multi, MULTI_PLACE), (result, RESULT_PLACE)):
        xdotool("windowmove", "--sync", window, str(x), str(y))
        wait_for("a window at its new place", lambda: geometry(window)[:2] == (x, y))
    painted = Painted(main, multi)

    # A real click on frmMain's spin (5 -> 6), then 保存: the X queue keeps their order.
    lav5 = steady(main, TXT_LAV)
    click_control(main, UD_LAV)
    wait_changed("frmMain's Lav to step up", main, TXT_LAV, lav5)
    save_from(main, target, EXPECTED, painted)

    # A real click on the grid's spin of the current task (6 -> 7): frmMain's fields are
    # refilled within that click, so its 保存 that follows saves 7.
    click_control(multi, UD_LAV_ROW1)
    second = os.path.join(os.path.dirname(target), "lift2.kaz")
    save_from(main, second, EXPECTED_AFTER_GRID, painted)

    # Typed in frmMain, not calculated; then a spin arrow of the grid (7 -> 8): 44 stays.
    type_into(main, TXT_LMAX, "44")
    click_control(multi, UD_LAV_ROW1)
    save_from(multi, os.path.join(os.path.dirname(target), "typed-main-grid.kaz"),
              EXPECTED_TYPED_MAIN, painted, ML_CMD_SAVE)
    save_from(main, os.path.join(os.path.dirname(target), "typed-main.kaz"), EXPECTED_TYPED_MAIN,
              painted)

    # Typed in the grid, not calculated; then the task switched in frmMain and back: 33 stays.
    # The grid's typed text reaches the table on the presenter's next tick, so frmMain is
    # saved only once its Lav shows neither the 8 it had nor task 2's empty field.
    lav8 = steady(main, TXT_LAV)
    type_into(multi, TXT_LAV_ROW1, "33")
    task1 = steady(main, LBL_TASK_N)
    click_control(main, UD_TASK_N)
    task2 = wait_changed("task 2 in frmMain", main, LBL_TASK_N, task1)
    empty = steady(main, TXT_LAV)
    click_control(main, UD_TASK_N, lower=True)
    wait_changed("task 1 in frmMain again", main, LBL_TASK_N, task2)
    wait_changed("frmMain's Lav to show the 33 typed in the grid", main, TXT_LAV, lav8, empty)
    save_from(main, os.path.join(os.path.dirname(target), "typed-grid.kaz"), EXPECTED_TYPED_GRID,
              painted)
    save_from(multi, os.path.join(os.path.dirname(target), "typed-grid-ml.kaz"),
              EXPECTED_TYPED_GRID, painted, ML_CMD_SAVE)

    print_job(multi, os.path.dirname(target), painted)

    # A change not yet saved: 終了 asks, はい (the default button, a real Return) saves
    # through the real dialog, and the program ends.
    click_control(main, UD_LAV)
    click_control(main, CMD_EXIT)
    question = find_window(QUESTION_CAPTION)
    xdotool("windowfocus", "--sync", question)
    xdotool("key", "Return")
    third = os.path.join(os.path.dirname(target), "lift3.kaz")
    type_into_save_dialog(third, EXPECTED_ON_EXIT)
    try:
        code = kaz.wait(timeout=BOUND)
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
    click_control(main, CMD_SAVE)
    type_into_save_dialog(kept, EXPECTED_ON_EXIT)
    wait_for("the title to name the saved file", lambda: window_named(main, f"{MAIN_CAPTION} - kept.kaz"))
    click_control(main, CMD_EXIT)  # nothing unsaved: no question
    try:
        code = kaz.wait(timeout=BOUND)
    except subprocess.TimeoutExpired:
        raise Failure("kaz did not end after 終了")
    if code != 0:
        raise Failure(f"kaz ended with status {code}")


def type_into(window, place, text):
    """Real keys into a field: the click gives it the focus and selects its whole text (once
    the program has handled the click), then typing replaces that text."""
    xdotool("windowfocus", "--sync", window)
    click_control(window, place)
    wait_for("the field focused with its text selected", lambda: (
        lambda p: count(p, FOCUS_FRAME) >= 20 and count(p, SELECTION) >= 20)(grab(window, place)))
    xdotool("type", "--delay", "15", text)


def save_from(window, target, expected, painted, button=CMD_SAVE):
    """Saves through a window's 保存 and the real file dialog; checks the file byte for byte."""
    click_control(window, button)
    type_into_save_dialog(target, expected)
    painted.wait()


def finished_file(path, check=lambda data: True):
    """The bytes of a file once it exists and has stopped growing (and passes `check`)."""
    last = [None]

    def probe():
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            data = f.read()
        same = data == last[0]
        last[0] = data
        return same and data and check(data) and data
    return wait_for(f"the file {os.path.basename(path)}", probe)


def type_path(dialog, path):
    """Types a path into a dialog's file name field and presses Enter. The field's completion
    list pops up while the path is typed and would take that Enter for itself, so Enter waits
    until the program shows again only the windows it showed before (for an existing file,
    whose name the list may keep offering, until the program's windows stay as they are)."""
    def shown():
        return xdotool("search", "--onlyvisible", "--pid", str(kaz_pid), check=False).split()
    before = sorted(shown())
    exists = os.path.exists(path)
    xdotool("windowfocus", "--sync", dialog)
    xdotool("type", "--delay", "15", path)
    seen = []

    def list_closed():
        seen.append(sorted(shown()))
        return len(seen) >= 3 and seen[-1] == seen[-2] == seen[-3] and (
            exists or seen[-1] == before)
    wait_for("the completion list to close", list_closed)
    xdotool("key", "Return")


def type_into_save_dialog(target, expected):
    """Types the path into the real save dialog; checks the file byte for byte."""
    dialog = find_window(SAVE_DIALOG_CAPTION)
    type_path(dialog, target)
    wait_closed(SAVE_DIALOG_CAPTION)
    saved = finished_file(target)
    if saved != expected:
        raise Failure(f"saved file differs:\n{saved!r}\nexpected:\n{expected!r}")


def choose_file(caption, path):
    """Types a path into the real dialog of that caption and presses Enter."""
    type_path(find_window(caption), path)
    wait_closed(caption)


def print_job(multi, data, painted):
    """Loads the example in frmML, prints the job through the real print dialog to a PDF."""
    example = os.path.join(data, "two-tasks.kaz")
    shutil.copyfile(EXAMPLE, example)
    click_control(multi, ML_CMD_LOAD)
    choose_file(LOAD_DIALOG_CAPTION, example)
    painted.wait()

    pdf = os.path.join(data, "job.pdf")
    click_control(multi, ML_CMD_PRINT)
    dialog = find_window(PRINT_DIALOG_CAPTION)
    xdotool("windowfocus", "--sync", dialog)
    whole = (0, 0) + tuple(round(v * TWIPS_PER_PIXEL) for v in geometry(dialog)[2:])

    # Alt+F is the mnemonic of the output file field, which then selects its whole text: the
    # only selected text in the dialog. Pressed again while the dialog does not show it yet.
    def file_field_selected():
        xdotool("key", "alt+f")
        return wait_for_quietly(lambda: count(grab(dialog, whole), SELECTION) >= 200, 10.0)
    wait_for("the print dialog's file field, selected", file_field_selected)
    type_path(dialog, pdf)
    wait_closed(PRINT_DIALOG_CAPTION)

    def complete(data):
        return data.rstrip().endswith(b"%%EOF")
    finished_file(pdf, complete)
    done = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, timeout=BOUND)
    if done.returncode != 0:
        raise Failure(f"pdftotext: {done.stderr.decode(errors='replace').strip()}")
    printed = "".join(done.stdout.decode("utf-8").split())
    missing = [part for part in PRINTED if part not in printed]
    if missing:
        raise Failure(f"the printed job lacks {missing}:\n{printed[:400]}")
    painted.wait()


def wait_for_quietly(probe, timeout):
    """Like wait_for, but answers False instead of failing."""
    try:
        return wait_for("", probe, timeout)
    except Failure:
        return False


def main():
    if len(sys.argv) != 2:
        print("usage: kaz_e2e_test.py PATH/TO/kaz", file=sys.stderr)
        return 2
    if (not os.environ.get("DISPLAY")
            or any(shutil.which(tool) is None for tool in ("xdotool", "import", "pdftotext"))):
        print("SKIP: needs an X server (xvfb-run -a), xdotool, import (ImageMagick) and pdftotext")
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

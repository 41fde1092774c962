#!/usr/bin/python3
"""A drafter's afternoon with the bracket, in the workbench's window, with real keys and mouse clicks of the X server.

It opens the sample, adds a note of three paragraphs with a stacked fraction and a field of the file name, an
associative linear and a radius dimension and a table with a formula, makes the note annotative at 1:2, lays out a
sheet with two viewports and prints it to PDF, changes the geometry, saves under a new name, undoes everything, redoes
everything, saves and opens the file again. After each step it checks what the person would look at: the command line,
and the saved drawings, read by ezdxf.

Each step waits for the state it needs (a line on the command line, a window), never for a fixed time, and a step that
does not come about fails with its name and a picture of the screen (failure.png, in the folder that --keep names).
It starts a virtual X server of its own; JOURNEY_DISPLAY=:N works on that display instead, and JOURNEY_PICTURES=1 saves
a picture at the start of each step.

usage: bracket_journey.py BIN_FOLDER SAMPLE.dxf [--keep FOLDER]
"""

import argparse
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import ezdxf

STEP_SECONDS = 60
WINDOW_MANAGER_STARTS = 3
# The clicks below are where the window's tabs and the field dialog's rows are on a screen of this size.
SCREEN = "1280x800x24"


class JourneyFailure(Exception):
    pass


class Journey:
    def __init__(self, bin_folder, folder):
        self.bin = bin_folder
        self.folder = folder
        self.step_name = "start"
        self.pictures = []
        self.processes = []
        self.transcript_path = os.path.join(folder, "command-line.txt")

    # The programs

    def start_display(self):
        """A virtual X server of its own, on a display number that it chooses itself, so that runs side by side
        never share one. It repeats no key: on a busy machine xdotool may hold a key down long enough for the server
        to repeat it, and a letter typed once would come out six times."""
        read, write = os.pipe()
        self.processes.append(subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", SCREEN, "-nolisten", "tcp", "-r"], pass_fds=(write,),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        os.close(write)
        with os.fdopen(read) as chosen:
            number = chosen.readline().strip()
        if not number:
            raise JourneyFailure("the virtual X server did not start")
        os.environ["DISPLAY"] = f":{number}"

    def start(self, drawing):
        home = os.path.join(self.folder, "home")
        os.makedirs(home, mode=0o700, exist_ok=True)
        environment = dict(os.environ, XDG_CONFIG_HOME=home, XDG_DATA_HOME=home, XDG_RUNTIME_DIR=home,
                           XDG_CACHE_HOME=home)
        environment.pop("QT_QPA_PLATFORM", None)
        self.start_window_manager()
        self.transcript = open(self.transcript_path, "wb")
        self.workbench = subprocess.Popen([os.path.join(self.bin, "workbench"), drawing, "--echo"],
                                          stdout=self.transcript, stderr=subprocess.STDOUT, env=environment)
        self.processes.append(self.workbench)
        self.window = self.wait_for_window(pid=self.workbench.pid)
        self.xdotool("windowactivate", "--sync", self.window)
        self.wait_for(lambda: self.xdotool("getactivewindow") == self.window, "the keyboard in the workbench's window")

    def start_window_manager(self):
        """A window shown before the window manager runs is never given the keyboard by it, nor are the dialogs that
        it opens later: the first file dialog would wait for ever. A loaded machine's new X server sometimes refuses
        the window manager's first connection ("can't open display"), so it is started again."""
        for _ in range(WINDOW_MANAGER_STARTS):
            manager = subprocess.Popen(["matchbox-window-manager", "-use_titlebar", "no"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.processes.append(manager)
            if self.wait_for(lambda: manager.poll() is not None or self.window_manager_runs(), "the window manager") \
                    and manager.poll() is None:
                return
        self.fail(f"the window manager did not start in {WINDOW_MANAGER_STARTS} tries")

    def window_manager_runs(self):
        # Once one runs, the screen has an active window, or at least the property that names it, empty.
        result = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True)
        return result.returncode == 0 or "XGetWindowProperty[_NET_ACTIVE_WINDOW] failed" in result.stderr

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()

    def wait_for_end(self):
        deadline = time.monotonic() + STEP_SECONDS
        while self.workbench.poll() is None:
            if time.monotonic() > deadline:
                self.fail(f"the workbench did not end within {STEP_SECONDS} s")
            time.sleep(0.05)
        return self.workbench.returncode

    def xdotool(self, *arguments):
        result = subprocess.run(["xdotool", *map(str, arguments)], capture_output=True, text=True)
        return result.stdout.strip() if result.returncode == 0 else None

    # Waiting for states

    def step(self, name):
        if os.environ.get("JOURNEY_PICTURES"):
            subprocess.run([os.path.join(self.bin, "screen_grab"),
                            os.path.join(self.folder, f"{len(self.pictures):02}.png")], capture_output=True)
            self.pictures.append(name)
        self.step_name = name
        print(f"-- {name}", flush=True)

    def fail(self, why):
        # The screen as it was, for the one who reads the failure.
        picture = os.path.join(self.folder, "failure.png")
        subprocess.run([os.path.join(self.bin, "screen_grab"), picture], capture_output=True)
        raise JourneyFailure(f"step \"{self.step_name}\": {why}\n{self.windows()}")

    def windows(self):
        """The workbench's windows on the screen and which one has the keyboard, for the one who reads a failure."""
        if not getattr(self, "workbench", None):
            return ""
        shown = (self.xdotool("search", "--onlyvisible", "--pid", self.workbench.pid) or "").split()
        names = [f"{window} \"{self.xdotool('getwindowname', window)}\"" for window in shown]
        return f"windows shown: {', '.join(names) or 'none'}; active: {self.xdotool('getactivewindow')}"

    def wait_for(self, condition, what, seconds=STEP_SECONDS):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            found = condition()
            if found:
                return found
            if getattr(self, "workbench", None) and self.workbench.poll() is not None:
                self.fail(f"the workbench ended (exit code {self.workbench.returncode}) while waiting for {what}")
            time.sleep(0.05)
        self.fail(f"{what} did not come within {seconds} s; the command line ends with:\n{self.history()[-1500:]}")

    def history(self):
        if not os.path.exists(self.transcript_path):
            return ""
        with open(self.transcript_path, "rb") as transcript:
            return transcript.read().decode("utf-8", "replace")

    def wait_for_text(self, text, after=0):
        return self.wait_for(lambda: self.history().find(text, after) >= 0, f"\"{text}\" on the command line")

    def wait_for_window(self, name=None, pid=None, other_than=None):
        query = ["search", "--onlyvisible"] + (["--pid", pid] if pid else ["--name", f"^{re.escape(name)}$"])

        def shown():
            windows = [window for window in (self.xdotool(*query) or "").split("\n") if window and window != other_than]
            return windows[0] if windows else None
        return self.wait_for(shown, f"the window {name or pid}" + (" anew" if other_than else ""))

    def wait_for_drawing(self, path):
        """Until the window shows the drawing of the file as the current one: its title begins with the file's name."""
        name = os.path.basename(path)
        self.wait_for(lambda: (self.xdotool("getwindowname", self.window) or "").startswith(name),
                      f"the drawing {name} in the window")

    def wait_for_no_window(self, name):
        self.wait_for(lambda: not self.xdotool("search", "--onlyvisible", "--name", f"^{re.escape(name)}$"),
                      f"the window {name} to close")

    # Acting as a person

    def type(self, text):
        self.xdotool("type", "--delay", 3, "--", text)

    def key(self, *keys):
        self.xdotool("key", "--delay", 5, *keys)

    def answer(self, text):
        """Types an answer and waits until the command line shows it taken."""
        mark = len(self.history())
        self.type(text)
        self.key("Return")
        self.wait_for_text(f"{text}\n" if text else "\n", mark)

    def command(self, name, *answers):
        self.park_mouse()
        self.answer(name)
        for text in answers:
            self.answer(text)

    def park_mouse(self):
        # Over the command line, typed points are absolute: over the drawing the pointer boxes would take them,
        # the second as relative to the first.
        geometry = self.geometry(self.window)
        self.xdotool("mousemove", geometry["X"] + geometry["WIDTH"] // 2, geometry["Y"] + geometry["HEIGHT"] - 60)

    def geometry(self, window):
        shell = self.xdotool("getwindowgeometry", "--shell", window) or ""
        values = dict(line.split("=") for line in shell.split("\n") if "=" in line)
        return {key: int(value) for key, value in values.items() if key in ("X", "Y", "WIDTH", "HEIGHT")}

    def click_in(self, window, x, y):
        """A click at a point of a window, in pixels from its top left corner."""
        self.xdotool("mousemove", "--window", window, x, y)
        self.xdotool("click", 1)

    def save_as(self, path):
        self.command("SAVEAS")
        self.answer_file_dialog(path)
        self.wait_for(lambda: os.path.exists(path), f"the file {os.path.basename(path)}")

    def answer_file_dialog(self, path):
        dialog = self.wait_for(lambda: self.xdotool("getactivewindow") != self.window and self.xdotool("getactivewindow"),
                               "a file dialog")
        self.xdotool("key", "--window", dialog, "ctrl+a")
        self.type(path)
        self.key("Return")
        self.wait_for(lambda: self.xdotool("getactivewindow") == self.window, "the file dialog to close")


# What the saved drawings hold


def drawing(path):
    return ezdxf.readfile(path)


def added(document, sample, kind):
    """The entities of a kind in the model, or the objects, that the journey added to the sample's own."""
    def of_kind(drawn):
        entities = drawn.objects if kind == "DIMASSOC" else drawn.modelspace()
        return [entity for entity in entities if entity.dxftype() == kind]

    own = {entity.dxf.handle for entity in of_kind(sample)}
    return [entity for entity in of_kind(document) if entity.dxf.handle not in own]


def notes(document, sample):
    return added(document, sample, "MTEXT")


def dimensions(document, sample):
    return {entity.dimtype & 0xF: entity for entity in added(document, sample, "DIMENSION")}


# Values that change whenever a drawing is saved, and the names of the files themselves.
VOLATILE_HEADER = {"$TDUPDATE", "$TDUUPDATE", "$TDINDWG", "$TDUSRTIMER", "$HANDSEED", "$TDCREATE", "$TDUCREATE",
                   "$VERSIONGUID"}


# The widths and heights of a note at one of its scales.
MTEXT_CONTEXT_SIZES = {"40", "41", "42", "43", "44", "45", "46"}

# The centre, height and proportion of the model's view.
VIEW_CODES = {"12", "22", "40", "41"}


def contents(path, names=()):
    """The drawing's tags without what saving it again changes, and with the given file names made alike."""
    with open(path, encoding="utf-8", errors="replace") as file:
        lines = [line.strip() for line in file.read().split("\n")]
    pairs = list(zip(lines[0::2], lines[1::2]))
    kept = []
    skip = False
    record = None
    for code, value in pairs:
        if code == "9":
            skip = value in VOLATILE_HEADER
        elif code == "0":
            skip = False
            record = value
        elif code == "2" and record == "VPORT" and value == "*Active":
            record = "*Active"
        elif code == "100" and value.endswith("ObjectContextData"):
            record = value
        # Zooming is no step of the drawing's to undo: the view of the model is left out.
        if skip or (record == "*Active" and code in VIEW_CODES):
            continue
        # A note's sizes at each of its scales follow its laid-out text, which shows the file's name.
        if names and record == "AcDbMTextObjectContextData" and code in MTEXT_CONTEXT_SIZES:
            continue
        for name in names:
            value = value.replace(name, "FILE.dxf")
        kept.append((code, value))
    return kept


def first_difference(a, b):
    for index, (left, right) in enumerate(zip(a, b)):
        if left != right:
            return f"at pair {index}: {left} against {right}; before it {a[max(0, index - 4):index]}"
    return f"one has {abs(len(a) - len(b))} more pairs" if len(a) != len(b) else None


def run(bin_folder, sample, folder):
    journey = Journey(bin_folder, folder)
    work = os.path.join(folder, "bracket.dxf")
    shutil.copy(sample, work)
    # The drawing as this program writes it, to compare the drawing with once everything is undone.
    baseline = os.path.join(folder, "baseline.dxf")
    subprocess.run([os.path.join(bin_folder, "workbench"), work, "--save", baseline], check=True,
                   stdout=subprocess.DEVNULL)
    try:
        if not os.environ.get("JOURNEY_DISPLAY"):
            journey.start_display()
        else:
            os.environ["DISPLAY"] = os.environ["JOURNEY_DISPLAY"]
        walk(journey, folder, work, baseline)
    finally:
        journey.stop()


def walk(journey, folder, work, baseline):
    j = journey
    j.step("open the bracket")
    j.start(work)
    j.wait_for_drawing(work)
    j.command("ZOOM", "W", "-70,-30", "70,110")

    j.step("a note of three paragraphs with a stacked fraction and the file name")
    j.command("NOTE", "230,120", "340,60")
    j.wait_for_window("Note Formatting")
    j.type("Ream the bore to size.")
    j.key("Return")
    j.type("Chamfer 1/2 ")
    j.wait_for_window("AutoStack Defaults")
    j.key("Return")
    j.wait_for_no_window("AutoStack Defaults")
    j.type("x 45 deg.")
    j.key("Return")
    j.type("Drawing file: ")
    j.key("ctrl+f")
    field = j.wait_for_window("Field")
    j.click_in(field, 50, 118)  # the category Document
    j.click_in(field, 301, 117)  # its Filename
    j.click_in(field, 19, 316)  # Filename only
    j.click_in(field, 362, 637)  # OK
    j.wait_for_no_window("Field")
    j.key("ctrl+Return")
    j.wait_for_no_window("Note Formatting")

    j.step("a linear dimension of a line and a radius dimension of a circle, both associative")
    j.command("DIMLINEAR", "", "4,25", "18,25")
    # The sample's dimension style gives whole millimetres.
    j.wait_for_text("Dimension text = 25")
    j.command("DIMRADIUS", "19.799,84.799", "35,90")
    j.wait_for_text("Dimension text = 28")

    j.step("a table of three columns and a row of data with a formula")
    # The new table opens its title at once; the cells follow one after another, as a person types them: Tab goes on
    # to the next cell, the title filling its row. Each cell has a tool bar of its own, and the person sees the next
    # one come before typing on.
    j.command("TABLE", "3", "1", "-220,100")
    bar = j.wait_for_window("Note Formatting")
    for index, text in enumerate(["Parts", "Count", "Spare", "Sum", "2", "3", "=A3+B3"]):
        if index:
            j.key("Tab")
            bar = j.wait_for_window("Note Formatting", other_than=bar)
        j.type(text)
    j.key("ctrl+Return")
    j.wait_for_no_window("Note Formatting")

    j.step("the note annotative, at 1:1 and 1:2")
    j.command("ANNOTATIVE", "235,117", "", "")
    j.command("-OBJECTSCALE", "235,117", "", "Add", "1:2", "?")
    j.wait_for_text("Scales of the objects: 1:1, 1:2.")
    j.key("Escape")

    j.step("the annotations, saved")
    annotated = os.path.join(folder, "annotated.dxf")
    j.save_as(annotated)
    check_annotations(j, annotated, baseline, linear=25.2872, radius=28)

    j.step("a sheet with two viewports")
    j.click_in(j.window, 107, 647)  # the tab Layout1
    # A sheet shown for the first time is given a viewport into the model: it gives way to the two.
    j.command("ERASE", "L", "")
    j.command("VIEWPORT", "Two", "Vertical", "Fit")

    j.step("the sheet printed to PDF")
    pdf = os.path.join(folder, "sheet.pdf")
    j.command("PLOT", "", "PDF", "")
    j.answer_file_dialog(pdf)
    j.wait_for_text("Plotted to sheet.pdf.")
    pages = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    if not re.search(r"^Pages:\s+[1-9]", pages, re.M):
        j.fail(f"the PDF has no pages: {pages!r}")

    j.step("the geometry changed, and the dimensions follow")
    j.click_in(j.window, 33, 647)  # the tab Model
    j.command("ROTATE", "4,25", "", "4,12", "10")
    j.command("SCALE", "19.799,84.799", "", "0,65", "1.1")
    # Names of one length: the field's text, and so its length, is compared.
    changed = os.path.join(folder, "changed.dxf")
    j.save_as(changed)
    check_annotations(j, changed, baseline, linear=25.2872 * math.cos(math.radians(10)), radius=30.8)
    # The sheet's own viewport is the first; the others look into the model, side by side, each half the sheet.
    viewports = [viewport.dxf for viewport in drawing(changed).layouts.get("Layout1").query("VIEWPORT")
                 if viewport.dxf.id > 1]
    described = [(round(v.center.x), round(v.center.y), round(v.width), round(v.height)) for v in viewports]
    if len(viewports) != 2 or not side_by_side(*viewports):
        j.fail(f"the sheet's viewports into the model (centre, width, height) are {described}, not two side by side")

    j.step("everything undone")
    j.command("UNDO", "Back")
    j.wait_for_text("Undid everything")
    undone = os.path.join(folder, "undone.dxf")
    j.save_as(undone)
    difference = first_difference(contents(baseline), contents(undone))
    if difference:
        j.fail(f"the drawing is not the one opened: {difference}")

    j.step("everything redone")
    j.command("REDON", "1000")
    j.wait_for_text("Redid SCALE")
    redone = os.path.join(folder, "redrawn.dxf")
    j.save_as(redone)
    names = ("changed.dxf", "redrawn.dxf")
    difference = first_difference(contents(changed, names), contents(redone, names))
    if difference:
        j.fail(f"the drawing is not the one before undoing: {difference}")

    j.step("the saved drawing opened again")
    j.command("CLOSE")
    j.command("OPEN")
    j.answer_file_dialog(redone)
    j.wait_for_drawing(redone)
    reopened = os.path.join(folder, "revisit.dxf")
    j.save_as(reopened)
    names = ("revisit.dxf", "redrawn.dxf")
    difference = first_difference(contents(redone, names), contents(reopened, names))
    if difference:
        j.fail(f"the drawing opened again is not the one saved: {difference}")

    j.step("the workbench closed")
    j.command("QUIT")
    code = j.wait_for_end()
    # Under the sanitizers a fault, or memory left at the end, is reported on the program's own output.
    report = re.search(r"^.*(Sanitizer|runtime error).*$", j.history(), re.M)
    if report:
        j.fail(f"the sanitizers report: {report.group(0)}")
    if code != 0:
        j.fail(f"the workbench ended with the exit code {code}")


def check_annotations(j, path, baseline, linear, radius):
    saved = drawing(path)
    sample = drawing(baseline)
    note = notes(saved, sample)
    if len(note) != 1:
        j.fail(f"{len(note)} notes were saved, not one")
    text = note[0].text
    if text.count("\\P") != 2 or "\\S1#2;" not in text:
        j.fail(f"the note's text is {text!r}: not three paragraphs with a stacked 1/2")
    if os.path.basename(path) not in note[0].plain_text():
        j.fail(f"the field shows {note[0].plain_text()!r}, not the file's name {os.path.basename(path)}")
    dims = dimensions(saved, sample)
    for kind, name, value in ((0, "linear", linear), (4, "radius", radius)):
        if kind not in dims:
            j.fail(f"there is no {name} dimension")
        measured = dims[kind].dxf.get("actual_measurement")
        if measured is None or abs(measured - value) > 1e-3:
            j.fail(f"the {name} dimension measures {measured}, not {value:.4f}")
    associations = added(saved, sample, "DIMASSOC")
    if len(associations) != 2:
        j.fail(f"{len(associations)} dimensions are associative, not two")
    tables = [entity for entity in saved.modelspace() if entity.dxftype() == "ACAD_TABLE"]
    if len(tables) != 1:
        j.fail(f"{len(tables)} tables were saved, not one")
    values = table_values(path)
    # Each word whole: a key lost on the way from one cell to the next takes a letter or a cell.
    lost = [word for word in ("Parts", "Count", "Spare", "Sum") if word not in values]
    if lost:
        j.fail(f"the table holds {values}, without the cells {lost}")
    if "5.00" not in values or not any("A3+B3" in value for value in values):
        j.fail(f"the table holds {values}, not the sum =A3+B3 of 2 and 3")


def side_by_side(left, right):
    near = lambda a, b: abs(a - b) < 1.5
    return near(left.width, right.width) and near(left.height, right.height) and \
        near(left.center.y, right.center.y) and near(abs(left.center.x - right.center.x), left.width)


def table_values(path):
    """The texts of the table entity's tags."""
    pairs = contents(path)
    values = []
    inside = False
    for code, value in pairs:
        if code == "0":
            inside = value == "ACAD_TABLE"
        elif inside:
            values.append(value)
    return values


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin")
    parser.add_argument("sample")
    parser.add_argument("--keep")
    arguments = parser.parse_args()
    folder = arguments.keep or tempfile.mkdtemp(prefix="journey-")
    os.makedirs(folder, exist_ok=True)
    try:
        run(arguments.bin, arguments.sample, folder)
    except JourneyFailure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        if not arguments.keep:
            shutil.rmtree(folder, ignore_errors=True)
    print("The journey went as a drafter expects.")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The Windows saver end to end: Wine on a virtual display (Xvfb), driven
with xdotool, judged on screenshots and exit codes.

usage: saver_e2e.py [--monitor-list MONITOR_LIST] [--tool IMAGESAVER_TOOL] SAVER MPEGDLL PREVIEW_HOST WINDOW_TEXT
                    WORK_DIR [SCENARIO...]
Screenshots of every scenario stay in WORK_DIR/shots. The "made" scenario
makes its saver with IMAGESAVER_TOOL (the Windows tool), which it needs.

The "monitors-*" scenarios run on a display of two monitors of different
sizes: Xorg with its dummy driver (Xvfb's screens are separate X screens, not
monitors of one desktop Wine could see), its outputs placed with xrandr;
MONITOR_LIST prints what Wine's EnumDisplayMonitors reports.
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import time
import wave
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dummy_xorg import PRIMARY_MONITOR, SECOND_MODE, prepare_monitors, start_display  # noqa: E402

RED, GREEN, BLUE = (255, 0, 0), (0, 255, 0), (0, 0, 255)
SCREEN = (800, 600)


def write_bmp(path, width, height, rgb):
    row = bytes((rgb[2], rgb[1], rgb[0])) * width
    row += b"\0" * ((4 - len(row) % 4) % 4)
    pixels = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def pattern_bmp(width, height):
    """A 24-bit BMP whose every pixel differs from its neighbours, so that any motion shows."""
    rows = []
    for y in range(height):
        row = bytes(c for x in range(width) for c in ((x * 5) % 256, (y * 3) % 256, ((x + y) * 2) % 256))
        rows.append(row + b"\0" * ((4 - len(row) % 4) % 4))
    pixels = b"".join(reversed(rows))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def hold_shots(t, name, point):
    """Waits for a picture at `point`, lets its transition end, and answers two
    screenshots of its hold half a second apart."""
    end = time.time() + 40
    while time.time() < end and t.shot(name).pixel(*point) == (0, 0, 0):
        time.sleep(0.2)
    time.sleep(2)  # the transition has ended: the picture holds
    first = t.shot(name + "-a")
    time.sleep(0.5)
    return first, t.shot(name + "-b")


def changed_points(first, second, box):
    return sum(1 for point in box if first.pixel(*point) != second.pixel(*point))


def hold_changes(t, name, box):
    """The points of `box` that differ between two screenshots of the hold half a second apart."""
    return changed_points(*hold_shots(t, name, box[len(box) // 2]), box)


def pan_zoom_failures(t, start_saver, centre):
    """One patterned picture held for long, with PanZoom on and off:
    `start_saver(name, on)` starts the show and answers its process; the
    picture lies about `centre`."""
    failures = []
    box = [(x, y) for x in range(centre[0] - 150, centre[0] + 150, 3) for y in range(centre[1] - 100, centre[1] + 100, 3)]
    for on in (1, 0):
        name = "panzoom-%d" % on
        p = start_saver(name, on)
        changed = hold_changes(t, name, box)
        print("%s: %d of %d points changed in half a second of the hold" % (name, changed, len(box)))
        if on and changed < len(box) // 10:
            if os.environ.get("IMAGESAVER_SANITIZED"):
                # Frames drawn under a sanitizer are too slow to move: the motion stops, as designed.
                print("%s: a sanitized build, whose motion may stop for slow frames" % name)
            else:
                failures.append("pan-zoom on: only %d of %d points changed in half a second" % (changed, len(box)))
        if not on and changed:
            failures.append("pan-zoom off: %d points changed in half a second of the hold" % changed)
        t.xdotool("key", "space")
        ended(p, 20)
        stop(p)
    return failures


def png_file(side, depth, colour_type, row):
    """A side x side PNG whose every row is `row` (its filter byte first)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    packer = zlib.compressobj(1)
    data = b"".join(packer.compress(row) for _ in range(side)) + packer.flush()
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, depth, colour_type, 0, 0, 0)) +
            chunk(b"IDAT", data) + chunk(b"IEND", b""))


def write_flat_png(path, side, rgb):
    """A side x side PNG of one colour."""
    with open(path, "wb") as f:
        f.write(png_file(side, 8, 2, b"\0" + bytes(rgb) * side))


def slow_png(side):
    """A side x side PNG that is slow to decode though small to store: 16-bit
    samples with alpha, every row through the Paeth filter. Fully transparent:
    it shows as the background."""
    return png_file(side, 16, 6, b"\4" + bytes(side * 8))


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    parts, pos = [], 0
    while len(parts) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        parts.append(data[start:pos])
    pos += 1
    width, height, maxval = int(parts[1]), int(parts[2]), int(parts[3])
    step = 2 if maxval > 255 else 1
    return width, height, data[pos:], step


def tone_mp3(path, seconds):
    """An MP3 of a quiet tone made with lame; False where lame is missing."""
    if not shutil.which("lame"):
        return False
    wav = path[:-4] + ".wav"
    with wave.open(wav, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(22050)
        w.writeframes(b"".join(struct.pack("<h", 2000 if (i // 25) % 2 else -2000) for i in range(22050 * seconds)))
    subprocess.run(["lame", "--quiet", wav, path], check=True)
    os.remove(wav)
    return True


def open_files(pid):
    """The files process `pid` has open."""
    folder = "/proc/%d/fd" % pid
    found = []
    for fd in os.listdir(folder) if os.path.isdir(folder) else []:
        try:
            found.append(os.readlink(os.path.join(folder, fd)))
        except OSError:
            pass
    return found


class Shot:
    def __init__(self, path):
        self.width, self.height, self.data, self.step = read_ppm(path)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3 * self.step
        return tuple(self.data[i + c * self.step] for c in range(3))


def near(a, b, tolerance=40):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def caption_and_background_failures(shot, screen):
    """A full-screen show's caption near the bottom (bright pixels in the last
    80 rows) and the black background around a picture smaller than the screen."""
    failures = []
    bright = sum(1 for y in range(screen[1] - 80, screen[1]) for x in range(0, screen[0], 2)
                 if min(shot.pixel(x, y)) > 200)
    if bright < 50:
        failures.append("no caption near the bottom (%d bright pixels)" % bright)
    for corner in ((5, 5), (screen[0] - 5, screen[1] // 2)):
        if not near(shot.pixel(*corner), (0, 0, 0)):
            failures.append("the screen is not black around the picture at %s: %s" % (corner, shot.pixel(*corner)))
    return failures




# Pictures that fill the screen: two 240 x 320 portraits, red and blue, on an
# 800 x 600 screen with BlurredBackground and PortraitPairs. The pair is 240
# + 16 (the gap: a 48th of the width) + 240 wide, centred: red at 152..392,
# blue at 408..648; the margins are each one's blurred, darkened copy.
FILL_SET = {"BlurredBackground": 1, "PortraitPairs": 1}
FILL_PAIR = ((272, 300), (528, 300))
FILL_MARGINS = ((20, 300), (780, 300))


def write_fill_pictures(folder):
    for name, colour in (("red.bmp", RED), ("blue.bmp", BLUE)):
        write_bmp(os.path.join(folder, name), 240, 320, colour)


def fill_failures(t, label):
    """The pair side by side and the margins each picture's own dark colour."""
    if t.wait_colour(label, FILL_PAIR[0], RED) is None:
        return ["the red portrait never showed left of the centre"]
    shot = t.shot(label + "-pair")
    failures = []
    if not near(shot.pixel(*FILL_PAIR[1]), BLUE):
        failures.append("no blue portrait beside the red one: %s" % (shot.pixel(*FILL_PAIR[1]),))
    for point, channel in zip(FILL_MARGINS, (0, 2)):
        pixel = shot.pixel(*point)
        others = [v for c, v in enumerate(pixel) if c != channel]
        if not 80 <= pixel[channel] <= 200 or max(others) > 40:
            failures.append("the margin at %s is not its picture's colour darkened: %s" % (point, pixel))
    return failures


class Session:
    """One virtual display and one Wine prefix for all scenarios. With
    `monitor_list`, the display is Xorg's dummy driver with two monitors
    (`arrange` places the second one); otherwise Xvfb with one screen."""

    def __init__(self, saver, library, preview_host, window_text, work, monitor_list=None, tool=None):
        self.saver_exe, self.library, self.work, self.tool = saver, library, work, tool
        self.preview_host, self.window_text, self.monitor_list = preview_host, window_text, monitor_list
        self.shots = os.path.join(work, "shots")
        os.makedirs(self.shots, exist_ok=True)
        self.display = ":%d" % ((190 if monitor_list else 90) + os.getpid() % 100)
        self.server = start_display(self.display, work, bool(monitor_list), SCREEN)
        self.env = dict(os.environ, DISPLAY=self.display, WINEDEBUG="-all",
                        WINEPREFIX=os.environ.get("WINEPREFIX", os.path.join(work, "wineprefix")))
        # The picture indexes go to the work folder, not the Wine user's cache.
        self.cache = os.path.join(work, "cache")
        self.env["IMAGESAVER_CACHE"] = "Z:" + self.cache.replace("/", "\\")
        os.makedirs(os.path.dirname(self.env["WINEPREFIX"].rstrip("/")), exist_ok=True)
        self.wine = shutil.which("wine64") or "/usr/lib/wine/wine64"
        self.arranged = None
        if monitor_list:
            prepare_monitors(self.xrandr)

    def close(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.server.terminate()
        self.server.wait()

    # --- the monitors (the dummy driver's display) -----------------------------
    def xrandr(self, *args):
        return subprocess.run(["xrandr", *args], env=self.env, capture_output=True, text=True).stdout

    def arrange(self, side):
        """The second monitor `right` or `left` of the primary, or `off`."""
        if side == "off":
            self.xrandr("--output", "DUMMY1", "--off")
        else:
            self.xrandr("--output", "DUMMY1", "--mode", SECOND_MODE[0], "--%s-of" % side, "DUMMY0")
        if self.arranged != side:
            self.arranged = side
            time.sleep(1)

    def outputs(self):
        """The monitors in X's root-window coordinates: {output: (left, top, right, bottom)}."""
        found = {}
        for m in re.finditer(r"^(\S+) connected (?:primary )?(\d+)x(\d+)\+(\d+)\+(\d+)", self.xrandr(), re.M):
            w, h, x, y = (int(v) for v in m.groups()[1:])
            found[m.group(1)] = (x, y, x + w, y + h)
        return found

    def wine_desk(self):
        """What the saver's side sees: [(left, top, right, bottom, primary)] from EnumDisplayMonitors and
        [(left, top, right, bottom)] of the visible "Screen Show" windows."""
        _, out = self.run(self.monitor_list)
        monitors, windows = [], []
        for line in out.splitlines():
            parts = line.split()
            if parts[:1] == ["monitor"]:
                monitors.append(tuple(int(v) for v in parts[2:7]))
            elif parts[:1] == ["window"]:
                windows.append(tuple(int(v) for v in parts[1:5]))
        return sorted(monitors), sorted(windows)

    # --- the saver under test -------------------------------------------------
    def make_saver(self, name, settings, pictures, entries=()):
        """`pictures`: (file name, colour or the file's bytes) beside the saver;
        `entries`: further [Pictures] keys as written."""
        folder = os.path.join(self.work, name)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        shutil.copy(self.saver_exe, os.path.join(folder, "E2E.scr"))
        if os.path.exists(self.library):
            shutil.copy(self.library, folder)
        lines = []
        for section, values in settings.items():
            lines.append("[%s]" % section)
            lines += ["%s=%s" % kv for kv in values.items()]
        lines.append("[Pictures]")
        for file_name, content in pictures:
            path = os.path.join(folder, file_name)
            if isinstance(content, bytes):
                with open(path, "wb") as f:
                    f.write(content)
            elif file_name.endswith(".png"):
                write_flat_png(path, 320, content)
            else:
                write_bmp(path, 320, 240, content)
            lines.append("C:\\Moved\\%s=1" % file_name)
        lines += ["%s=1" % entry for entry in entries]
        with open(os.path.join(folder, "E2E.002"), "w", newline="\r\n") as f:
            f.write("\n".join(lines) + "\n")
        return os.path.join(folder, "E2E.scr")

    def start(self, program, *args):
        log = open(os.path.join(self.work, "wine.log"), "ab")
        return subprocess.Popen([self.wine, program, *args], env=self.env, stdout=log, stderr=log,
                                stdin=subprocess.DEVNULL)

    def run(self, program, *args, timeout=60):
        out = os.path.join(self.work, "out.txt")
        with open(out, "wb") as f:
            rc = subprocess.run([self.wine, program, *args], env=self.env, stdout=f, stderr=subprocess.DEVNULL,
                                stdin=subprocess.DEVNULL, timeout=timeout).returncode
        with open(out, "rb") as f:
            return rc, f.read().decode("latin-1")

    # --- the display ------------------------------------------------------------
    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True).stdout

    def window_exists(self, title):
        return self.xdotool("search", "--name", "^%s$" % title).strip() != ""

    def wait_window(self, title, timeout=40):
        end = time.time() + timeout
        while time.time() < end:
            if self.window_exists(title):
                return True
            time.sleep(0.3)
        return False

    def shot(self, label):
        path = os.path.join(self.shots, label + ".ppm")
        subprocess.run(["import", "-display", self.display, "-window", "root", "-depth", "8", "ppm:" + path],
                       env=self.env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["convert-im6.q16", path, path[:-4] + ".png"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        return Shot(path)

    def wait_colour(self, label, point, colour, timeout=40):
        """Screenshots until `point` shows `colour`; the time it did, or None."""
        end = time.time() + timeout
        while time.time() < end:
            shot = self.shot(label)
            if near(shot.pixel(*point), colour):
                return time.time()
            time.sleep(0.2)
        return None


def dismiss_information(t, process):
    """Presses OK in the "Information" box as a user would; a busy machine may need a second press."""
    for _ in range(3):
        # Without a window manager the keyboard focus stays where it was: give it to the box.
        for window in t.xdotool("search", "--name", "^Information$").split():
            t.xdotool("windowfocus", "--sync", window)
        t.xdotool("key", "Return")
        if ended(process, 8) is not None:
            return


def run_scenarios(session, names, scenarios):
    """Runs the named scenarios in turn on `session`, says how each went, closes the
    session; 1 when any failed, else 0."""
    failed = []
    try:
        for name in names:
            began = time.time()
            failures = scenarios[name](session)
            print("%-13s %s (%.0f s)" % (name, "ok" if not failures else "FAILED", time.time() - began), flush=True)
            for failure in failures:
                print("    " + failure, flush=True)
            failed += failures
    finally:
        session.close()
    print("screenshots: " + session.shots)
    return 1 if failed else 0


def ended(process, timeout):
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        return None


def stop(process):
    if process.poll() is None:
        process.kill()
        process.wait()


BASE = {
    "Set": {"ImageInterval": 2, "EffectSpeed": 1, "RandomImage": 0, "AllowReverseTransition": 0,
            "BackgroundColor": 0, "KeyboardPress": 1, "MouseMove": 0, "MousePress": 0, "ShowCursor": 0,
            "Back_Mode_UseColor": 1, "StetchImage": 0},
    "Caption": {"Position": 0},
}
CENTRE = (SCREEN[0] // 2, SCREEN[1] // 2)


def settings(set_values=None, caption=None, styles=None):
    """`styles`: the transition styles left on (all by default)."""
    s = {"Set": dict(BASE["Set"]), "Caption": dict(BASE["Caption"])}
    s["Set"].update(set_values or {})
    s["Caption"].update(caption or {})
    if styles is not None:
        s["Transitions"] = {str(style * 3): 0 for style in range(1, 128) if style not in styles}
    return s


# --- scenarios: each returns a list of failures ---------------------------------
def full_screen_show(t):
    caption = {"Position": 3, "IncludeFilename": 0, "IncludeAdditionalText": 1, "AddtionalText": "CAPTION HERE",
               "FontName": "Arial", "FontSize": 28, "FontColor": 16777215, "FontBold": 1}
    scr = t.make_saver("show", settings(caption=caption), [("red.bmp", RED), ("green.bmp", GREEN)])
    p = t.start(scr, "/s")
    failures = []
    if not t.wait_window("Screen Show"):
        failures.append("no 'Screen Show' window")
    red_at = t.wait_colour("show-first", CENTRE, RED)
    if red_at is None:
        failures.append("the first picture (red) never showed at the centre")
    else:
        failures += caption_and_background_failures(t.shot("show-caption"), SCREEN)
        green_at = t.wait_colour("show-second", CENTRE, GREEN, timeout=30)
        if green_at is None:
            failures.append("the second picture (green) never showed")
        elif green_at - red_at < 1.5:
            failures.append("the second picture came after %.1f s, before the 2 s interval" % (green_at - red_at))
        elif green_at - red_at > 8:
            # The interval, a ten-frame transition and the screenshots' pace fit well within this.
            failures.append("the second picture came after %.1f s, long after the 2 s interval" % (green_at - red_at))
        else:
            print("the second picture came %.1f s after the first (interval 2 s)" % (green_at - red_at))
    t.xdotool("key", "space")
    rc = ended(p, 20)
    if rc != 0:
        failures.append("a key press did not end the saver with code 0 (%s)" % rc)
    stop(p)
    return failures


def fill_screen(t):
    """Two portraits side by side on their blurred, darkened copies."""
    scr = t.make_saver("fill", settings(FILL_SET), [("red.bmp", RED), ("blue.bmp", BLUE)])
    write_fill_pictures(os.path.dirname(scr))
    p = t.start(scr, "/s")
    failures = [] if t.wait_window("Screen Show") else ["no 'Screen Show' window"]
    failures += fill_failures(t, "fill")
    stop(p)
    return failures


def pan_zoom(t):
    """Screenshots half a second apart during a hold differ with PanZoom on and are the same with it off."""
    def start(name, on):
        scr = t.make_saver(name, settings({"PanZoom": on, "ImageInterval": 30}), [("pattern.bmp", pattern_bmp(400, 300))])
        return t.start(scr, "/s")
    return pan_zoom_failures(t, start, CENTRE)


def start_show(t, name, set_values):
    scr = t.make_saver(name, settings(set_values), [("red.bmp", RED)])
    p = t.start(scr, "/s")
    if not t.wait_window("Screen Show") or t.wait_colour(name, CENTRE, RED) is None:
        stop(p)
        return None
    time.sleep(2.5)  # a fresh mouse-move budget
    return p


def wiggle(t, moves):
    """`moves` small mouse moves, as fast as xdotool goes."""
    for d in (5, -5) * (moves // 2):
        t.xdotool("mousemove_relative", "--", str(d), "0")


def mouse_move_failures(t, p):
    """With MouseMove on: six moves are tolerated, continued movement ends the
    show (process `p`) with code 0. Both programs' exit scenarios share it."""
    failures = []
    wiggle(t, 6)
    if ended(p, 1.0) is not None:
        failures.append("MouseMove: six moves closed the show")
    for _ in range(4):  # bursts of seven and more within one period
        wiggle(t, 10)
        if ended(p, 1.0) is not None:
            break
    if ended(p, 10) != 0:
        failures.append("MouseMove: continued movement did not end the show with code 0")
    stop(p)
    return failures


def exit_conditions(t):
    failures = []
    # A key press or a click ends the saver when its setting allows it.
    for name, values, action in (("exit-key", {"KeyboardPress": 1}, ("key", "a")),
                                 ("exit-click", {"KeyboardPress": 0, "MousePress": 1}, ("click", "1"))):
        p = start_show(t, name, values)
        if p is None:
            failures.append("%s: the show did not start" % name)
            continue
        t.xdotool(*action)
        if ended(p, 15) != 0:
            failures.append("%s: %s did not end the saver with code 0" % (name, " ".join(action)))
        stop(p)

    p = start_show(t, "exit-move", {"KeyboardPress": 0, "MouseMove": 1})
    if p is None:
        return failures + ["exit-move: the show did not start"]
    failures += mouse_move_failures(t, p)

    for name, values in (("exit-cursor", {"KeyboardPress": 0, "MouseMove": 1, "MousePress": 1, "ShowCursor": 1}),
                         ("exit-none", {"KeyboardPress": 0, "MouseMove": 0, "MousePress": 0, "ShowCursor": 0})):
        p = start_show(t, name, values)
        if p is None:
            failures.append("%s: the show did not start" % name)
            continue
        for _ in range(3):
            wiggle(t, 10)
            t.xdotool("click", "1")
            t.xdotool("click", "3")
        if name == "exit-none":
            t.xdotool("key", "a")
        if ended(p, 3) is not None:
            failures.append("%s: the saver closed" % name)
        stop(p)
    return failures


def nag_text(t):
    scr = t.make_saver("nag", settings({"nagText": "a$$b"}), [("red.bmp", RED)])
    p = t.start(scr, "/s")
    failures = []
    if t.wait_colour("nag-show", CENTRE, RED) is None:
        stop(p)
        return ["nag: the show did not start"]
    t.xdotool("key", "a")
    if not t.wait_window("Information", 20):
        failures.append("nag: no 'Information' box")
    else:
        t.shot("nag-box")
        rc, text = t.run(t.window_text, "Information")
        lines = [line for line in text.replace("\r", "").split("\n") if line]
        if lines != ["a", "b"]:
            failures.append("nag: the box says %r, not two lines a and b" % text)
        dismiss_information(t, p)
    if ended(p, 20) != 0:
        failures.append("nag: the saver did not end with code 0 after the box")
    stop(p)
    return failures


def preview_in_host(t):
    """Wine draws no child window of another process (it has no surface to
    draw on), so the check is the window itself: a visible child of the box
    whose client area starts at the box's corner and covers it."""
    failures = []
    scr = t.make_saver("preview-host", settings(), [("red.bmp", RED)])
    rc, out = t.run(t.preview_host, scr, "10", timeout=90)
    values = {line.split()[0]: line.split()[1:] for line in out.splitlines() if line.strip()}
    if "box" not in values:
        return ["/p HWND: the host did not start (%r)" % out]
    box = [int(v) for v in values["box"]]
    preview = values.get("preview", ["none"])
    if preview[0] == "none":
        failures.append("/p HWND: no window of the saver inside the host's box")
    else:
        client = [int(v) for v in preview[4:8]]
        if preview[0] != '"PreviewForm"' or preview[2] != "1":
            failures.append("/p HWND: the window inside the box is %r" % preview)
        if client[0] > box[0] or client[1] > box[1] or client[2] < box[2] or client[3] < box[3]:
            failures.append("/p HWND: the client area %s does not cover the box %s" % (client, box))
    if rc != 0 or "saver ended 0" not in out:
        failures.append("/p HWND: the saver did not end with its host (%r)" % out)
    return failures


def preview_top_level(t):
    scr = t.make_saver("preview-top", settings(), [("red.bmp", RED)])
    p = t.start(scr, "/p", "abc")
    failures = []
    if not t.wait_window("PreviewForm"):
        failures.append("/p abc: no top-level 'PreviewForm' window")
    else:
        geometry = t.xdotool("search", "--name", "^PreviewForm$", "getwindowgeometry")
        pos = [line for line in geometry.splitlines() if "Position" in line]
        x, y = (int(v) for v in pos[0].split()[1].split(","))
        if t.wait_colour("preview-top", (x + 517 // 2, y + 340 // 2), RED) is None:
            failures.append("/p abc: the picture never showed in the window")
    stop(p)
    return failures


def no_window_modes(t):
    failures = []
    scr = t.make_saver("password", settings(), [("red.bmp", RED)])
    for args in (["/a", "930"], ["/a", "abc"]):
        start = time.time()
        rc, _ = t.run(scr, *args, timeout=60)
        if rc != 0:
            failures.append("%s: exit code %s" % (" ".join(args), rc))
        for title in ("Screen Show", "PreviewForm"):
            if t.window_exists(title):
                failures.append("%s: a '%s' window appeared" % (" ".join(args), title))
        if time.time() - start > 30:
            failures.append("%s: took %.0f s" % (" ".join(args), time.time() - start))
    return failures


DIALOG = (442, 342)
DIALOG_AT = ((SCREEN[0] - DIALOG[0]) // 2, (SCREEN[1] - DIALOG[1]) // 2)
# Keys the dialog writes to [Set], in the order it writes them.
SET_WRITE_ORDER = ["StetchImage", "RandomImage", "AllowReverseTransition", "ClearOldImage", "PlayMusic",
                   "RandomMusic", "LoopMusic", "ImageInterval", "BackgroundColor", "EffectSpeed"]


def dialog_settings():
    return ("[Set]\nScrName=Dialog Test\nAuthor=Ann\nWebsite=http://pics.example\nOtherKindSetting=42\n"
            "[Caption]\nPosition=3\nForceHide=0\n[Web]\nhttp://web.example/=1\n"
            "[Pictures]\nC:\\Moved\\red.bmp=1\n")


def read_sections(path):
    sections, current = {}, None
    with open(path, newline="") as f:
        for line in f.read().replace("\r\n", "\n").split("\n"):
            if line.startswith("[") and line.endswith("]"):
                current = sections.setdefault(line[1:-1], [])
            elif "=" in line and current is not None:
                current.append(tuple(line.split("=", 1)))
    return sections


def open_dialog(t, scr):
    p = t.start(scr, "/c")
    if not t.wait_window("Image Saver Setting"):
        stop(p)
        return None
    time.sleep(1.0)
    return p


def click_dialog(t, x, y):
    t.xdotool("mousemove", str(DIALOG_AT[0] + x), str(DIALOG_AT[1] + y))
    t.xdotool("click", "1")


# The Options page's check boxes, in the dialog's coordinates.
CAPTION_BOX, BLUR_BOX, PAIRS_BOX = (59, 242), (260, 242), (260, 258)
# The Pictures page's controls, in the dialog's coordinates.
PICTURES_TAB, FIRST_ENTRY_BOX, ADD_FOLDER = (112, 104), (48, 131), (373, 135)
PATH_BOX, INCLUDE_SUBFOLDERS, OK_BUTTON = (220, 250), (47, 277), (301, 317)


def wine_path(path):
    return "Z:" + path.replace("/", "\\")


def pick_folder(t, folder):
    """Answers the system's folder picker as a user who types the folder's path would."""
    if not t.wait_window("Add a picture folder", timeout=20):
        return False
    for window in t.xdotool("search", "--name", "^Add a picture folder$").split():
        t.xdotool("windowfocus", "--sync", window)
    t.xdotool("type", "--delay", "20", wine_path(folder))
    t.xdotool("key", "Return")
    end = time.time() + 10
    while time.time() < end and t.window_exists("Add a picture folder"):
        time.sleep(0.3)
    return not t.window_exists("Add a picture folder")


def pictures_page(t, scr, ini, folder):
    """On the Pictures page: the listed entry switched off, a folder added through
    the picker and one typed in the path box (Return there adds it; a "=" in its
    name is written as "**"), Include subfolders ticked; OK writes them as the
    whole [Pictures] section and keeps every other section."""
    picked, typed = os.path.join(folder, "Picked"), os.path.join(folder, "Photos=2024")
    for path in (picked, typed):
        os.makedirs(path, exist_ok=True)
    before = read_sections(ini)
    p = open_dialog(t, scr)
    if p is None:
        return ["Pictures: the dialog did not open"]
    failures = []
    click_dialog(t, *PICTURES_TAB)
    time.sleep(0.5)
    t.shot("dialog-pictures")
    click_dialog(t, *FIRST_ENTRY_BOX)
    click_dialog(t, *ADD_FOLDER)
    if not pick_folder(t, picked):
        failures.append("Pictures: the folder picker did not open or did not close")
    click_dialog(t, *PATH_BOX)
    t.xdotool("type", "--delay", "20", wine_path(typed))
    t.xdotool("key", "Return")
    time.sleep(0.5)
    click_dialog(t, *INCLUDE_SUBFOLDERS)
    time.sleep(0.5)
    t.shot("dialog-pictures-edited")
    if ended(p, 1) is not None:
        failures.append("Pictures: Return in the path box closed the dialog")
    click_dialog(t, *OK_BUTTON)
    if ended(p, 15) != 0:
        failures.append("Pictures: OK did not end the dialog with code 0")
    stop(p)
    sections = read_sections(ini)
    expected = [("C:\\Moved\\red.bmp", "0"), (wine_path(picked) + "\\", "1"),
                (wine_path(typed).replace("=", "**") + "\\", "1")]
    if sections.get("Pictures") != expected:
        failures.append("Pictures: [Pictures] is %s, not %s" % (sections.get("Pictures"), expected))
    if ("IncludeSubfolders", "1") not in sections.get("Set", []):
        failures.append("Pictures: IncludeSubfolders was not written as 1: %s" % sections.get("Set"))
    for name in ("Web", "Caption"):
        if sections.get(name) != before.get(name):
            failures.append("Pictures: [%s] changed: %s" % (name, sections.get(name)))
    if ("OtherKindSetting", "42") not in sections.get("Set", []):
        failures.append("Pictures: a key the dialog does not know was lost")
    return failures


def settings_dialog(t):
    failures = []
    folder = os.path.join(t.work, "dialog")
    scr = t.make_saver("dialog", settings(), [("red.bmp", RED)])
    ini = os.path.join(folder, "E2E.002")
    with open(ini, "w", newline="\r\n") as f:
        f.write(dialog_settings())
    with open(os.path.join(folder, "readme.txt"), "w") as f:
        f.write("Read me.\n")

    # /c: the dialog, centred, over its artwork.
    p = open_dialog(t, scr)
    if p is None:
        return ["/c: no 'Image Saver Setting' window"]
    geometry = t.xdotool("search", "--name", "^Image Saver Setting$", "getwindowgeometry")
    if "Position: %d,%d" % DIALOG_AT not in geometry or "Geometry: %dx%d" % DIALOG not in geometry:
        failures.append("/c: the dialog is not 442x342 at the centre: %r" % geometry)
    shot = t.shot("dialog")
    film = shot.pixel(DIALOG_AT[0] + 300, DIALOG_AT[1] + 13)
    if not near(film, (80, 100, 125), 30):
        failures.append("/c: the artwork's film strip is not where it belongs: %s" % (film,))
    # Untick "Show Image Caption", tick "Blurred background" and "Portrait pictures in pairs", then OK (Enter).
    click_dialog(t, *CAPTION_BOX)
    click_dialog(t, *BLUR_BOX)
    click_dialog(t, *PAIRS_BOX)
    t.shot("dialog-options-ticked")
    t.xdotool("key", "Return")
    if ended(p, 15) != 0:
        failures.append("OK: the dialog did not end with code 0")
    stop(p)
    sections = read_sections(ini)
    if ("ForceHide", "1") not in sections.get("Caption", []):
        failures.append("OK: ForceHide was not written as 1: %s" % sections.get("Caption"))
    if ("OtherKindSetting", "42") not in sections.get("Set", []):
        failures.append("OK: a key the dialog does not know was lost")
    if sections.get("Web") != [("http://web.example/", "1")] or sections.get("Pictures") != [("C:\\Moved\\red.bmp", "1")]:
        failures.append("OK: the media sections changed: %s %s" % (sections.get("Web"), sections.get("Pictures")))
    written = [key for key, _ in sections.get("Set", []) if key in SET_WRITE_ORDER]
    if written != SET_WRITE_ORDER:
        failures.append("OK: [Set] keys not written in order: %s" % written)
    if ("AllowNetworkPaths", "0") not in sections.get("Set", []):
        failures.append("OK: network folders were not written as off: %s" % sections.get("Set"))
    for key in ("BlurredBackground", "PortraitPairs"):
        if (key, "1") not in sections.get("Set", []):
            failures.append("OK: %s was not written as 1: %s" % (key, sections.get("Set")))
    if os.path.exists(ini + ".new"):
        failures.append("OK: the new file was left beside the settings file")
    failures += pictures_page(t, scr, ini, folder)

    # Cancel writes nothing.
    with open(ini, "rb") as f:
        before = f.read()
    p = open_dialog(t, scr)
    if p is None:
        return failures + ["Cancel: the dialog did not open"]
    click_dialog(t, *CAPTION_BOX)
    click_dialog(t, 349 + 36, 305 + 12)
    if ended(p, 15) != 0:
        failures.append("Cancel: the dialog did not end with code 0")
    stop(p)
    with open(ini, "rb") as f:
        if f.read() != before:
            failures.append("Cancel: the settings file changed")

    # A settings file that cannot be written: a folder in its place.
    os.remove(ini)
    os.makedirs(ini)
    p = open_dialog(t, scr)
    if p is None:
        return failures + ["unwritable: the dialog did not open"]
    t.xdotool("key", "Return")
    time.sleep(2)
    rc, text = t.run(t.window_text, "Image Saver Setting")
    t.shot("dialog-unwritable")
    if "Unable to write to " not in text or "E2E.002" not in text:
        failures.append("unwritable: no 'Unable to write to' box naming the file (%r)" % text)
    t.xdotool("key", "Return")
    time.sleep(1)
    if ended(p, 1) is not None or not t.window_exists("Image Saver Setting"):
        failures.append("unwritable: the dialog did not stay open")
    stop(p)
    return failures


def settings_encodings(t):
    """The settings file keeps its encoding: a UTF-16 file naming a CJK picture
    outright shows it, and OK in the dialog keeps it UTF-16 with the entry
    whole; an ANSI file's bytes stay as they were where nothing changed."""
    failures = []
    scr = t.make_saver("encodings", settings(), [("夜景.bmp", GREEN)])
    ini = os.path.join(os.path.dirname(scr), "E2E.002")
    with open(ini, encoding="utf-8") as f:
        text = f.read().replace("[Set]\n", "[Set]\nScrName=夜景 Zoë\n")
    with open(ini, "wb") as f:
        f.write(b"\xff\xfe" + text.replace("\n", "\r\n").encode("utf-16-le"))
    p = t.start(scr, "/s")
    if t.wait_colour("encodings-utf16", CENTRE, GREEN) is None:
        failures.append("UTF-16: the picture C:\\Moved\\夜景.bmp was not shown")
    t.xdotool("key", "space")
    ended(p, 15)
    stop(p)
    p = open_dialog(t, scr)
    if p is None:
        return failures + ["UTF-16: the dialog did not open"]
    click_dialog(t, *CAPTION_BOX)  # untick "Show Image Caption"
    t.xdotool("key", "Return")
    ended(p, 15)
    stop(p)
    with open(ini, "rb") as f:
        written = f.read()
    if not written.startswith(b"\xff\xfe"):
        failures.append("UTF-16: OK did not write the file as UTF-16 (%r)" % written[:16])
    else:
        text = written[2:].decode("utf-16-le")
        for line in ("C:\\Moved\\夜景.bmp=1", "ScrName=夜景 Zoë", "ForceHide=1"):
            if line not in text.split("\r\n"):
                failures.append("UTF-16: %r is not in the written file" % line)

    # An ANSI file (Windows-1252, as the building tool writes it): OK twice, the
    # second time changing nothing, gives the same bytes both times.
    with open(ini, "wb") as f:
        f.write(b"[Set]\r\nScrName=Zo\xeb caf\xe9\r\n[Pictures]\r\nC:\\Moved\\red.bmp=1\r\n")
    written = []
    for _ in range(2):
        p = open_dialog(t, scr)
        if p is None:
            return failures + ["ANSI: the dialog did not open"]
        t.xdotool("key", "Return")
        ended(p, 15)
        stop(p)
        with open(ini, "rb") as f:
            written.append(f.read())
    if b"ScrName=Zo\xeb caf\xe9\r\n" not in written[0] or written[0].startswith(b"\xff\xfe"):
        failures.append("ANSI: the name was not kept in Windows-1252 (%r)" % written[0][:40])
    if written[0] != written[1]:
        failures.append("ANSI: a second OK that changed nothing changed the file")
    return failures


# --- the show's flow ---------------------------------------------------------------
WIPES = (5, 6)  # the centre changes from one picture to the next in one frame
COLOURS = [RED, GREEN, BLUE, (255, 255, 0), (255, 0, 255), (0, 255, 255), (255, 255, 255), (128, 0, 0),
           (0, 128, 0), (0, 0, 128), (128, 128, 0), (128, 0, 128)]


def colour_sequence(t, label, colours, count, timeout):
    """The colours the screen's centre shows, in order and each once in a row,
    until `count` have been seen; nothing else is counted."""
    seen, end, i = [], time.time() + timeout, 0
    while len(seen) < count and time.time() < end:
        pixel = t.shot("%s-%02d" % (label, i % 100)).pixel(*CENTRE)
        i += 1
        match = [c for c in colours if near(pixel, c, 30)]
        if match and (not seen or seen[-1] != match[0]):
            seen.append(match[0])
    return seen


def shown_in_turn(t, name, set_values, colours, count, timeout):
    """Runs a show of one picture per colour (transitions that change the centre
    at once) and returns the first `count` colours it showed, in order."""
    pictures = [("%02d.bmp" % i, c) for i, c in enumerate(colours)]
    p = t.start(t.make_saver(name, settings(set_values, styles=WIPES), pictures), "/s")
    seen = colour_sequence(t, name, colours, count, timeout)
    t.xdotool("key", "space")
    ended(p, 20)
    stop(p)
    return seen


def flow_in_order(t):
    """Twelve pictures with reversed transitions allowed: every one shows, in order."""
    seen = shown_in_turn(t, "flow-order", {"AllowReverseTransition": 1}, COLOURS, 13, 120)
    if seen[:13] != COLOURS + COLOURS[:1]:
        return ["twelve pictures in order, reversed transitions allowed: saw %s" % seen]
    return []


def flow_shuffled(t):
    """Six pictures shuffled: the first six are six different ones."""
    seen = shown_in_turn(t, "flow-shuffle", {"RandomImage": 1}, COLOURS[:6], 6, 90)
    if len(seen) < 6 or len(set(seen)) != 6:
        return ["six pictures shuffled: the first six shown were %s" % seen]
    return []


def flow_bad_entries(t):
    """Red, an undecodable file, an empty file, green: red to green in about one interval."""
    pictures = [("1.bmp", RED), ("2.jpg", b"\xff\xd8\xff\xe0 no picture here"), ("3.png", b""), ("4.bmp", GREEN)]
    scr = t.make_saver("flow-bad", settings({"ImageInterval": 3}, styles=WIPES), pictures)
    p = t.start(scr, "/s")
    failures = []
    red_at = t.wait_colour("flow-bad-red", CENTRE, RED)
    green_at = t.wait_colour("flow-bad-green", CENTRE, GREEN, timeout=30) if red_at else None
    if red_at is None or green_at is None:
        failures.append("red then green: red at %s, green at %s" % (red_at, green_at))
    elif not 2.5 <= green_at - red_at <= 7:
        failures.append("red to green took %.1f s with a 3 s interval" % (green_at - red_at))
    else:
        print("red to green past two bad entries: %.1f s (interval 3 s)" % (green_at - red_at))
    t.xdotool("key", "space")
    ended(p, 20)
    stop(p)
    return failures


def flow_nothing_to_show(t):
    """A folder that does not exist: a message on screen, and a key still ends the show."""
    scr = t.make_saver("flow-nothing", settings(), [], entries=["C:\\No Such Folder\\"])
    p = t.start(scr, "/s")
    failures = []
    if not t.wait_window("Screen Show"):
        failures.append("no 'Screen Show' window")
    lit, end = 0, time.time() + 20
    while lit < 200 and time.time() < end:
        time.sleep(0.5)
        shot = t.shot("flow-nothing")
        lit = sum(1 for y in range(0, SCREEN[1], 2) for x in range(0, SCREEN[0], 2) if min(shot.pixel(x, y)) > 150)
    if lit < 200:
        failures.append("no message on screen (%d light pixels)" % lit)
    t.xdotool("key", "space")
    if ended(p, 20) != 0:
        failures.append("a key press did not end the saver with code 0")
    stop(p)
    return failures


# Picture names in several scripts, written as UTF-8 on the Linux side (Wine
# shows them to Windows as the same characters).
UNICODE_NAMES = ["夜景.jpg", "Привет.jpg", "party 🎉.jpg", "Zoë café.jpg", "plain.jpg"]


def flow_unicode_names(t):
    """A picture folder of five pictures named in several scripts, each its own
    colour (BMP files, found by their content): every one of them shows."""
    colours = COLOURS[:len(UNICODE_NAMES)]
    folder = os.path.join(t.work, "flow-unicode", "pictures")
    entry = "Z:%s\\" % folder.replace("/", "\\")
    scr = t.make_saver("flow-unicode", settings(styles=WIPES), [], entries=[entry])
    os.makedirs(folder)
    for name, colour in zip(UNICODE_NAMES, colours):
        write_bmp(os.path.join(folder, name), 320, 240, colour)
    p = t.start(scr, "/s")
    seen = colour_sequence(t, "flow-unicode", colours, len(colours), 90)
    t.xdotool("key", "space")
    ended(p, 20)
    stop(p)
    missing = [name for name, colour in zip(UNICODE_NAMES, colours) if colour not in seen]
    if missing:
        return ["pictures never shown: %s (colours seen in turn: %s)" % (", ".join(missing), seen)]
    print("all %d pictures with names in several scripts showed" % len(colours))
    return []


def key_while_loading(t):
    """A key press while a 225-megapixel picture loads ends the show about as
    fast as when nothing loads. The key comes half a second after the tick
    that wants the picture (which takes seconds to decode), so a show that
    decoded on the tick would not see it until the decode had ended."""
    def key_to_exit(name, pictures):
        scr = t.make_saver(name, settings({"ImageInterval": 1}, styles=WIPES), pictures)
        p = t.start(scr, "/s")
        if t.wait_colour(name, CENTRE, RED) is None:
            stop(p)
            return None
        time.sleep(1.5)
        pressed = time.time()
        t.xdotool("key", "space")
        rc = ended(p, 30)
        stop(p)
        return time.time() - pressed if rc == 0 else None

    idle = key_to_exit("key-idle", [("red.bmp", RED)])
    loading = key_to_exit("key-loading", [("red.bmp", RED), ("huge.png", slow_png(15000))])
    if idle is None or loading is None:
        return ["a key press did not end the saver with code 0 (idle %s, loading %s)" % (idle, loading)]
    print("key to exit: %.2f s while a 225-megapixel picture loads, %.2f s idle" % (loading, idle))
    if loading - idle > 1.0:
        return ["a key press while a large picture loads took %.2f s, %.2f s idle" % (loading, idle)]
    return []


# --- the show over two monitors (Xorg's dummy driver) --------------------------------
def centre(rect):
    return ((rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2)


def shown_colour(shot, rect, colours):
    pixel = shot.pixel(*centre(rect))
    return next((c for c in colours if near(pixel, c, 30)), None)


def two_monitors(t, name, side, expected_second, pointer_on):
    """The show on two monitors of different sizes, the second `side` of the
    primary: what Wine reports, a window over each monitor, a picture on each
    and two different ones (the list has two), a key press with the pointer on
    the monitor `pointer_on` ("primary" or "second") ends both windows, the
    closing text on the primary."""
    failures = []
    t.arrange(side)
    outputs = t.outputs()
    if set(outputs) != {"DUMMY0", "DUMMY1"}:
        return ["%s: xrandr did not make two monitors: %s" % (name, outputs)]
    primary, second = outputs["DUMMY0"], outputs["DUMMY1"]
    expected = sorted([(0, 0) + PRIMARY_MONITOR + (1,), expected_second + (0,)])
    monitors, _ = t.wine_desk()
    print("%s: X puts the primary at %s and the second at %s; EnumDisplayMonitors reports %s"
          % (name, primary, second, monitors))
    if monitors != expected:
        failures.append("%s: EnumDisplayMonitors reports %s, not %s" % (name, monitors, expected))
    scr = t.make_saver(name, settings({"ImageInterval": 4, "nagText": "Goodbye"}, styles=WIPES),
                       [("red.bmp", RED), ("green.bmp", GREEN)])
    p = t.start(scr, "/s")
    if not t.wait_window("Screen Show"):
        stop(p)
        return failures + ["%s: no 'Screen Show' window" % name]
    end, seen = time.time() + 40, (None, None)
    while time.time() < end:
        shot = t.shot(name)
        seen = (shown_colour(shot, primary, (RED, GREEN)), shown_colour(shot, second, (RED, GREEN)))
        if None not in seen and seen[0] != seen[1]:
            break
        time.sleep(0.2)
    if None in seen or seen[0] == seen[1]:
        failures.append("%s: not a different picture on each monitor: the primary's centre %s, the second's %s"
                        % (name, shot.pixel(*centre(primary)), shot.pixel(*centre(second))))
    else:
        print("%s: the primary shows %s, the second %s" % (name, seen[0], seen[1]))
    _, windows = t.wine_desk()
    want = sorted([(0, 0) + PRIMARY_MONITOR, expected_second[:4]])
    if windows != want:
        failures.append("%s: the show's windows are %s, not one over each monitor %s" % (name, windows, want))
    # A key press with the pointer on either monitor ends the show on both.
    under = primary if pointer_on == "primary" else second
    t.xdotool("mousemove", str(centre(under)[0]), str(centre(under)[1]))
    time.sleep(0.5)
    t.xdotool("key", "space")
    if not t.wait_window("Information", 20):
        failures.append("%s: no closing text" % name)
    else:
        geometry = t.xdotool("search", "--name", "^Information$", "getwindowgeometry")
        pos = [line for line in geometry.splitlines() if "Position" in line]
        x, y = (int(v) for v in pos[0].split()[1].split(","))
        if not (primary[0] <= x < primary[2] and primary[1] <= y < primary[3]):
            failures.append("%s: the closing text is at %d,%d, off the primary monitor %s" % (name, x, y, primary))
        shot = t.shot(name + "-closing")
        if shown_colour(shot, second, (RED, GREEN)) is not None:
            failures.append("%s: the second monitor still shows a picture behind the closing text" % name)
        dismiss_information(t, p)
    if ended(p, 20) != 0:
        failures.append("%s: the saver did not end with code 0" % name)
    stop(p)
    if t.window_exists("Screen Show"):
        failures.append("%s: a 'Screen Show' window is left" % name)
    return failures


def monitors_right(t):
    return two_monitors(t, "monitors-right", "right", (1024, 0, 1824, 600), "second")


def monitors_left(t):
    """Wine keeps the primary at 0,0: the second monitor is at negative x for
    the saver, while X (and the screenshot) has it at the root's left edge."""
    return two_monitors(t, "monitors-left", "left", (-800, 0, 0, 600), "primary")


def monitors_changed(t):
    """The second monitor given a new resolution during the show (its window
    follows it), then switched off (its window closes): the primary's show goes
    on throughout."""
    failures = []
    t.arrange("right")
    primary, second = t.outputs()["DUMMY0"], t.outputs()["DUMMY1"]
    colours = COLOURS[:4]
    pictures = [("%02d.bmp" % i, c) for i, c in enumerate(colours)]
    scr = t.make_saver("monitors-changed", settings({"ImageInterval": 2}, styles=WIPES), pictures)
    p = t.start(scr, "/s")
    end, seen = time.time() + 40, (None, None)
    while time.time() < end and None in seen:
        shot = t.shot("monitors-changed-before")
        seen = (shown_colour(shot, primary, colours), shown_colour(shot, second, colours))
        time.sleep(0.2)
    if None in seen:
        stop(p)
        return ["changed: no picture on each monitor before (%s)" % (seen,)]

    def windows_become(expected, timeout=15):
        end, windows = time.time() + timeout, []
        while time.time() < end:
            _, windows = t.wine_desk()
            if windows == expected:
                break
            time.sleep(0.5)
        return windows

    def primary_goes_on(label):
        changes, last, end = 0, None, time.time() + 12
        while time.time() < end and changes < 2:
            colour = shown_colour(t.shot(label), primary, colours)
            if colour is not None and colour != last:
                changes += last is not None
                last = colour
            time.sleep(0.2)
        return changes >= 2

    try:
        t.xrandr("--output", "DUMMY1", "--mode", "1024x768", "--right-of", "DUMMY0")
        larger = t.outputs()["DUMMY1"]
        windows = windows_become(sorted([(0, 0) + PRIMARY_MONITOR, (1024, 0, 2048, 768)]))
        if windows != sorted([(0, 0) + PRIMARY_MONITOR, (1024, 0, 2048, 768)]):
            failures.append("changed: after the new resolution the show's windows are %s" % windows)
        end, colour = time.time() + 15, None
        while time.time() < end and colour is None:
            colour = shown_colour(t.shot("monitors-changed-larger"), larger, colours)
            time.sleep(0.3)
        if colour is None:
            failures.append("changed: no picture at the centre of the second monitor at its new resolution")
        t.arrange("off")
        windows = windows_become([(0, 0) + PRIMARY_MONITOR])
        if windows != [(0, 0) + PRIMARY_MONITOR]:
            failures.append("changed: after the second monitor went the show's windows are %s" % windows)
        if p.poll() is not None:
            failures.append("changed: the saver ended (%s)" % p.returncode)
        elif not primary_goes_on("monitors-changed-after"):
            failures.append("changed: the primary's show did not go on alone")
        else:
            print("changed: the second window followed the new resolution, then closed; the primary's show went on")
        t.xdotool("key", "space")
        if ended(p, 20) != 0:
            failures.append("changed: a key press did not end the saver with code 0")
    finally:
        stop(p)
        t.arrange("right")
    return failures


def made_saver(t):
    """A saver made by the Windows tool from a folder of pictures and an MP3, as
    an author on Windows makes one: the tool beside the saver, the pictures
    encrypted, the folder moved elsewhere and the originals gone. It shows every
    picture in the order the show takes a folder's (BMP before PNG) and plays
    the music (its file is open)."""
    if not t.tool:
        return ["made: no tool given (--tool IMAGESAVER_TOOL)"]
    dist, photos, out, moved = (os.path.join(t.work, "made-" + part) for part in ("dist", "photos", "out", "moved"))
    for folder in (dist, photos, out, moved):
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
    for program in (t.tool, t.library):
        shutil.copy(program, dist)
    shutil.copy(t.saver_exe, os.path.join(dist, "ImageSaver.scr"))
    write_bmp(os.path.join(photos, "1 red.bmp"), 320, 240, RED)
    write_flat_png(os.path.join(photos, "2 green.png"), 320, GREEN)
    write_bmp(os.path.join(photos, "3 blue.bmp"), 320, 240, BLUE)
    song = os.path.join(t.work, "made-tone.mp3")
    music = ["--music", "Z:" + song] if tone_mp3(song, 30) else []
    rc, out_text = t.run(os.path.join(dist, os.path.basename(t.tool)), "new", "Gift", "-o", "Z:" + out,
                         "--pictures", "Z:" + photos, *music, "--encrypt", "--interval", "2", "--speed", "1",
                         "--styles", ",".join(str(style) for style in WIPES))
    if rc != 0:
        return ["made: the tool did not make the saver (exit code %s): %s" % (rc, out_text)]
    print(out_text.strip())
    shutil.move(os.path.join(out, "Gift"), os.path.join(moved, "Gift"))
    shutil.rmtree(photos)
    p = t.start(os.path.join(moved, "Gift", "Gift.scr"), "/s")
    colours = [RED, BLUE, GREEN]
    seen = colour_sequence(t, "made", colours, 4, 60)
    playing = any(path.endswith("/Music/made-tone.mp3") for path in open_files(p.pid))
    t.xdotool("key", "space")
    rc = ended(p, 20)
    stop(p)
    failures = []
    if seen != colours + colours[:1]:
        failures.append("made: the moved saver showed %s, not red, blue, green and red again" % seen)
    if music and not playing:
        failures.append("made: the music (Music/made-tone.mp3) was not open")
    if rc != 0:
        failures.append("made: a key press did not end the saver with code 0 (%s)" % rc)
    return failures


def wine_user_folder(t, *parts):
    """A folder of the Wine user's profile, made a folder of the prefix's own
    where Wine links it to the host's home."""
    t.run("cmd", "/c", "echo")  # the prefix made, if it is new
    users = os.path.join(t.env["WINEPREFIX"], "drive_c", "users")
    user = os.environ.get("USER") or next(name for name in os.listdir(users) if name != "Public")
    path = os.path.join(users, user, *parts)
    if os.path.islink(path):
        os.unlink(path)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def no_settings_file(t):
    """The saver with no settings file beside it shows the user's Pictures
    folder with its subfolders and keeps an index in the cache; its dialog's
    OK keeps the settings in %APPDATA%\\ImageSaver\\, where the saver reads them."""
    failures = []
    pictures = wine_user_folder(t, "Pictures")
    os.makedirs(os.path.join(pictures, "2024", "summer"))
    write_bmp(os.path.join(pictures, "2024", "summer", "blue.bmp"), 320, 240, BLUE)
    settings_folder = wine_user_folder(t, "AppData", "Roaming", "ImageSaver")
    shutil.rmtree(settings_folder)
    folder = os.path.join(t.work, "bare")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    scr = os.path.join(folder, "Bare.scr")
    shutil.copy(t.saver_exe, scr)
    p = t.start(scr, "/s")
    if t.wait_colour("bare-show", CENTRE, BLUE) is None:
        failures.append("/s without a settings file: the Pictures folder's picture in 2024\\summer never showed")
    t.xdotool("key", "space")
    if ended(p, 15) != 0:
        failures.append("/s: a key did not end the show with code 0 (%s)" % p.poll())
    stop(p)
    if not any(n.startswith("bare-") and n.endswith(".db") for n in os.listdir(t.cache) if os.path.isdir(t.cache)):
        failures.append("no index was kept in %s" % t.cache)

    p = open_dialog(t, scr)
    if p is None:
        return failures + ["/c without a settings file: no dialog"]
    t.shot("bare-dialog")
    t.xdotool("key", "Return")
    if ended(p, 15) != 0:
        failures.append("/c: OK did not end the dialog with code 0")
    stop(p)
    ini = os.path.join(settings_folder, "Bare.002")
    if not os.path.exists(ini):
        failures.append("/c: OK wrote no %s" % ini)
    elif ("IncludeSubfolders", "1") not in read_sections(ini).get("Set", []):
        failures.append("/c: the settings kept do not include subfolders: %s" % read_sections(ini).get("Set"))
    if os.path.exists(os.path.join(folder, "Bare.002")):
        failures.append("/c: the dialog wrote into the saver's own folder")
    return failures


def read_caption(t, shot_path, label, box):
    """OCR of the caption inside `box` (x, y, width, height) of a screenshot: light letters on the
    dark picture, negated, as tesseract reads best."""
    negated = os.path.join(t.shots, label + "-ocr.png")
    subprocess.run(["convert-im6.q16", shot_path, "-crop", "%dx%d+%d+%d" % box, "+repage", "-negate",
                    "-bordercolor", "white", "-border", "30", negated], check=True)
    out = subprocess.run(["tesseract", negated, "stdout", "--psm", "6", "-l", "eng"], capture_output=True,
                         text=True)
    return " ".join(out.stdout.split())


def metadata_caption(t):
    """A photo's own date and place in its caption ([Caption] Template): the JPEG's EXIF says
    2023:03:14 and GPS at the Eiffel Tower, and the saver (with the place table beside it, in an
    en-GB Wine) shows "14 March 2023 in Paris, France" and the title at the foot of the screen."""
    if not shutil.which("tesseract"):
        print("tesseract is missing: skipped")
        return []
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "metadata", "fixtures", "eiffel.jpg"), "rb") as f:
        photo = f.read()
    caption = {"Position": 3, "FontName": "Arial", "FontSize": 20, "FontColor": 16777215, "FontBold": 1,
               "Template": "{date} in {place}, {country}\\n{title}"}
    scr = t.make_saver("metadata-caption", settings(caption=caption), [("eiffel.jpg", photo)])
    places = os.path.join(os.path.dirname(os.path.dirname(t.saver_exe)), "share", "imagesaver", "places.bin")
    shutil.copy(places, os.path.dirname(scr))
    saved_env = t.env
    t.env = dict(saved_env, LANG="en_GB.UTF-8", LC_ALL="en_GB.UTF-8")
    try:
        p = t.start(scr, "/s")
    finally:
        t.env = saved_env
    failures = []
    if not t.wait_window("Screen Show"):
        failures.append("no 'Screen Show' window")
    time.sleep(4)  # the first picture and its caption
    t.shot("metadata-caption")
    text = read_caption(t, os.path.join(t.shots, "metadata-caption.png"), "metadata-caption", (0, SCREEN[1] - 140, SCREEN[0], 140))
    print("the caption reads: %r" % text)
    for expected in ("14 March 2023", "Paris, France", "Evening walk"):
        if expected not in text:
            failures.append("the caption lacks %r (OCR read %r)" % (expected, text))
    t.xdotool("key", "space")
    ended(p, 20)
    stop(p)
    return failures


SCENARIOS = {
    "flow-order": flow_in_order,
    "flow-shuffle": flow_shuffled,
    "flow-bad": flow_bad_entries,
    "flow-nothing": flow_nothing_to_show,
    "flow-unicode": flow_unicode_names,
    "key-while-loading": key_while_loading,
    "dialog": settings_dialog,
    "encodings": settings_encodings,
    "show": full_screen_show,
    "fill": fill_screen,
    "exit": exit_conditions,
    "nag": nag_text,
    "preview-host": preview_in_host,
    "preview-top": preview_top_level,
    "no-window": no_window_modes,
    "made": made_saver,
    "no-settings": no_settings_file,
    "metadata-caption": metadata_caption,
    "pan-zoom": pan_zoom,
}
# On two monitors: run only when named, on the dummy driver's display.
MONITOR_SCENARIOS = {
    "monitors-right": monitors_right,
    "monitors-left": monitors_left,
    "monitors-changed": monitors_changed,
}


def main():
    args, options = sys.argv[1:], {"--monitor-list": None, "--tool": None}
    while args[:1] and args[0] in options:
        options[args[0]], args = args[1], args[2:]
    monitor_list, tool = options["--monitor-list"], options["--tool"]
    saver, library, preview_host, window_text, work = args[:5]
    names = args[5:] or list(SCENARIOS)
    if any(name.startswith("monitors-") for name in names) and not monitor_list:
        print("the monitors-* scenarios need --monitor-list")
        return 2
    os.makedirs(work, exist_ok=True)
    session = Session(saver, library, preview_host, window_text, work, monitor_list, tool)
    return run_scenarios(session, names, {**SCENARIOS, **MONITOR_SCENARIOS})


if __name__ == "__main__":
    sys.exit(main())

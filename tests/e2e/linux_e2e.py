#!/usr/bin/env python3
"""The Linux program end to end: imagesaver on a virtual display (Xvfb),
driven with xdotool, judged on screenshots and exit codes.

usage: linux_e2e.py [--tool IMAGESAVER_TOOL] IMAGESAVER HOST_WINDOW WORK_DIR [SCENARIO...]
Exits 77 (skipped) where Xvfb or xdotool is missing. Screenshots stay in WORK_DIR/shots.
The "made" scenario makes its saver with IMAGESAVER_TOOL, which it needs.
The monitors-* scenarios run only when named, all of them on Xorg's dummy
driver with two monitors instead of Xvfb (as root; skipped where Xorg is missing).
"""
import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from saver_e2e import (RED, GREEN, BLUE, FILL_SET, Shot, caption_and_background_failures, changed_points,  # noqa: E402
                       ended, fill_failures, hold_shots, mouse_move_failures, near, open_files, pan_zoom_failures,
                       pattern_bmp, run_scenarios, stop, tone_mp3, wiggle, write_bmp, write_fill_pictures,
                       write_flat_png)
from dummy_xorg import PRIMARY_MONITOR, SECOND_MONITOR, SECOND_MODE, prepare_monitors, start_display  # noqa: E402

SCREEN = (800, 600)
CENTRE = (SCREEN[0] // 2, SCREEN[1] // 2)
HOST = (100, 100, 400, 300)  # the host window's place and size (x11_host_window.cpp)
SKIPPED = 77


class Session:
    """One virtual display for all scenarios: Xvfb with one screen, or with
    `monitors` Xorg's dummy driver with two monitors side by side."""

    def __init__(self, program, host_window, work, monitors=False, tool=None):
        self.program, self.host_window, self.work, self.tool = program, host_window, work, tool
        self.shots = os.path.join(work, "shots")
        os.makedirs(self.shots, exist_ok=True)
        self.display = ":%d" % ((290 if monitors else 190) + os.getpid() % 100)
        self.server = start_display(self.display, work, monitors, SCREEN)
        self.env = dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="dummy")
        # The picture indexes go to the work folder, not the user's cache.
        self.env["IMAGESAVER_CACHE"] = os.path.join(work, "cache")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("XSCREENSAVER_WINDOW", None)
        if monitors:
            prepare_monitors(self.xrandr)
            self.xrandr("--output", "DUMMY1", "--mode", SECOND_MODE[0], "--right-of", "DUMMY0")
            # Asked for its outputs, the server looks at them: before that, X
            # clients asking for the current state see no second monitor.
            self.xrandr()
            time.sleep(1)

    def xrandr(self, *args):
        return subprocess.run(["xrandr", *args], env=self.env, capture_output=True, text=True).stdout

    def close(self):
        self.server.terminate()
        self.server.wait()

    def make_saver(self, name, settings, pictures, entries=()):
        """A saver folder as written on Windows: `pictures` (file name, colour)
        beside the settings file, named by a Windows path; `entries`: further
        [Pictures] keys as written. Returns the settings file's path."""
        folder = os.path.join(self.work, name)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        lines = []
        for section, values in settings.items():
            lines.append("[%s]" % section)
            lines += ["%s=%s" % kv for kv in values.items()]
        lines.append("[Pictures]")
        for file_name, colour in pictures:
            write_bmp(os.path.join(folder, file_name), 320, 240, colour)
            lines.append("C:\\Moved\\%s=1" % file_name)
        lines += ["%s=1" % entry for entry in entries]
        path = os.path.join(folder, name + ".002")
        with open(path, "w", newline="\r\n") as f:
            f.write("\n".join(lines) + "\n")
        return path

    def start(self, *args, env=None):
        log = open(os.path.join(self.work, "imagesaver.log"), "ab")
        return subprocess.Popen([self.program, *args], env=dict(self.env, **(env or {})), stdout=log, stderr=log,
                                stdin=subprocess.DEVNULL)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True).stdout

    def windows(self, title):
        """(x, y, width, height) of every top-level window named `title`."""
        tree = subprocess.run(["xwininfo", "-root", "-children"], env=self.env, capture_output=True,
                              text=True).stdout
        found = []
        for line in tree.splitlines():
            if '"%s"' % title in line:
                size, x, y = line.split()[-2].split("+")[:3]  # WxH+X+Y
                width, height = size.split("x")
                found.append((int(x), int(y), int(width), int(height)))
        return found

    def window_geometry(self, title):
        """(x, y, width, height) of the top-level window named `title`, or None
        (xwininfo: xdotool does not find the message box SDL makes)."""
        found = self.windows(title)
        return found[0] if found else None

    def shot(self, label):
        path = os.path.join(self.shots, label + ".ppm")
        subprocess.run(["import", "-display", self.display, "-window", "root", "-depth", "8", "ppm:" + path],
                       env=self.env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["convert", path, path[:-4] + ".png"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return Shot(path)

    def wait_colour(self, label, point, colour, timeout=30):
        """Screenshots until `point` shows `colour`; the time it did, or None."""
        end = time.time() + timeout
        while time.time() < end:
            if near(self.shot(label).pixel(*point), colour):
                return time.time()
            time.sleep(0.2)
        return None


BASE_SET = {"ImageInterval": 2, "EffectSpeed": 1, "RandomImage": 0, "AllowReverseTransition": 0,
            "BackgroundColor": 0, "KeyboardPress": 1, "MouseMove": 0, "MousePress": 0, "ShowCursor": 0,
            "Back_Mode_UseColor": 1, "StetchImage": 0}


def settings(set_values=None, caption=None):
    s = {"Set": dict(BASE_SET), "Caption": {"Position": 0}}
    s["Set"].update(set_values or {})
    s["Caption"].update(caption or {})
    return s


# --- scenarios: each returns a list of failures ---------------------------------
def full_screen_show(t):
    """A saver written on Windows: one picture beside its settings file, one on
    a drive mapped with --drive; the caption, the interval, a key to end."""
    caption = {"Position": 3, "IncludeFilename": 0, "IncludeAdditionalText": 1, "AddtionalText": "CAPTION HERE",
               "FontName": "Arial", "FontSize": 28, "FontColor": 16777215, "FontBold": 1}
    drive = os.path.join(t.work, "drive-p")
    os.makedirs(os.path.join(drive, "Photos"), exist_ok=True)
    write_bmp(os.path.join(drive, "Photos", "green.bmp"), 320, 240, GREEN)
    saver = t.make_saver("show", settings(caption=caption), [("red.bmp", RED)], entries=["P:\\Photos\\green.bmp"])
    p = t.start("show", saver, "--drive", "P=" + drive)
    failures = []
    red_at = t.wait_colour("show-first", CENTRE, RED)
    if red_at is None:
        failures.append("the first picture (red) never showed at the centre")
    else:
        failures += caption_and_background_failures(t.shot("show-caption"), SCREEN)
        green_at = t.wait_colour("show-second", CENTRE, GREEN)
        if green_at is None:
            failures.append("the second picture (green, on mapped drive P:) never showed")
        elif not 1.5 <= green_at - red_at <= 8:
            failures.append("the second picture came %.1f s after the first (interval 2 s)" % (green_at - red_at))
        else:
            print("the second picture came %.1f s after the first (interval 2 s)" % (green_at - red_at))
    t.xdotool("key", "space")
    if ended(p, 15) != 0:
        failures.append("a key press did not end the show with code 0 (%s)" % p.poll())
    stop(p)
    return failures


def fill_screen(t):
    """Two portraits side by side on their blurred, darkened copies."""
    saver = t.make_saver("fill", settings(FILL_SET), [("red.bmp", RED), ("blue.bmp", BLUE)])
    write_fill_pictures(os.path.dirname(saver))
    p = t.start("show", saver)
    failures = fill_failures(t, "fill")
    stop(p)
    return failures


def start_show(t, name, set_values):
    p = t.start("show", t.make_saver(name, settings(set_values), [("red.bmp", RED)]))
    if t.wait_colour(name, CENTRE, RED) is None:
        stop(p)
        return None
    time.sleep(2.5)  # a fresh mouse-move budget
    return p


def exit_conditions(t):
    failures = []
    p = start_show(t, "exit-click", {"KeyboardPress": 0, "MousePress": 1})
    if p is None:
        return ["exit-click: the show did not start"]
    t.xdotool("key", "a")
    if ended(p, 2) is not None:
        failures.append("exit-click: a key ended the show with KeyboardPress off")
    t.xdotool("click", "1")
    if ended(p, 15) != 0:
        failures.append("exit-click: a click did not end the show with code 0")
    stop(p)

    p = start_show(t, "exit-move", {"KeyboardPress": 0, "MouseMove": 1})
    if p is None:
        return failures + ["exit-move: the show did not start"]
    failures += mouse_move_failures(t, p)

    p = start_show(t, "exit-cursor", {"KeyboardPress": 0, "MouseMove": 1, "MousePress": 1, "ShowCursor": 1})
    if p is None:
        return failures + ["exit-cursor: the show did not start"]
    for _ in range(3):
        wiggle(t, 10)
        t.xdotool("click", "1")
        t.xdotool("click", "3")
    if ended(p, 3) is not None:
        failures.append("ShowCursor: the mouse ended the show")
    stop(p)
    return failures


def closing_text(t):
    saver = t.make_saver("nag", settings({"nagText": "Thanks$$for watching"}), [("red.bmp", RED)])
    p = t.start("show", saver)
    if t.wait_colour("nag-show", CENTRE, RED) is None:
        stop(p)
        return ["nag: the show did not start"]
    t.xdotool("key", "a")
    failures = []
    end, box = time.time() + 15, None
    while box is None and time.time() < end:
        time.sleep(0.3)
        box = t.window_geometry("Information")
    if box is None:
        failures.append("nag: no 'Information' box")
    else:
        shot = t.shot("nag-box")
        x, y, w, h = box
        text = sum(1 for yy in range(y, y + h // 2) for xx in range(x, x + w) if min(shot.pixel(xx, yy)) > 150)
        if text < 30:
            failures.append("nag: no text in the box (%d light pixels)" % text)
        if ended(p, 2) is not None:
            failures.append("nag: the show ended before the box was answered")
        t.xdotool("mousemove", str(x + w // 2), str(y + h - 25), "click", "1")  # its one button, OK
    if ended(p, 15) != 0:
        failures.append("nag: the show did not end with code 0 after the box")
    stop(p)

    # Told to end (SIGTERM), the show ends at once: nobody may be there to answer a box.
    p = t.start("show", saver)
    if t.wait_colour("nag-term", CENTRE, RED) is None:
        failures.append("nag: the show did not start again")
    p.send_signal(signal.SIGTERM)
    if ended(p, 10) != 0:
        failures.append("nag: SIGTERM did not end the show with code 0 (%s)" % p.poll())
    if t.window_geometry("Information") is not None:
        failures.append("nag: a box after SIGTERM")
    stop(p)
    return failures


def given_window(t):
    """The daemon's forms: -window-id and $XSCREENSAVER_WINDOW draw into the
    host's window; the daemon owns input, so a key ends nothing; SIGTERM ends
    the show with code 0."""
    failures = []
    saver = t.make_saver("given", settings(), [("red.bmp", RED), ("blue.bmp", BLUE)])
    inside = (HOST[0] + HOST[2] // 2, HOST[1] + HOST[3] // 2)
    corner = (HOST[0] + 50, HOST[1] + 40)  # in the picture centred in the host, not in one centred on the screen
    for name, args, env in (("window-id", ["-window-id", None], None),
                            ("env", [], {"XSCREENSAVER_WINDOW": None})):
        host = subprocess.Popen([t.host_window], env=t.env, stdout=subprocess.PIPE, text=True)
        window = host.stdout.readline().strip()
        args = [window if a is None else a for a in args] + ["-settings", saver]
        env = {k: window for k in env} if env else None
        p = t.start(*args, env=env)
        if t.wait_colour("given-" + name, corner, RED) is None:
            failures.append("%s: the picture never showed inside the host window %s" % (name, window))
        else:
            shot = t.shot("given-%s-outside" % name)
            if not near(shot.pixel(520, 410), (0, 0, 0)):
                failures.append("%s: not drawn into the host window alone" % name)
            t.xdotool("mousemove", str(inside[0]), str(inside[1]))
            t.xdotool("key", "space")
            t.xdotool("click", "1")
            if ended(p, 2) is not None:
                failures.append("%s: input ended the show in the daemon's window" % name)
            if t.wait_colour("given-%s-second" % name, inside, BLUE) is None:
                failures.append("%s: the second picture never showed" % name)
        p.send_signal(signal.SIGTERM)
        if ended(p, 10) != 0:
            failures.append("%s: SIGTERM did not end the show with code 0 (%s)" % (name, p.poll()))
        stop(p)
        stop(host)
    return failures


# Names in every script, each picture a colour of its own.
NAMES = [("夜景.bmp", (255, 255, 0)), ("Привет.bmp", (255, 0, 255)), ("party 🎉.bmp", (0, 255, 255)),
         ("Zoë café.bmp", RED), ("plain.bmp", GREEN)]


def shows_every_name(t, label, saver, args=()):
    """Starts `saver` and looks at the centre until every picture of NAMES has
    shown; the failures."""
    p = t.start("show", saver, *args)
    wanted, end = dict((colour, name) for name, colour in NAMES), time.time() + 60
    while wanted and time.time() < end and p.poll() is None:
        pixel = t.shot(label).pixel(*CENTRE)
        for colour in [c for c in wanted if near(pixel, c)]:
            del wanted[colour]
        time.sleep(0.2)
    t.xdotool("key", "space")
    failures = ["%s: never shown" % name for name in wanted.values()]
    if ended(p, 15) != 0:
        failures.append("a key press did not end the show with code 0 (%s)" % p.poll())
    stop(p)
    return failures


def names_in_every_script(t):
    """A folder entry whose folder holds names in several scripts and an emoji
    shows every picture; so does a UTF-16 settings file naming one of them
    outright (how Windows' own profile functions write such a name)."""
    drive = os.path.join(t.work, "drive-n")
    shutil.rmtree(drive, ignore_errors=True)
    os.makedirs(os.path.join(drive, "写真"))
    for name, colour in NAMES:
        write_bmp(os.path.join(drive, "写真", name), 320, 240, colour)
    caption = {"Position": 3, "IncludeFilename": 1, "FontSize": 28, "FontColor": 16777215}
    saver = t.make_saver("names", settings({"ImageInterval": 1}, caption), [], entries=["P:\\写真\\"])
    failures = shows_every_name(t, "names-folder", saver, ("--drive", "P=" + drive))
    with open(saver, encoding="utf-8") as f:
        text = f.read().replace("P:\\写真\\=1", "P:\\写真\\夜景.bmp=1\nP:\\写真\\plain.bmp=0")
    with open(saver, "wb") as f:
        f.write(b"\xff\xfe" + text.replace("\n", "\r\n").encode("utf-16-le"))
    p = t.start("show", saver, "--drive", "P=" + drive)
    if t.wait_colour("names-utf16", CENTRE, NAMES[0][1]) is None:
        failures.append("a UTF-16 settings file naming 夜景.bmp did not show it")
    t.xdotool("key", "space")
    ended(p, 15)
    stop(p)
    return failures


def colours_seen(t, label, p, wanted, unwanted, timeout=45):
    """Watches the centre until every colour of `wanted` has shown; the
    failures, a colour of `unwanted` among them."""
    wanted, end, failures = dict(wanted), time.time() + timeout, []
    while wanted and time.time() < end and p.poll() is None:
        pixel = t.shot(label).pixel(*CENTRE)
        for colour in [c for c in wanted if near(pixel, c)]:
            del wanted[colour]
        failures += ["%s was shown" % name for colour, name in unwanted.items() if near(pixel, colour)]
        time.sleep(0.2)
    return failures + ["%s: never shown" % name for name in wanted.values()]


def photo_library(t):
    """A folder shown on its own with its subfolders and the defaults, hidden
    and housekeeping folders left out, its index kept in the cache; with no
    argument, the user's Pictures folder."""
    library = os.path.join(t.work, "library")
    shutil.rmtree(library, ignore_errors=True)
    shown = {"2023/summer/sea.bmp": RED, "2023/field.bmp": GREEN, "top.bmp": BLUE}
    hidden = {".hidden/secret.bmp": (255, 255, 0), "@eaDir/thumb.bmp": (255, 0, 255)}
    for name, colour in {**shown, **hidden}.items():
        os.makedirs(os.path.dirname(os.path.join(library, name)), exist_ok=True)
        write_bmp(os.path.join(library, name), 320, 240, colour)
    p = t.start("show", library)
    failures = colours_seen(t, "library", p, {c: n for n, c in shown.items()}, {c: n for n, c in hidden.items()})
    t.xdotool("key", "space")
    if ended(p, 15) != 0:
        failures.append("a key press did not end the show with code 0 (%s)" % p.poll())
    stop(p)
    cache = t.env["IMAGESAVER_CACHE"]
    if not any(name.startswith("library-") and name.endswith(".db") for name in os.listdir(cache)):
        failures.append("no index was kept in %s: %s" % (cache, os.listdir(cache)))

    home = os.path.join(t.work, "home")
    shutil.rmtree(home, ignore_errors=True)
    os.makedirs(os.path.join(home, "Pictures", "2024"))
    write_bmp(os.path.join(home, "Pictures", "2024", "green.bmp"), 320, 240, GREEN)
    p = t.start("show", env={"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config")})
    if t.wait_colour("library-pictures", CENTRE, GREEN) is None:
        failures.append("with no settings file, the Pictures folder's subfolder picture never showed")
    t.xdotool("key", "space")
    ended(p, 15)
    stop(p)
    return failures


# --- the show over two monitors (Xorg's dummy driver) --------------------------------
MONITORS = [(0, 0) + PRIMARY_MONITOR, (PRIMARY_MONITOR[0], 0) + SECOND_MONITOR]  # (x, y, width, height)


def monitor_centre(monitor):
    x, y, w, h = monitor
    return x + w // 2, y + h // 2


def shown_colours(t, label, colours, timeout=30):
    """Screenshots until every monitor's centre shows one of `colours`: those
    colours in MONITORS' order, or the last ones seen where that never came."""
    end, seen = time.time() + timeout, []
    while time.time() < end:
        shot = t.shot(label)
        seen = [shot.pixel(*monitor_centre(m)) for m in MONITORS]
        if all(any(near(p, c) for c in colours) for p in seen):
            return [next(c for c in colours if near(p, c)) for p in seen]
        time.sleep(0.3)
    return seen


def monitors_show(t):
    """Full screen is a window over each monitor, each with a picture of its
    own (two pictures: a different one each); a key on either ends them all."""
    failures = []
    saver = t.make_saver("monitors", settings({"ImageInterval": 30}), [("red.bmp", RED), ("blue.bmp", BLUE)])
    p = t.start("show", saver)
    colours = shown_colours(t, "monitors-show", [RED, BLUE])
    if not all(c in (RED, BLUE) for c in colours):
        failures.append("no picture at each monitor's centre: %s" % colours)
    elif colours[0] == colours[1]:
        failures.append("both monitors show the same picture of two: %s" % (colours,))
    windows = sorted(t.windows("Screen Show"))
    if windows != MONITORS:
        failures.append("the windows %s are not over the monitors %s" % (windows, MONITORS))
    t.xdotool("mousemove", str(MONITORS[1][0] + 100), "100", "key", "space")
    if ended(p, 15) != 0:
        failures.append("a key on the second monitor did not end the show with code 0 (%s)" % p.poll())
    stop(p)
    return failures


def made_saver(t):
    """A saver folder made by the tool from a folder of pictures and an MP3,
    moved elsewhere with the originals gone: the program shows every picture
    in the order the show takes a folder's (BMP before PNG) and plays the music."""
    if not t.tool:
        return ["made: no tool given (--tool IMAGESAVER_TOOL)"]
    photos, out, moved = (os.path.join(t.work, "made-" + part) for part in ("photos", "out", "moved"))
    for folder in (photos, out, moved):
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
    write_bmp(os.path.join(photos, "1 red.bmp"), 320, 240, RED)
    write_flat_png(os.path.join(photos, "2 green.png"), 320, GREEN)
    write_bmp(os.path.join(photos, "3 blue.bmp"), 320, 240, BLUE)
    song = os.path.join(t.work, "made-tone.mp3")
    music = ["--music", song] if tone_mp3(song, 30) else []
    with open(os.path.join(t.work, "tool.log"), "ab") as log:
        rc = subprocess.run([t.tool, "new", "Gift", "-o", out, "--pictures", photos, *music, "--interval", "2",
                             "--speed", "1", "--styles", "5,6"], stdout=log, stderr=log).returncode
    if rc != 0:
        return ["made: the tool did not make the saver (exit code %d; see tool.log)" % rc]
    shutil.move(os.path.join(out, "Gift"), os.path.join(moved, "Gift"))
    shutil.rmtree(photos)
    p = t.start("show", os.path.join(moved, "Gift", "Gift.002"))
    colours, seen, playing = [RED, BLUE, GREEN], [], False
    end = time.time() + 60
    while len(seen) < 4 and time.time() < end and p.poll() is None:
        pixel = t.shot("made").pixel(*CENTRE)
        match = [c for c in colours if near(pixel, c, 30)]
        if match and (not seen or seen[-1] != match[0]):
            seen.append(match[0])
        playing = playing or any(path.endswith("/Music/made-tone.mp3") for path in open_files(p.pid))
        time.sleep(0.2)
    t.xdotool("key", "space")
    failures = []
    if seen != colours + colours[:1]:
        failures.append("made: the moved saver showed %s, not red, blue, green and red again" % seen)
    if music and not playing:
        failures.append("made: the music (Music/made-tone.mp3) was never open")
    if ended(p, 15) != 0:
        failures.append("made: a key press did not end the show with code 0 (%s)" % p.poll())
    stop(p)
    return failures


def pan_zoom(t):
    """Screenshots half a second apart during a hold differ with PanZoom on and are the same with it off."""
    def start(name, on):
        path = t.make_saver(name, settings({"PanZoom": on, "ImageInterval": 30}), [])
        with open(os.path.join(os.path.dirname(path), "pattern.bmp"), "wb") as f:
            f.write(pattern_bmp(400, 300))
        with open(path, "a", newline="\r\n") as f:
            f.write("C:\\Moved\\pattern.bmp=1\n")
        return t.start("show", path)
    return pan_zoom_failures(t, start, CENTRE)


def pair_pan_zoom(t):
    """Two patterned portraits side by side with PanZoom on: during the hold each half
    moves and the gap between them stands still."""
    path = t.make_saver("pair-pan-zoom", settings({"PanZoom": 1, "PortraitPairs": 1, "ImageInterval": 30}), [])
    with open(path, "a", newline="\r\n") as f:
        for name in ("left.bmp", "right.bmp"):
            with open(os.path.join(os.path.dirname(path), name), "wb") as picture:
                picture.write(pattern_bmp(240, 320))
            f.write("C:\\Moved\\%s=1\n" % name)
    p = t.start("show", path)
    # Each 240 x 320 portrait as it is, 16 pixels apart about the centre.
    boxes = {"left half": (272, 300), "right half": (528, 300), "gap": CENTRE}
    points = {name: [(x + dx, y + dy) for dx in range(-5, 6) for dy in range(-150, 150, 3)]
              for name, (x, y) in boxes.items()}
    shots = hold_shots(t, "pair-pan-zoom", boxes["right half"])
    failures = []
    for name, box in points.items():
        changed = changed_points(*shots, box)
        print("pair-pan-zoom: %d of %d points of the %s changed in half a second" % (changed, len(box), name))
        if name == "gap" and changed:
            failures.append("pair-pan-zoom: the gap changed at %d points" % changed)
        if name != "gap" and changed < len(box) // 10 and not os.environ.get("IMAGESAVER_SANITIZED"):
            failures.append("pair-pan-zoom: the %s hardly moved (%d of %d points)" % (name, changed, len(box)))
    t.xdotool("key", "space")
    ended(p, 20)
    stop(p)
    return failures


SCENARIOS = {
    "show": full_screen_show,
    "fill": fill_screen,
    "exit": exit_conditions,
    "nag": closing_text,
    "given-window": given_window,
    "names": names_in_every_script,
    "library": photo_library,
    "made": made_saver,
    "pan-zoom": pan_zoom,
    "pair-pan-zoom": pair_pan_zoom,
}
# On two monitors: run only when named, on the dummy driver's display.
MONITOR_SCENARIOS = {
    "monitors-show": monitors_show,
}


def main():
    args, tool = sys.argv[1:], None
    if args[:1] == ["--tool"]:
        tool, args = args[1], args[2:]
    program, host_window, work = args[:3]
    names = args[3:] or list(SCENARIOS)
    monitors = any(name in MONITOR_SCENARIOS for name in names)
    if monitors and not all(name in MONITOR_SCENARIOS for name in names):
        print("the monitors-* scenarios run on a display of their own: name no others with them")
        return 2
    tools = ("Xorg", "xrandr") if monitors else ("Xvfb",)
    missing = [tool for tool in tools + ("xdotool", "import", "xwininfo") if not shutil.which(tool)]
    if missing:
        print("skipped: %s not installed" % ", ".join(missing))
        return SKIPPED
    if monitors and os.geteuid() != 0:
        print("skipped: Xorg's dummy driver wants root")
        return SKIPPED
    os.makedirs(work, exist_ok=True)
    session = Session(program, host_window, work, monitors, tool)
    return run_scenarios(session, names, {**SCENARIOS, **MONITOR_SCENARIOS})


if __name__ == "__main__":
    sys.exit(main())

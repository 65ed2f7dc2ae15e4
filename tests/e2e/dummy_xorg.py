"""The end-to-end tests' X servers: Xvfb with one screen, or Xorg with its
dummy driver: one frame buffer that xrandr splits into monitors (outputs
DUMMY0, DUMMY1, ...) side by side on one desktop, as Xvfb's screens are not.
Xorg needs root."""
import os
import subprocess
import time

XORG_CONFIG = """Section "ServerFlags"
    Option "AutoAddDevices" "false"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 2048 1024
    EndSubSection
EndSection
"""
PRIMARY_MONITOR, SECOND_MONITOR = (1024, 768), (800, 600)
SECOND_MODE = ["800x600_60", "38.25", "800", "832", "912", "1024", "600", "603", "607", "624", "-hsync", "+vsync"]


def start_xorg(display, work):
    """The server on `display`, its configuration and log in `work`."""
    config = os.path.join(work, "xorg.conf")
    with open(config, "w") as f:
        f.write(XORG_CONFIG)
    return subprocess.Popen(["Xorg", display, "-config", config, "-noreset", "-nolisten", "tcp",
                             "-logfile", os.path.join(work, "xorg.log")],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def start_display(display, work, monitors, screen):
    """Xorg's dummy driver (`monitors`) or Xvfb with one screen of `screen`'s size on
    `display`, once its socket is there."""
    if monitors:
        server = start_xorg(display, work)
    else:
        server = subprocess.Popen(["Xvfb", display, "-screen", "0", "%dx%dx24" % screen, "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    socket = "/tmp/.X11-unix/X" + display[1:]
    for _ in range(100):
        if os.path.exists(socket):
            break
        time.sleep(0.1)
    return server


def prepare_monitors(xrandr):
    """DUMMY0 the primary monitor at PRIMARY_MONITOR's size; DUMMY1 given
    SECOND_MODE, still off. `xrandr(*args)` runs xrandr on the display."""
    xrandr("--output", "DUMMY0", "--mode", "%dx%d" % PRIMARY_MONITOR, "--primary")
    xrandr("--newmode", *SECOND_MODE)
    xrandr("--addmode", "DUMMY1", SECOND_MODE[0])

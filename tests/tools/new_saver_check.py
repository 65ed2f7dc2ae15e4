#!/usr/bin/env python3
"""`imagesaver-tool new` as a saver author on Windows runs it: the Windows
tool under Wine, beside ImageSaver.scr and mpegdll.dll as dist/win64 has them.
Names Windows refuses make nothing; a saver made from a folder of pictures
named in several scripts, moved elsewhere, reads back through `settings` with
every entry ok (encrypted too); an existing saver is replaced only with --force.

usage: new_saver_check.py --wine WINE IMAGESAVER_TOOL SAVER MPEGDLL WORK_DIR
"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from saver_e2e import write_bmp  # noqa: E402

# (name, words of the reason)
BAD_NAMES = [("CON", "device name CON"), ("lpt3.x", "device name LPT3"), ("a:b", "the character ':'"),
             ("why?", "the character '?'"), ("Holiday.", "ends with a dot"), ("Holiday ", "ends with a space")]
PICTURES = ["夜景.bmp", "Zoë café.bmp", "plain.bmp"]


def main():
    _, wine, tool, saver, library, work = sys.argv
    shutil.rmtree(work, ignore_errors=True)
    dist, photos, out = (os.path.join(work, part) for part in ("dist", "photos", "out"))
    for folder in (dist, photos, out):
        os.makedirs(folder)
    shutil.copy(tool, dist)
    shutil.copy(library, dist)
    shutil.copy(saver, os.path.join(dist, "ImageSaver.scr"))
    for i, name in enumerate(PICTURES):
        write_bmp(os.path.join(photos, name), 16, 16, (i * 100, 50, 50))
    with open(os.path.join(photos, "broken.jpg"), "wb") as f:
        f.write(b"\xff\xd8\xff\xe0 no picture here")
    tool = os.path.join(dist, os.path.basename(tool))

    def run(*args):
        """Exit code, stdout and stderr of the tool, through files (Wine holds pipes open)."""
        paths = [os.path.join(work, name) for name in ("out.txt", "err.txt")]
        with open(paths[0], "wb") as o, open(paths[1], "wb") as e:
            rc = subprocess.run([wine, tool, *args], stdout=o, stderr=e, stdin=subprocess.DEVNULL).returncode
        texts = []
        for path in paths:
            with open(path, "rb") as f:
                texts.append(f.read().decode("utf-8", "replace"))
        return rc, texts[0], texts[1]

    def new(name, *options):
        return run("new", name, "-o", "Z:" + out, "--pictures", "Z:" + photos, *options)

    failures = []
    for name, reason in BAD_NAMES:
        rc, _, err = new(name)
        if rc != 1 or reason not in err or os.listdir(out):
            failures.append("name %r: exit %d, %r, made %s" % (name, rc, err.strip(), os.listdir(out)))

    for name, options in (("Gift", ()), ("Secret", ("--encrypt",))):
        rc, text, err = new(name, "--check", *options)
        if rc != 0 or "broken.jpg: cannot be decoded" not in text:
            failures.append("%s: exit %d: %s %s" % (name, rc, text, err))
            continue
        moved = os.path.join(work, "moved-" + name)
        shutil.move(os.path.join(out, name), moved)
        made = sorted(os.listdir(moved))
        if made != sorted([name + ".002", name + ".scr", "Pictures", "mpegdll.dll"]):
            failures.append("%s: the folder holds %s" % (name, made))
        stored = open(os.path.join(moved, "Pictures", PICTURES[0]), "rb").read()
        if stored.startswith(b"BM") == bool(options):
            failures.append("%s: the copy of %s starts %r" % (name, PICTURES[0], stored[:2]))
        rc, report, _ = run("settings", "Z:" + os.path.join(moved, name + ".scr"), "--check")
        lines = [line for line in report.splitlines() if line.startswith("  ") and "Pictures" in line]
        if rc != 0 or "; 3 of 3 pictures decode" not in report or len(lines) != 3 or \
                not all(line.split()[0] == "ok" for line in lines):
            failures.append("%s: the report after the move (exit %d):\n%s" % (name, rc, report))

    shutil.move(os.path.join(work, "moved-Gift"), os.path.join(out, "Gift"))
    rc, _, err = new("Gift")
    if rc != 1 or "--force" not in err:
        failures.append("Gift again without --force: exit %d, %r" % (rc, err))
    rc, _, err = new("Gift", "--force")
    if rc != 0 or sorted(os.listdir(out)) != ["Gift"]:
        failures.append("Gift again with --force: exit %d, %r, %s" % (rc, err, os.listdir(out)))

    for failure in failures:
        print("FAIL: " + failure)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 7 or sys.argv[1] != "--wine":
        print(__doc__)
        sys.exit(2)
    del sys.argv[1]
    sys.exit(main())

#!/usr/bin/env python3
"""Captions in every script, read back: `imagesaver-tool compose` draws each
caption on a dark picture, and OCR (tesseract) must read the letters, not a
mojibake and not boxes.

usage: caption_ocr.py [--wine WINE] IMAGESAVER_TOOL WORK_DIR
With --wine, the tool is the Windows one, run under WINE (its captions drawn by GDI).
Exits 77 (skipped) where tesseract or its Russian and Chinese data are missing.
"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from saver_e2e import write_bmp  # noqa: E402

SKIPPED = 77
CONVERT = "/usr/bin/convert"  # ImageMagick's, not a stand-in earlier on the PATH
# (caption, tesseract's language)
CAPTIONS = [("Zoë café", "eng"), ("Привет", "rus"), ("夜景", "chi_sim")]


def read_back(tool, work, caption, language, index):
    picture = os.path.join(work, "dark.bmp")
    write_bmp(picture, 640, 120, (20, 20, 40))
    composed = os.path.join(work, "caption-%d.bmp" % index)
    # Under Wine the files are named by drive Z:, the root of this file system.
    on_tool = (lambda path: "Z:" + path) if WINE else str
    with open(os.path.join(work, "tool.log"), "ab") as log:  # Wine's output through a pipe can hang
        subprocess.run(WINE + [tool, "compose", on_tool(picture), "--size", "640x120", "--caption", caption,
                               "--font-size", "36", "-o", on_tool(composed)], check=True, stdout=log, stderr=log)
    negated = os.path.join(work, "caption-%d.png" % index)  # dark letters on light, as OCR reads best
    subprocess.run([CONVERT, composed, "-negate", "-bordercolor", "white", "-border", "30", negated], check=True)
    out = subprocess.run(["tesseract", negated, "stdout", "--psm", "7", "-l", language], capture_output=True,
                         text=True)
    return out.stdout.strip()


def comparable(text, language):
    """What OCR can tell apart: Chinese without the blanks tesseract puts
    between characters; Latin without the diaeresis, which its English data
    reads as an acute accent or none (a mojibake still reads as "ZoA« cafA©")."""
    if language == "chi_sim":
        return text.replace(" ", "")
    if language == "eng":
        return "".join("e" if c in "eéë" else c for c in text)
    return text


WINE = []


def main():
    args = sys.argv[1:]
    if args[:1] == ["--wine"]:
        WINE.append(args[1])
        args = args[2:]
    tool, work = (os.path.abspath(a) for a in args[:2])
    if not shutil.which("tesseract") or not os.path.exists(CONVERT):
        print("skipped: tesseract or ImageMagick not installed")
        return SKIPPED
    languages = subprocess.run(["tesseract", "--list-langs"], capture_output=True, text=True).stdout.split()
    missing = [lang for _, lang in CAPTIONS if lang not in languages]
    if missing:
        print("skipped: tesseract has no data for %s" % ", ".join(missing))
        return SKIPPED
    os.makedirs(work, exist_ok=True)
    failures = []
    for index, (caption, language) in enumerate(CAPTIONS):
        read = read_back(tool, work, caption, language, index)
        if comparable(read, language) != comparable(caption, language):
            failures.append("the caption %r was read back as %r" % (caption, read))
        else:
            print("read back %r" % read)
    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

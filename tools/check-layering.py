#!/usr/bin/env python3
"""Fails, naming the file and the line, when a source includes a header of a
folder its own library may not use: dependencies run one way, as the README's
layout states. The build sees to the same for what it compiles (each library
gets only the headers of what it links); this check also covers the files a
build leaves out (the other platform's) and the test folders."""
import pathlib
import re
import subprocess
import sys

# Folder: the folders its files may include, besides its own.
USES = {
    "basics": "",
    "platform": "basics",
    "controls": "platform basics",
    "engine": "basics",
    "engine/progress": "engine controls platform basics",
    "services/settings": "basics",
    "services/launch": "platform basics",
    "mainwindow": "controls engine services/settings platform basics",
    "mainwindow/listfile": "mainwindow controls engine services/settings platform basics",
    "mainwindow/printing": "mainwindow controls engine services/settings platform basics",
    "mainwindow/menus": "services/launch platform basics",
    "mainwindow/form": "mainwindow/listfile mainwindow/printing mainwindow/menus mainwindow engine/progress engine"
                       " controls services/launch services/settings platform basics",
    # tarvex-image, a layer a folder: the host's bytes, the FAT on-disk model,
    # what the program says, the tree, the batch file, the undo, the commands.
    "image/io": "",
    "image/disk": "image/io",
    "image/fat": "image/io",
    "image/report": "image/fat image/io engine basics",
    "image/tree": "image/report image/fat image/io engine basics",
    "image/batch": "image/tree image/report image/fat image/io engine basics",
    "image/undo": "image/io",
    "image": "image/undo image/batch image/tree image/report image/fat image/disk image/io engine basics",
    "setup": "",
    # Test stand-ins, for the layers up to the list files.
    "tests/support": "mainwindow/listfile mainwindow engine services/launch services/settings controls platform basics",
    # Programs over the rest: benchmarks and fuzz targets.
    "bench": "engine/progress mainwindow/listfile mainwindow engine controls platform basics tests/support",
    "fuzz": "image image/batch image/tree image/report image/fat image/io mainwindow/listfile mainwindow engine controls platform basics tests/support",
}
# Test folders whose helpers other folders' tests use.
TEST_USES = {
    "image": "engine/tests image/batch/tests image/fat/tests",
    # Images made by the machine's tools, and the short-name table against mtools.
    "image/fat": "image/tests",
    "image/batch": "engine/tests",
    # The undo file is written by the commands that change an image: its tests run them.
    "image/undo": "image image/tests",
    "mainwindow/listfile": "mainwindow/tests",
    # One run started from the command line, from Go and from tarvex-image.
    "mainwindow": "engine/tests image/tests",
}
INCLUDE = re.compile(r'^#include "([^"]+)"')


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    files = subprocess.run(["git", "ls-files", "*.cpp", "*.h"], cwd=root, check=True,
                           capture_output=True, text=True).stdout.split()
    failures = []
    for name in files:
        folder = str(pathlib.PurePosixPath(name).parent)
        is_test = folder.endswith("/tests") or "/tests/" in folder
        if is_test:
            folder = folder[:folder.index("/tests")]
        if folder not in USES:
            failures.append(f"{name}: its folder is in no layer of tools/check-layering.py")
            continue
        allowed = {folder, *USES[folder].split()}
        if is_test:
            allowed |= {folder + "/tests", "tests/support", *TEST_USES.get(folder, "").split()}
        for number, line in enumerate((root / name).read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if match and str(pathlib.PurePosixPath(match[1]).parent) not in allowed:
                failures.append(f"{name}:{number}: includes {match[1]}, above its layer"
                                f" ({folder} may use: {USES[folder] or 'nothing else'})")
    for failure in failures:
        print(failure, file=sys.stderr)
    if failures:
        print(f"{len(failures)} include(s) against the layering", file=sys.stderr)
        return 1
    print("Layering: every include keeps to its layer.")
    return 0


if __name__ == "__main__":
    sys.exit(main())

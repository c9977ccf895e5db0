#!/usr/bin/env python3
"""The progress line of the long commands: scan, check --complete, strip and
restore draw it on standard error when that is a terminal (here a
pseudo-terminal), clear it before they say anything, and draw nothing when
standard error is not a terminal.

    progress-test.py TARVEX_IMAGE
"""
import os
import pty
import subprocess
import sys
import tempfile

program = sys.argv[1]


def on_terminal(arguments, folder):
    """What the command writes to a pseudo-terminal that is its standard error, and its exit status."""
    leader, follower = pty.openpty()
    process = subprocess.Popen([program] + arguments, cwd=folder, stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=follower)
    os.close(follower)
    written = b""
    while True:
        try:
            chunk = os.read(leader, 4096)
        except OSError:  # the terminal's other end is closed
            break
        if not chunk:
            break
        written += chunk
    os.close(leader)
    process.stdout.read()
    return process.wait(), written.decode()


def tool(*arguments, folder):
    subprocess.run(list(arguments), cwd=folder, check=True, capture_output=True)


failures = []
with tempfile.TemporaryDirectory() as folder:
    image = "card.img"
    tool("mkfs.fat", "-C", image, "1440", folder=folder)
    tool("mmd", "-i", image, "::/Work", "::/Work/Old reports", folder=folder)
    for name in ["Project notes.txt", "Readme.txt"]:
        open(os.path.join(folder, name), "w").close()
        tool("mcopy", "-i", image, name, "::/Work/", folder=folder)
    steps = [
        (["scan", image, "C:\\Work"], "long filename(s) found, in C:\\Work\\"),
        (["check", "LFNRENEW.BAT", image, "C:\\Work", "--complete"], "long filename(s) checked, in C:\\Work\\"),
        (["strip", "LFNRENEW.BAT", image, "C:\\Work"], "long filename(s) checked, in C:\\Work\\"),
        (["restore", "LFNRENEW.BAT", image, "C:\\Work"], "long filename(s) restored, in C:\\Work\\"),
    ]
    for arguments, progress in steps:
        status, written = on_terminal(arguments, folder)
        if status != 0:
            failures.append(f"{arguments[0]} on a terminal ended with {status}: {written!r}")
        if progress not in written:
            failures.append(f"{arguments[0]} drew no progress line on a terminal: {written!r}")
        # Cleared: the last line drawn is blanked and the cursor put back before anything is said.
        cleared = written.rfind("\r" + " " * 20)
        if cleared < 0 or written.find(progress, cleared) >= 0:
            failures.append(f"{arguments[0]} left its progress line on the terminal: {written!r}")
    # Not a terminal: nothing but what the command says.
    for arguments, progress in steps[:2]:
        run = subprocess.run([program] + arguments, cwd=folder, capture_output=True, text=True)
        if run.stderr:
            failures.append(f"{arguments[0]} drew progress on a pipe: {run.stderr!r}")
    status, written = on_terminal(["-q"] + steps[1][0], folder)
    if written:
        failures.append(f"-q check --complete drew on the terminal: {written!r}")

for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)

#!/usr/bin/env python3
"""Stops tarvex-image's strip, restore (with restore --partial) and undo at every write, flush, rename
and removal they make (with the punching of holes), and at random moments, then judges each image byte for
byte: a change is either not begun, or finished as an uninterrupted run
finishes it, or put back by undo exactly; a run that says it failed changed
nothing or left an undo file, and one that says it succeeded made the whole
change.

    kill-campaign.py PROGRAM [--seed N] [--random-kills N] [--long]

At every call of each of those system calls in turn strace (its fault
injection) kills the program with SIGKILL, or makes the call fail with EIO,
and, for writes and the punching of holes, ENOSPC; then the image is judged, undo is run and the image
judged again. --random-kills N kills each command N times at a random moment
of its run (default 20; the seed makes the moments the same each time).
Without --long only a FAT12 floppy and a dynamic VHD (whose restore
allocates blocks and makes the file longer) are used and only writes and
flushes are made to fail; --long adds a FAT32 volume and every kind of
failure.
"""

import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Every write of a file goes through pwrite64; plain write is left out: under
# AddressSanitizer it is the sanitizer's own probing of memory, which must not
# fail, and otherwise only the messages to the terminal.
CALLS = ["pwrite64", "fsync", "fdatasync", "rename", "renameat", "renameat2", "unlink", "unlinkat", "fallocate",
         "ftruncate"]


def run(arguments, **options):
    return subprocess.run(arguments, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=120, **options)


def tool(*arguments):
    result = run(list(arguments))
    if result.returncode != 0:
        sys.exit(f"kill-campaign: {' '.join(arguments)} failed: {result.stderr}")
    return result.stdout


class Fixture:
    """The images of one FAT type: a tree with long names, the same tree with
    short names only, and the batch file that gives the long names back."""

    def __init__(self, work, program, bits):
        self.work = work
        self.program = program
        self.bits = bits
        self.original = os.path.join(work, f"original{bits}.img")
        self.copy = os.path.join(work, f"copy{bits}.img")
        self.partial_copy = os.path.join(work, f"partial{bits}.img")  # the copy without Readme.txt
        self.batch = os.path.join(work, f"LFNRENEW{bits}.BAT")
        self.build()

    def make(self, image):
        size = "1440" if self.bits == 12 else "40960"
        extra = ["-s", "1"] if self.bits == 32 else []
        if os.path.exists(image):
            os.remove(image)
        tool("mkfs.fat", "-C", "-F", str(self.bits), *extra, image, size)

    def build(self):
        files = os.path.join(self.work, f"files{self.bits}")
        os.makedirs(os.path.join(files, "Old reports"), exist_ok=True)
        os.makedirs(os.path.join(files, "Many"), exist_ok=True)
        for name in ["Project notes.txt", "Readme.txt", "Old reports/Summary 1998.doc"]:
            with open(os.path.join(files, name), "w") as file:
                file.write(name + "\n")
        for number in range(1, 41):
            open(os.path.join(files, "Many", f"Long file name {number:03}.txt"), "w").close()
        self.make(self.original)
        tool("mmd", "-i", self.original, "::/Work", "::/Work/Old reports", "::/Work/Many")
        tool("mcopy", "-i", self.original, os.path.join(files, "Project notes.txt"),
             os.path.join(files, "Readme.txt"), "::/Work/")
        tool("mcopy", "-i", self.original, os.path.join(files, "Old reports", "Summary 1998.doc"), "::/Work/Old reports/")
        many = sorted(os.listdir(os.path.join(files, "Many")))
        tool("mcopy", "-i", self.original, *[os.path.join(files, "Many", name) for name in many], "::/Work/Many/")
        tool("mattrib", "-i", self.original, "+h", "::/Work/Project notes.txt")
        tool("mattrib", "-i", self.original, "+h", "+s", "::/Work/Old reports/Summary 1998.doc")
        tool(self.program, "scan", self.original, "C:\\Work", "-o", self.batch)
        self.build_short_name_copy(files)

    def short_names(self, folder):
        """(short name, long name) of each entry of a folder, as mtools lists them."""
        entries = []
        for line in tool("mdir", "-a", "-i", self.original, "::" + folder).splitlines():
            time_at = line.find(":", 30)
            if len(line) < 13 or line[8] != " " or time_at < 0 or line.startswith(" "):
                continue
            base, extension = line[:8].rstrip(), line[9:12].rstrip()
            if base in (".", ".."):
                continue
            entries.append((base + "." + extension if extension else base, line[time_at + 5:]))
        return {long or short: short for short, long in entries}

    def build_short_name_copy(self, files):
        """The same tree under the short names only, as a program that knows no long names copies it."""
        work = self.short_names("/Work")
        reports = self.short_names("/Work/Old reports")
        many = self.short_names("/Work/Many")
        staging = os.path.join(self.work, f"short{self.bits}")
        os.makedirs(staging, exist_ok=True)
        self.make(self.copy)
        folder_reports = "::/Work/" + work["Old reports"]
        folder_many = "::/Work/" + work["Many"]
        tool("mmd", "-i", self.copy, "::/Work", folder_reports, folder_many)

        def copy_in(source, short, folder):
            target = os.path.join(staging, short)
            shutil.copyfile(source, target)
            tool("mcopy", "-i", self.copy, target, folder + "/")

        copy_in(os.path.join(files, "Project notes.txt"), work["Project notes.txt"], "::/Work")
        copy_in(os.path.join(files, "Readme.txt"), work["Readme.txt"], "::/Work")
        copy_in(os.path.join(files, "Old reports", "Summary 1998.doc"), reports["Summary 1998.doc"], folder_reports)
        for name in sorted(os.listdir(os.path.join(files, "Many"))):
            copy_in(os.path.join(files, "Many", name), many[name], folder_many)
        tool("mattrib", "-i", self.copy, "+h", "::/Work/" + work["Project notes.txt"])
        tool("mattrib", "-i", self.copy, "+h", "+s", folder_reports + "/" + reports["Summary 1998.doc"])
        shutil.copyfile(self.copy, self.partial_copy)
        tool("mdel", "-i", self.partial_copy, "::/Work/" + work["Readme.txt"])


class DynamicVhdFixture(Fixture):
    """The FAT32 images as dynamic VHD files made by qemu-img, the short-name
    copy's free clusters after a file of zeros, in blocks not yet allocated:
    restore allocates them and makes the file longer."""

    def __init__(self, work, program):
        super().__init__(work, program, 32)
        zeros = os.path.join(work, "PAD.BIN")
        with open(zeros, "wb") as file:
            file.write(bytes(6 << 20))
        tool("mcopy", "-i", self.copy, zeros, "::/PAD.BIN")
        for name in ("original", "copy"):
            raw = getattr(self, name)
            vhd = raw[:-len(".img")] + ".vhd"
            tool("qemu-img", "convert", "-O", "vpc", "-o", "subformat=dynamic", raw, vhd)
            setattr(self, name, vhd)


class Campaign:
    def __init__(self, program, work, seed, random_kills, long):
        self.program = program
        self.work = work
        self.random = random.Random(seed)
        self.random_kills = random_kills
        self.long = long
        self.image = os.path.join(work, "disk.img")
        self.undo_file = self.image + ".tarvex-undo"
        self.state = os.path.join(work, "state")
        self.environment = dict(os.environ, XDG_STATE_HOME=self.state, MTOOLS_SKIP_CHECK="1",
                                ASAN_OPTIONS="detect_leaks=0")  # LeakSanitizer does not run under ptrace
        self.runs = 0
        self.failures = []
        self.strace_works = self.probe_strace()

    def probe_strace(self):
        try:
            return run(["strace", "-f", "-qq", "-o", os.devnull, "true"]).returncode == 0
        except (FileNotFoundError, subprocess.SubprocessError):
            return False

    def program_run(self, arguments, prefix=()):
        return run([*prefix, self.program, *arguments], env=self.environment)

    def image_bytes(self):
        with open(self.image, "rb") as file:
            return file.read()

    def state_files(self):
        folder = os.path.join(self.state, "tarvex-image")
        return sorted(os.listdir(folder)) if os.path.isdir(folder) else []

    def leftovers(self):
        left = [name for name in os.listdir(self.work) if name.startswith("disk.img.")]
        return left + self.state_files()

    def reset(self, setup):
        """Everything of the last run gone; the image stays the same file, whose identity an undo file names."""
        shutil.rmtree(self.state, ignore_errors=True)
        for name in os.listdir(self.work):
            if name.startswith("disk.img."):
                os.remove(os.path.join(self.work, name))
        setup()

    def fail(self, case, problem):
        self.failures.append(f"{case}: {problem}")

    # A run over the image that was stopped or made to fail, judged: before is
    # the image before the change, after as an uninterrupted run leaves it.
    # restore --partial that carried out all it could ends with 1 too, and
    # says which lines it left out.
    def judge(self, case, result, killed, before, after):
        self.runs += 1
        now = self.image_bytes()
        unfinished = os.path.exists(self.undo_file)
        succeeded = result.returncode == 0 or (result.returncode == 1 and "were left out" in result.stdout)
        if succeeded and not killed:
            if now != after or unfinished:
                self.fail(case, "reported success without the whole change")
        elif not unfinished and now not in (before, after):
            self.fail(case, "stopped half way without an undo file")
        if not killed and result.returncode != 0 and "nothing changed" in result.stderr and (now != before or unfinished):
            self.fail(case, "said nothing changed, and the image changed")
        undo = self.program_run(["undo", self.image])
        if undo.returncode != 0:
            self.fail(case, f"undo after it failed: {undo.stderr.strip()}")
        final = self.image_bytes()
        if final not in (before, after):
            self.fail(case, "undo did not give back the image")
        if unfinished and final != before:
            self.fail(case, "undo left the change in place")
        if self.leftovers():
            self.fail(case, f"files left: {self.leftovers()}")

    def call_counts(self, arguments):
        log = os.path.join(self.work, "calls.log")
        self.program_run(arguments, ["strace", "-f", "-qq", "-o", log, "-e", "trace=" + ",".join(CALLS)])
        counts = {}
        with open(log) as file:
            for line in file:
                match = re.match(r"^(?:\d+\s+)?(\w+)\(", line)
                if match:
                    counts[match.group(1)] = counts.get(match.group(1), 0) + 1
        return counts

    def injections(self, call):
        kinds = ["signal=SIGKILL"]
        if self.long or call in ("pwrite64", "fsync"):
            kinds.append("error=EIO")
        if self.long and call in ("pwrite64", "fallocate"):
            kinds.append("error=ENOSPC")
        return kinds

    def at_every_call(self, name, arguments, setup, before, after):
        self.reset(setup)
        counts = self.call_counts(arguments)
        for call in CALLS:
            for number in range(1, counts.get(call, 0) + 1):
                for kind in self.injections(call):
                    self.reset(setup)
                    injection = f"inject={call}:{kind}:when={number}"
                    result = self.program_run(arguments, ["strace", "-f", "-qq", "-o", os.devnull, "-e", injection])
                    killed = kind.startswith("signal")
                    self.judge(f"{name}, {injection}", result, killed, before, after)

    def at_random_moments(self, name, arguments, setup, before, after):
        self.reset(setup)
        started = time.monotonic()
        self.program_run(arguments)
        length = time.monotonic() - started
        for _ in range(self.random_kills):
            self.reset(setup)
            delay = self.random.uniform(0, length * 1.2)
            process = subprocess.Popen([self.program, *arguments], env=self.environment, stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE, text=True)
            time.sleep(delay)
            process.send_signal(signal.SIGKILL)
            out, err = process.communicate()
            result = subprocess.CompletedProcess(process.args, process.returncode, out, err)
            self.judge(f"{name}, killed after {delay * 1000:.1f} ms", result, process.returncode < 0, before, after)

    def command(self, name, arguments, setup, before, after):
        if self.strace_works:
            self.at_every_call(name, arguments, setup, before, after)
        self.at_random_moments(name, arguments, setup, before, after)

    def over(self, fixture):
        with open(fixture.original, "rb") as file:
            original = file.read()
        with open(fixture.copy, "rb") as file:
            copy = file.read()
        def put(bytes):
            def write():
                with open(self.image, "wb") as file:
                    file.write(bytes)
            return write

        strip = ["strip", fixture.batch, self.image, "C:\\Work"]
        self.reset(put(original))
        if self.program_run(strip).returncode != 0:
            sys.exit("kill-campaign: strip failed on the intact image")
        stripped = self.image_bytes()
        restore = ["restore", fixture.batch, self.image, "C:\\Work"]
        self.reset(put(copy))
        if self.program_run(restore).returncode != 0:
            sys.exit("kill-campaign: restore failed on the short-name copy")
        restored = self.image_bytes()
        for image in (stripped, restored):
            self.reset(put(image))
            checked = self.image
            if image.startswith(b"conectix"):  # a dynamic VHD: its disk, for fsck.fat
                checked = os.path.join(self.work, "checked.img")
                tool("qemu-img", "convert", "-O", "raw", self.image, checked)
            fsck = run(["fsck.fat", "-n", checked])
            if fsck.returncode != 0:
                sys.exit(f"kill-campaign: fsck.fat finds the changed image unclean: {fsck.stdout}")

        label = "dynamic VHD" if isinstance(fixture, DynamicVhdFixture) else f"FAT{fixture.bits}"
        self.command(f"{label} strip", strip, put(original), original, stripped)
        self.command(f"{label} restore", restore, put(copy), copy, restored)
        if not isinstance(fixture, DynamicVhdFixture):
            # With a file gone since the scan: the lines that succeed, in one change.
            with open(fixture.partial_copy, "rb") as file:
                partial_copy = file.read()
            partial = restore + ["--partial"]
            self.reset(put(partial_copy))
            if self.program_run(partial).returncode != 1:
                sys.exit("kill-campaign: restore --partial did not leave out the missing file's line")
            partially = self.image_bytes()
            self.command(f"{label} restore --partial", partial, put(partial_copy), partial_copy, partially)
        # Undo of a restore stopped half way, which leaves the image as it was before it.
        half = self.half_changed(restore, put(copy))
        saved = os.path.join(self.work, "half")
        self.reset(half)
        shutil.copytree(self.work, saved, ignore=lambda folder, names: [n for n in names if not n.startswith("disk.img")])
        shutil.copytree(self.state, os.path.join(saved, "state"))

        def put_half():
            for name in os.listdir(saved):
                if name.startswith("disk.img"):
                    shutil.copyfile(os.path.join(saved, name), os.path.join(self.work, name))
            shutil.copytree(os.path.join(saved, "state"), self.state)


        self.command(f"{label} undo", ["undo", self.image], put_half, copy, copy)
        shutil.rmtree(saved)

    def half_changed(self, restore, setup):
        """Restore killed at its middle write of the image, its undo file in place."""
        self.reset(setup)
        counts = self.call_counts(restore)
        middle = max(1, counts.get("pwrite64", 0) - 3)

        def kill_half_way():
            setup()
            self.program_run(restore, ["strace", "-f", "-qq", "-o", os.devnull,
                                       "-e", f"inject=pwrite64:signal=SIGKILL:when={middle}"])
            if not os.path.exists(self.undo_file):
                sys.exit("kill-campaign: the half-way restore left no undo file")

        return kill_half_way


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--random-kills", type=int, default=20)
    parser.add_argument("--long", action="store_true")
    options = parser.parse_args()
    program = os.path.abspath(options.program)
    work = tempfile.mkdtemp(prefix="tarvex-kill-campaign.", dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
    try:
        campaign = Campaign(program, work, options.seed, options.random_kills, options.long)
        if not campaign.strace_works:
            print("kill-campaign: NOT RUN: the kills and failures at each call (strace cannot trace here); "
                  "only the random kills ran")
        for bits in (12, 32) if options.long else (12,):
            campaign.over(Fixture(work, program, bits))
        campaign.over(DynamicVhdFixture(work, program))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for failure in campaign.failures:
        print("kill-campaign: " + failure)
    print(f"kill-campaign: {campaign.runs} runs judged, {len(campaign.failures)} wrong (seed {options.seed})")
    return 1 if campaign.failures else 0


if __name__ == "__main__":
    sys.exit(main())

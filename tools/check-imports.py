#!/usr/bin/env python3
"""Fails, naming the function, when a program imports a function of the system
that the oldest Windows it is for does not provide: a missing import stops the
loader before the program's first line.

    tools/check-imports.py [--objdump PROGRAM] LIST EXE...

LIST (tools/system-functions.txt) names each function a program may import,
with the oldest Windows 9x and the oldest Windows NT that has it, and the
oldest systems each program that ships is for (its "program" lines; one it
does not name is held to the window programs' Windows 95 OSR2 and NT 4). The
check takes the import table as objdump -p shows it. A 32-bit program may
import only what its oldest systems have; a 64-bit one also what every 64-bit
Windows has."""
import argparse
import os
import re
import subprocess
import sys

# What the columns of LIST may say, oldest first. A function newer than these
# has no place in the list: the program looks it up at run time instead.
WINDOWS_9X = {
    "95": "Windows 95",
    # Exported, but a stub that answers ERROR_CALL_NOT_IMPLEMENTED; the note
    # says who takes that answer and does the job another way.
    "95:stub": "Windows 95 (a stub there)",
    "95-OSR2": "Windows 95 OSR2",
    "-": None,  # no Windows 9x provides it: the programs for Windows NT only, and 64-bit Windows
}
WINDOWS_NT = {"3.1": "NT 3.1", "3.5": "NT 3.5", "3.51": "NT 3.51", "4.0": "NT 4.0", "5.0": "Windows 2000",
              "5.1": "Windows XP", "x64": "64-bit Windows"}
# The oldest systems of a program the list does not name: those of the window programs.
WINDOW_PROGRAMS = ("95-OSR2", "4.0")


def rank(table, version):
    return list(table).index(version)


def systems_text(nine_x, nt):
    named = [WINDOWS_9X[nine_x]] if WINDOWS_9X[nine_x] else []
    return " and ".join(named + [WINDOWS_NT[nt]])


DLL_LINE = re.compile(r"^\s*DLL Name:\s*(\S+)")
# "	caa0c	 1569  RegCloseKey" (hint and name) or "	80000011 <none> 17" (ordinal only).
BY_NAME = re.compile(r"^\t[0-9a-f]+\t\s*\d+\s+(\S+)\s*$")
BY_ORDINAL = re.compile(r"^\t[0-9a-f]+\s+<none>\s+(\d+)")


class Entry:
    def __init__(self, dll, function, nine_x, nt, note, line):
        self.dll, self.function, self.nine_x, self.nt, self.note, self.line = dll, function, nine_x, nt, note, line


def read_list(path):
    """The functions, by (dll, function), and the oldest systems of each program, by file name."""
    entries, programs, problems = {}, {}, []
    with open(path, encoding="utf-8") as listing:
        for number, line in enumerate(listing, 1):
            line = line.split("#", 1)[0].rstrip()
            if not line:
                continue
            fields = line.split(None, 4)
            where = f"{path}:{number}"
            if fields[0] == "program":
                if len(fields) < 4 or fields[2] not in ("95", "95-OSR2", "-") or fields[3] not in WINDOWS_NT \
                        or fields[3] == "x64":
                    problems.append(f"{where}: wants program FILE 9X NT: 95, 95-OSR2 or - and an NT up to 5.1")
                else:
                    programs[fields[1].lower()] = (fields[2], fields[3])
                continue
            if len(fields) < 4:
                problems.append(f"{where}: wants DLL FUNCTION 9X NT [NOTE]")
                continue
            dll, function, nine_x, nt = fields[:4]
            note = fields[4] if len(fields) > 4 else ""
            if nine_x not in WINDOWS_9X or nt not in WINDOWS_NT:
                if nine_x not in WINDOWS_9X:
                    problems.append(f"{where}: {function}: '{nine_x}' is no Windows 9x the release runs on"
                                    f" (one of {', '.join(WINDOWS_9X)})")
                if nt not in WINDOWS_NT:
                    problems.append(f"{where}: {function}: '{nt}' is no Windows NT the release runs on"
                                    f" (one of {', '.join(WINDOWS_NT)})")
                continue  # not ranked: its imports are refused as unlisted
            if nine_x == "95:stub" and not note:
                problems.append(f"{where}: {function}: a stub on Windows 95 wants a note on who takes its failure")
            if nt == "x64" and nine_x != "-":
                problems.append(f"{where}: {function}: a 64-bit-only function has no Windows 9x")
            key = (dll.lower(), function)
            if key in entries:
                problems.append(f"{where}: {function} is listed twice")
            entries[key] = Entry(dll, function, nine_x, nt, note, number)
    return entries, programs, problems


def read_imports(objdump, exe):
    """The program's machine and its imports, as (dll, function or None, ordinal or None)."""
    text = subprocess.run([objdump, "-p", exe], check=True, capture_output=True, text=True).stdout
    machine = "x86-64" if "file format pei-x86-64" in text else "i386" if "file format pei-i386" in text else None
    imports, dll = [], None
    section = text.split("The Import Tables", 1)[1] if "The Import Tables" in text else ""
    for line in section.splitlines():
        if match := DLL_LINE.match(line):
            dll = match[1]
        elif dll and (match := BY_NAME.match(line)):
            imports.append((dll, match[1], None))
        elif dll and (match := BY_ORDINAL.match(line)):
            imports.append((dll, None, match[1]))
        elif line.startswith("The ") and "Table" in line:
            break
    return machine, imports


def provided(entry, oldest):
    """Whether the function is there on each of the program's oldest systems."""
    if entry.nt == "x64":
        return True  # the 64-bit build's own, which every 64-bit Windows has
    nine_x, nt = oldest
    if WINDOWS_9X[nine_x] and rank(WINDOWS_9X, entry.nine_x) > rank(WINDOWS_9X, nine_x):
        return False
    return rank(WINDOWS_NT, entry.nt) <= rank(WINDOWS_NT, nt)


def check(objdump, entries, programs, exe):
    machine, imports = read_imports(objdump, exe)
    if machine is None:
        return [f"{exe}: not a Windows program"]
    oldest = programs.get(os.path.basename(exe).lower(), WINDOW_PROGRAMS)
    systems = systems_text(*oldest)
    failures = []
    for dll, function, ordinal in imports:
        if function is None:
            failures.append(f"{exe}: imports ordinal {ordinal} of {dll}, which no list can check")
            continue
        entry = entries.get((dll.lower(), function))
        if entry is None:
            failures.append(f"{exe}: imports {dll}!{function}, which is not among the functions of {systems}"
                            f" ({len(entries)} listed); a newer one must be looked up at run time, with a"
                            f" way for the older systems")
        elif entry.nt == "x64" and machine != "x86-64":
            failures.append(f"{exe}: imports {dll}!{function}, which only 64-bit Windows has")
        elif not provided(entry, oldest):
            since = f"came with {systems_text(entry.nine_x, entry.nt)}" + (
                "" if WINDOWS_9X[entry.nine_x] else ", and with no Windows 9x")
            failures.append(f"{exe}: imports {dll}!{function}, which {since}"
                            f" (line {entry.line} of the list): later than {systems}, the oldest systems it is for")
    if not failures:
        print(f"check-imports: {exe}: all {len(imports)} imports are functions of {systems}"
              + (" (or every 64-bit Windows)" if machine == "x86-64" else ""))
    return failures


def main():
    arguments = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    arguments.add_argument("--objdump", default="objdump")
    arguments.add_argument("list")
    arguments.add_argument("programs", nargs="+")
    options = arguments.parse_args()
    entries, programs, failures = read_list(options.list)
    for exe in options.programs:
        failures += check(options.objdump, entries, programs, exe)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#include "image/CommandHelp.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array helps = {
    CommandHelp{"list", "  tarvex-image list IMAGE\n",
                R"(list     shows the partitions of IMAGE: number, DOS drive letter, type,
         FAT12/16/32 or not FAT, first sector, size and volume label. Run it
         first on a disk you do not know.
)"},
    CommandHelp{"scan",
                "  tarvex-image scan IMAGE START [--depth All|None|N] [--exclude FOLDER]... [--debug] [-o FILE]\n"
                "                    [--force] [--partition N]\n",
                R"(scan     walks the FAT12/16/32 disk image IMAGE from START and writes the
         restoration batch file for its long names, to FILE (- for standard
         output) or to LFNRENEW.BAT in the current folder. START and each
         excluded FOLDER are written as on the DOS machine: "C:\Work" is the
         folder \Work of the image on a disk that will be drive C: there.
         --depth limits the subfolder levels entered (All, None, or a number
         from 0 to 254; All and None in any letter case); --exclude leaves a
         folder under START out (one that is not under START is a warning);
         --debug adds an echo line before every rename. Copy the batch file
         into START on the disk and run it there, in a Windows DOS box. The
         image is only read. An earlier batch file of START that gives back
         long names this scan does not (a scan after strip, or of another
         image) is not replaced unless --force is given.
)"},
    CommandHelp{"salvage", "  tarvex-image salvage IMAGE START [-o FILE] [--partition N]\n",
                R"(salvage  writes a batch file as scan does, giving back also the long names
         still in slots that give no entry its name: those DEL and a sort
         leave, and the deleted ones strip and Windows leave. Each goes to
         the entry without a long name that it was made for, only where its
         checksum, a short name Windows 95 could have made from it and no
         other such entry prove it; every other name found is listed. It
         takes scan's options.
)"},
    CommandHelp{"check",
                "  tarvex-image check BATCH IMAGE START [--complete] [--partition N]\n"
                "  tarvex-image check BATCH --dir FOLDER\n",
                R"(check    simulates the ren and attrib lines of the restoration batch file BATCH
         over the short-name tree from START in IMAGE (or in the folder FOLDER
         of this machine, --dir) and reports every line that would fail, and
         how many long names it would restore. With --complete it runs BATCH
         over the tree as strip would leave it, and lists every entry whose
         long name or attributes it would not give back exactly; exit status
         0 only when it gives back all of them.
)"},
    CommandHelp{"strip",
                "  tarvex-image strip BATCH IMAGE START [--depth All|None|N] [--exclude FOLDER]...\n"
                "                     [--dry-run [--list]] [--undo-file FILE] [--partition N]\n",
                R"(strip    removes the long names of START's tree (their long-name slots), once
         check --complete has passed for BATCH; else it changes nothing. Short
         names, attributes, dates, sizes and contents stay. --depth and
         --exclude, as the scan that wrote BATCH took them, leave the folders
         that scan did not walk as they are. Orphaned long-name slots in the
         folders it strips are removed too. --dry-run stops
         after that check and says what strip would write; with --list it
         prints, for scripts, a line for each entry whose long name would go:
         its folder, its short name and its long name, separated by tabs
         (the rest goes to standard error). --undo-file puts the undo file
         at FILE.
)"},
    CommandHelp{"restore",
                "  tarvex-image restore BATCH IMAGE START [--dry-run [--list]] [--partial]\n"
                "                       [--new-short-names] [--undo-file FILE] [--partition N]\n",
                R"(restore  carries out BATCH's ren and attrib lines inside IMAGE as a Windows 95
         DOS box would over START: the same long names and attributes, with
         folders grown where the names need room. Each renamed entry keeps
         its short name where that is free, so a restore after strip gives
         the image back as it was; --new-short-names makes every short name
         as Windows 95 makes it at that moment instead. Orphaned long-name
         slots in the folders it writes are removed. Every line is checked
         first; if any would fail, they are listed and nothing is written,
         unless --partial: then the others are carried out, in one change,
         as a DOS box would go on past them, and the status is 1. --dry-run
         stops after that check; with --list it prints a line for each entry
         that would be renamed: its folder and name as the image names them
         now and its new long name, separated by tabs. Neither strip nor
         restore changes a volume marked as not shut down cleanly or as
         having had a disk error: check the disk first. --undo-file puts the
         undo file at FILE.
)"},
    CommandHelp{"undo", "  tarvex-image undo IMAGE [--undo-file FILE] [--force]\n",
                R"(undo     strip and restore first save the bytes they will overwrite to an
         undo file and remove it once the image holds the change. If one is
         stopped on the way, that file stays, every command refuses the
         image by any name, and undo puts the image back byte for byte, once
         it has shown that the disk is the one the change was made on (the
         same file or device, size and boot sector) and that every sector it
         writes holds the bytes from before the change or those the change
         put there. Otherwise it writes nothing and says what differs;
         --force puts back sectors changed since all the same, on a disk
         whose FAT is as the change found it. --undo-file reads the undo
         file from FILE.
)"},
    CommandHelp{"ls", "  tarvex-image ls IMAGE [FOLDER]\n",
                R"(ls       lists the entries of the folder FOLDER of IMAGE (written like START;
         without it, the root), one a line as mdir shows them: the short name,
         the attributes (Read-only, Hidden, System, Archive, a folder: D), the
         size, the date and time of the last change, and the long name; the
         damage met on the way is listed as scan lists it.
)"},
    CommandHelp{"help",
                "  tarvex-image help [COMMAND]\n"
                "  tarvex-image --help | -h\n"
                "  tarvex-image --version | -V\n",
                R"(help     shows this text, or one command's usage and description (as
         COMMAND --help does). --version shows the program's version.
)"},
};

constexpr std::string_view sharedOptions = R"(Every command also takes -q (--quiet), which leaves only the errors and
the lines that would fail, and --help, which shows its own help. On a
terminal, scan, salvage, check --complete, strip and restore keep a line of progress
on standard error (not with -q).
)";

constexpr std::string_view disks = R"(IMAGE is a bare volume (a floppy, a superfloppy) or a whole disk with an
MBR (primary partitions, an extended one with its logical drives) or a
GPT. On a disk, START's letter picks the volume as DOS gives letters on
one hard disk: C: the first primary FAT partition (the active one first),
then the logical drives in chain order, then the other primary FAT
partitions. --partition N picks by the number Linux gives (1-4 primary,
5 on the logical drives; GPT entries from 1); the letter then only says
what drive the disk will be on the DOS machine. A damaged table is
reported and not followed; strip and restore change nothing on it. Only
the chosen volume is read and written. IMAGE may also be a fixed or dynamic
VHD; qcow2, VMDK and VDI files are refused with the qemu-img command that
converts them to a raw image and back.
)";

#ifdef _WIN32
constexpr std::string_view undoFiles = R"(Undo files: an image file's lies beside the file (beside the file a link
leads to), as IMAGE.tarvex-undo. --undo-file FILE puts it elsewhere
(strip, restore) or reads it from there (undo). A note in the state folder
%LOCALAPPDATA%\tarvex-image\, named by the image's file, finds it from
every name of the image.

strip, restore and undo open the image for writing, and hold it, before
anything else: they refuse an image that is read-only, that another
program has open (an emulator running the disk), or that another run of
tarvex-image is changing. Work on an image file, a copy of the card made
with a disk imaging tool, rather than on a card Windows has given a drive
letter.
)";
#else
constexpr std::string_view undoFiles = R"(Undo files: an image file's lies beside the file (beside the file a link
leads to), as IMAGE.tarvex-undo; a block device's in the state folder
$XDG_STATE_HOME/tarvex-image/ (without XDG_STATE_HOME:
~/.local/state/tarvex-image/), named by the device: block-8-16.tarvex-undo.
--undo-file FILE puts it elsewhere (strip, restore) or reads it from there
(undo). A note in the state folder, named by the image's file or device,
finds it from every name of the image.

strip, restore and undo open the image for writing, and hold it, before
anything else: they refuse an image that is read-only, immutable, busy or
mounted, held by QEMU (a running emulator, qemu-nbd) or served by FUSE, or
that another run of tarvex-image is changing. A card in a reader is a
block device (/dev/sdb): every command takes it as it takes an image file.
)";
#endif

constexpr std::string_view exitStatus = R"(Exit status:
  0    success
  1    failure: lines that would fail, names not saved, damage met, an
       image that cannot be read or changed
  2    a command line not understood, or a file that is not understood: an
       image that is not a FAT volume, a batch file this program does not
       write
  130  stopped by Ctrl+C (128 and the number of another stop signal)
)";

}  // namespace

std::span<const CommandHelp> commandHelps() { return helps; }

const CommandHelp* findCommandHelp(std::string_view name) {
  const auto found =
      std::find_if(helps.begin(), helps.end(), [name](const CommandHelp& help) { return help.name == name; });
  return found == helps.end() ? nullptr : &*found;
}

std::string programHelp() {
  std::string text = "Usage:\n";
  for (const CommandHelp& help : helps) text += help.usage;
  for (const CommandHelp& help : helps) text.append("\n").append(help.description);
  return text.append("\n")
      .append(sharedOptions)
      .append("\n")
      .append(disks)
      .append("\n")
      .append(undoFiles)
      .append("\n")
      .append(exitStatus);
}

std::string commandHelpText(const CommandHelp& help) {
  return std::string("Usage:\n")
      .append(help.usage)
      .append("\n")
      .append(help.description)
      .append("\n")
      .append(sharedOptions)
      .append("\n")
      .append(exitStatus);
}

std::string versionText() { return "tarvex-image " TARVEX_VERSION "\n"; }

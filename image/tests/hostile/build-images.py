#!/usr/bin/env python3
"""Builds the FAT images a damaged or crafted disk can be, from a description.

    build-images.py DESCRIPTION OUT-FOLDER [IMAGE-NAME]...

Each image starts as an empty volume made by mkfs.fat; this script then
writes its folders, directory entries and FAT chains byte by byte, so that
it can hold what no FAT driver would make: names with control bytes or
quotes, entries that lead back to their own folder, chains that share
clusters. The description is text, one line a thing:

    image NAME fat=12|16|32 [size=KB]  a new image NAME.img
    folder ID in PARENT short="8.3" [long="..."] [attr=hs] [cluster=ID|0]
           [tail=CHAIN] [fill=deleted] [copies=N]
    file ID in PARENT short="8.3" [long="..."] [attr=hs]
    files in PARENT count=N short="L{n:05}~1.TXT" long="Long name {n:05}.txt"
    chain ID clusters=N                 N clusters of deleted entries
    nest ID in PARENT depth=N short="N{n:03}" tail=CHAIN fill=deleted

PARENT is "/" for the root or the ID of a folder. Names are quoted, with
\\r \\n \\t \\" \\\\ \\xHH (a byte, in short names) and \\uHHHH (a UTF-16 unit,
in long names). short="" is a blank name. cluster=ID makes a folder entry
lead to the first cluster of folder ID (cluster=0: the root) instead of a
folder of its own. tail=CHAIN goes on from a folder's own clusters into a
chain; fill=deleted fills a folder's unused entries with deleted ones, so
that a reader goes on to its tail. copies=N adds N entries like this one
(the same names), each leading to the same folder. In nest, each folder
holds the next, depth deep, and {n} counts them from 1.
"""
import re
import struct
import subprocess
import sys
from pathlib import Path

SIZES = {12: "1440", 16: "20480", 32: "40960"}
# A word: bare characters and quoted parts, in which a backslash keeps the next character.
TOKEN = re.compile(r'(?:[^\s"]|"(?:\\.|[^"\\])*")+')
ENTRY = 32
DELETED = b"\xe5" + bytes(31)


def unescape(text, wide):
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c != "\\":
            out.append(ord(c))
            i += 1
            continue
        k = text[i + 1]
        if k in "rnt":
            out.append({"r": 13, "n": 10, "t": 9}[k])
            i += 2
        elif k in "\"\\":
            out.append(ord(k))
            i += 2
        elif k == "x":
            out.append(int(text[i + 2:i + 4], 16))
            i += 4
        elif k == "u" and wide:
            out.append(int(text[i + 2:i + 6], 16))
            i += 6
        else:
            raise ValueError("unknown escape \\" + k + " in " + text)
    return out


def short_bytes(name):
    raw = bytes(unescape(name, False))
    if raw in (b".", b".."):
        return raw.ljust(11, b" ")
    base, dot, ext = raw.rpartition(b".")
    if not dot:
        base, ext = raw, b""
    return base[:8].ljust(8, b" ") + ext[:3].ljust(3, b" ")


def checksum(name11):
    total = 0
    for byte in name11:
        total = (((total & 1) << 7) + (total >> 1) + byte) & 0xFF
    return total


def long_slots(units, name11):
    units = list(units) + [0]
    while len(units) % 13:
        units.append(0xFFFF)
    count = len(units) // 13
    total = checksum(name11)
    slots = []
    for number in range(count, 0, -1):
        part = units[(number - 1) * 13:number * 13]
        slot = bytearray(ENTRY)
        slot[0] = number | (0x40 if number == count else 0)
        slot[11] = 0x0F
        slot[13] = total
        for index, offset in enumerate([1, 3, 5, 7, 9, 14, 16, 18, 20, 22, 24, 28, 30]):
            struct.pack_into("<H", slot, offset, part[index])
        slots.append(bytes(slot))
    return slots


def options(words):
    found = {}
    for word in words:
        key, _, value = word.partition("=")
        found[key] = value
    return found


class Volume:
    def __init__(self, path, fat_bits, kilobytes):
        self.path = path
        self.fat_bits = fat_bits
        path.unlink(missing_ok=True)
        command = ["mkfs.fat", "-C", "-F", str(fat_bits)]
        if fat_bits == 32:
            command += ["-s", "1"]
        subprocess.run(command + [str(path), kilobytes], check=True, stdout=subprocess.DEVNULL)
        self.data = bytearray(path.read_bytes())
        boot = self.data
        self.sector = struct.unpack_from("<H", boot, 11)[0]
        self.per_cluster = boot[13]
        reserved = struct.unpack_from("<H", boot, 14)[0]
        self.fats = boot[16]
        root_entries = struct.unpack_from("<H", boot, 17)[0]
        fat_sectors = struct.unpack_from("<H", boot, 22)[0] or struct.unpack_from("<I", boot, 36)[0]
        self.fat_start = reserved * self.sector
        self.fat_bytes = fat_sectors * self.sector
        self.root_start = (reserved + self.fats * fat_sectors) * self.sector
        self.root_bytes = root_entries * ENTRY
        root_sectors = (self.root_bytes + self.sector - 1) // self.sector
        self.data_start = self.root_start + root_sectors * self.sector
        self.cluster_bytes = self.sector * self.per_cluster
        self.root_cluster = struct.unpack_from("<I", boot, 44)[0] if fat_bits == 32 else 0
        self.next_free = self.root_cluster + 1 if fat_bits == 32 else 2
        self.end = {12: 0xFFF, 16: 0xFFFF, 32: 0x0FFFFFFF}[fat_bits]

    def allocate(self, count):
        first = self.next_free
        self.next_free += count
        if self.data_start + (self.next_free - 2) * self.cluster_bytes > len(self.data):
            raise ValueError(f"{self.path.name}: the volume is too small")
        return list(range(first, first + count))

    def set_fat(self, cluster, value):
        for copy in range(self.fats):
            base = self.fat_start + copy * self.fat_bytes
            if self.fat_bits == 12:
                at = base + cluster + cluster // 2
                pair = struct.unpack_from("<H", self.data, at)[0]
                pair = (pair & 0xF000) | value if cluster % 2 == 0 else (pair & 0x000F) | (value << 4)
                struct.pack_into("<H", self.data, at, pair & 0xFFFF)
            elif self.fat_bits == 16:
                struct.pack_into("<H", self.data, base + cluster * 2, value)
            else:
                struct.pack_into("<I", self.data, base + cluster * 4, value)

    def chain(self, clusters, tail=None):
        for here, following in zip(clusters, clusters[1:] + [tail]):
            self.set_fat(here, following if following is not None else self.end)

    def write_cluster(self, cluster, payload):
        at = self.data_start + (cluster - 2) * self.cluster_bytes
        self.data[at:at + len(payload)] = payload

    def save(self):
        self.path.write_bytes(self.data)


class Folder:
    def __init__(self, ident, fill=False, tail=None, root=False):
        self.ident = ident
        self.entries = []  # (short, long, attributes, target folder id or None, cluster override)
        self.fill = fill
        self.tail = tail
        self.root = root
        self.clusters = []


def entry_bytes(short11, attributes, cluster):
    raw = bytearray(ENTRY)
    raw[0:11] = short11
    raw[11] = attributes
    struct.pack_into("<H", raw, 20, cluster >> 16)
    struct.pack_into("<H", raw, 26, cluster & 0xFFFF)
    return bytes(raw)


def entry_records(short, long, attributes, cluster):
    short11 = short_bytes(short)
    records = []
    if long is not None:
        records += long_slots(unescape(long, True), short11)
    records.append(entry_bytes(short11, attributes, cluster))
    return records


def attribute_bits(text, folder):
    bits = 0x10 if folder else 0x20
    if "h" in text:
        bits |= 0x02
    if "s" in text:
        bits |= 0x04
    return bits


def build(name, fat_bits, kilobytes, lines, out):
    volume = Volume(out / f"{name}.img", fat_bits, kilobytes)
    folders = {"/": Folder("/", root=True)}
    parents = {}
    chains = {}
    for words in lines:
        kind, rest = words[0], words[1:]
        if kind == "chain":
            chains[rest[0]] = int(options(rest[1:])["clusters"])
        elif kind in ("folder", "file"):
            ident, parent, found = rest[0], rest[2], options(rest[3:])
            folder = kind == "folder"
            target = None
            if folder:
                target = found.get("cluster", ident)
                if target == ident:
                    folders[ident] = Folder(ident, found.get("fill") == "deleted", found.get("tail"))
                    parents[ident] = parent
            for _ in range(1 + int(found.get("copies", "0"))):
                folders[parent].entries.append((found["short"], found.get("long"),
                                                attribute_bits(found.get("attr", ""), folder), target))
        elif kind == "files":
            parent, found = rest[1], options(rest[2:])
            for n in range(1, int(found["count"]) + 1):
                folders[parent].entries.append((found["short"].format(n=n), found["long"].format(n=n), 0x20, None))
        elif kind == "nest":
            ident, parent, found = rest[0], rest[2], options(rest[3:])
            above = parent
            for n in range(1, int(found["depth"]) + 1):
                here = f"{ident}{n}"
                folders[here] = Folder(here, found.get("fill") == "deleted", found.get("tail"))
                parents[here] = above
                folders[above].entries.append((found["short"].format(n=n), None, 0x10, here))
                above = here
        else:
            raise ValueError(f"unknown line: {' '.join(words)}")

    def records_of(folder):
        records = []
        if not folder.root:
            records.append(entry_bytes(short_bytes("."), 0x10, 0))
            records.append(entry_bytes(short_bytes(".."), 0x10, 0))
        for short, long, attributes, target in folder.entries:
            records += entry_records(short, long, attributes, 0)
        return records

    # Clusters first, so that every entry can name its target's.
    for folder in folders.values():
        if folder.root and fat_bits != 32:
            continue
        size = len(records_of(folder)) * ENTRY
        count = max(1, -(-size // volume.cluster_bytes))
        folder.clusters = [volume.root_cluster] + volume.allocate(count - 1) if folder.root else volume.allocate(count)
    chain_clusters = {ident: volume.allocate(count) for ident, count in chains.items()}
    for ident, clusters in chain_clusters.items():
        volume.chain(clusters)
        for cluster in clusters:
            volume.write_cluster(cluster, DELETED * (volume.cluster_bytes // ENTRY))

    def first_cluster(ident):
        if ident == "0" or ident == "/":
            return 0 if fat_bits != 32 or ident == "0" else volume.root_cluster
        return folders[ident].clusters[0]

    for folder in folders.values():
        records = []
        if not folder.root:
            parent = parents[folder.ident]
            records.append(entry_bytes(short_bytes("."), 0x10, folder.clusters[0]))
            records.append(entry_bytes(short_bytes(".."), 0x10, 0 if parent == "/" else first_cluster(parent)))
        for short, long, attributes, target in folder.entries:
            records += entry_records(short, long, attributes, first_cluster(target) if target else 0)
        payload = b"".join(records)
        if folder.root and fat_bits != 32:
            if len(payload) > volume.root_bytes:
                raise ValueError(f"{name}: the root folder holds too many entries")
            volume.data[volume.root_start:volume.root_start + len(payload)] = payload
            continue
        room = len(folder.clusters) * volume.cluster_bytes
        if folder.fill:
            payload += DELETED * ((room - len(payload)) // ENTRY)
        for index, cluster in enumerate(folder.clusters):
            volume.write_cluster(cluster, payload[index * volume.cluster_bytes:(index + 1) * volume.cluster_bytes])
        volume.chain(folder.clusters, chain_clusters[folder.tail][0] if folder.tail else None)
    volume.save()


def main():
    description, out = Path(sys.argv[1]), Path(sys.argv[2])
    wanted = set(sys.argv[3:])
    out.mkdir(parents=True, exist_ok=True)
    images = []
    for line in description.read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        words = [re.sub(r'^(\w+=)"(.*)"$', r"\1\2", word, flags=re.S) for word in TOKEN.findall(line)]
        if words[0] == "image":
            found = options(words[2:])
            fat_bits = int(found["fat"])
            images.append((words[1], fat_bits, found.get("size", SIZES[fat_bits]), []))
        else:
            images[-1][3].append(words)
    for name, fat_bits, kilobytes, lines in images:
        if not wanted or name in wanted:
            build(name, fat_bits, kilobytes, lines, out)


if __name__ == "__main__":
    main()

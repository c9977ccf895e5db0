#!/usr/bin/env python3
"""Writes a FAT32 image of many long names, every byte of it, in seconds.

    make-image.py NAMES OUT.img

The root folder holds NAMES / 200 folders "0001 Benchmark folder" ... of 200
empty files each, "001 Long file name.txt" ... "200 Long file name.txt",
with the short names Windows 95 gives them (0001BE~1, 001LON~1.TXT). The
names differ in their first characters, which keeps mtools quick. The
volume has room to spare, and its free space is a hole of the image file.
"""
import array
import struct
import sys

SECTOR = 512
PER_CLUSTER = 8
CLUSTER = SECTOR * PER_CLUSTER
RESERVED = 32
FATS = 2
PER_FOLDER = 200
END = 0x0FFFFFFF
DATE = (2000 - 1980) << 9 | 1 << 5 | 1  # 1 January 2000
SLOT_OFFSETS = ((1, 10), (14, 26), (28, 32))  # where a slot holds its 13 characters


def checksum(name11):
    total = 0
    for byte in name11:
        total = (((total & 1) << 7) + (total >> 1) + byte) & 0xFF
    return total


def entry(name11, attributes, cluster):
    return struct.pack("<11sBBBHHHHHHHI", name11, attributes, 0, 0, 0, DATE, DATE, cluster >> 16, 0, DATE,
                       cluster & 0xFFFF, 0)


def named(long_name, name11, attributes, cluster):
    """The long-name slots of long_name (the name's end first), then the short entry."""
    units = long_name.encode("utf-16-le") + b"\0\0"
    slots = -(-len(units) // 26)
    units = units.ljust(slots * 26, b"\xff")
    total = checksum(name11)
    records = []
    for number in range(slots, 0, -1):
        part = units[(number - 1) * 26:number * 26]
        ordinal = number | (0x40 if number == slots else 0)
        records.append(bytes([ordinal]) + part[0:10] + bytes([0x0F, 0, total]) + part[10:22] + b"\0\0" + part[22:26])
    records.append(entry(name11, attributes, cluster))
    return b"".join(records)


def main():
    names, out = int(sys.argv[1]), sys.argv[2]
    folders = -(-names // PER_FOLDER)
    files = [named(f"{n:03} Long file name.txt", f"{n:03}LON~1TXT".encode(), 0x20, 0)
             for n in range(1, PER_FOLDER + 1)]
    folder_bytes = 64 + sum(len(record) for record in files)
    folder_clusters = -(-folder_bytes // CLUSTER)
    root_clusters = -(-folders * 96 // CLUSTER)
    used = root_clusters + folders * folder_clusters
    # Room for as much again, and FAT32 takes at least 65,525 clusters.
    clusters = max(65525 + 1000, 2 * used + 1000)
    fat_sectors = -(-(clusters + 2) * 4 // SECTOR)
    total = RESERVED + FATS * fat_sectors + clusters * PER_CLUSTER

    boot = bytearray(SECTOR)
    boot[0:3] = b"\xEB\x58\x90"
    boot[3:11] = b"MSWIN4.1"
    struct.pack_into("<HBHBHHBHHHII", boot, 11, SECTOR, PER_CLUSTER, RESERVED, FATS, 0, 0, 0xF8, 0, 32, 64, 0, total)
    struct.pack_into("<IHHIHH", boot, 36, fat_sectors, 0, 0, 2, 1, 6)
    struct.pack_into("<BBBI11s8s", boot, 64, 0x80, 0, 0x29, 0x12345678, b"NO NAME    ", b"FAT32   ")
    boot[510:512] = b"\x55\xAA"
    info = bytearray(SECTOR)
    struct.pack_into("<I", info, 0, 0x41615252)
    struct.pack_into("<III", info, 484, 0x61417272, clusters - used, 2 + used)
    struct.pack_into("<I", info, 508, 0xAA550000)

    fat = array.array("I", [0]) * (fat_sectors * SECTOR // 4)
    fat[0], fat[1] = 0x0FFFFFF8, END

    def chain(first, count):
        for cluster in range(first, first + count - 1):
            fat[cluster] = cluster + 1
        fat[first + count - 1] = END

    with open(out, "wb") as image:
        image.truncate(total * SECTOR)
        data = (RESERVED + FATS * fat_sectors) * SECTOR

        def write_at(cluster, payload):
            image.seek(data + (cluster - 2) * CLUSTER)
            image.write(payload)

        chain(2, root_clusters)
        root = []
        for f in range(1, folders + 1):
            first = 2 + root_clusters + (f - 1) * folder_clusters
            chain(first, folder_clusters)
            root.append(named(f"{f:04} Benchmark folder", f"{f:04}BE~1   ".encode(), 0x10, first))
            count = min(PER_FOLDER, names - (f - 1) * PER_FOLDER)
            write_at(first, entry(b".          ", 0x10, first) + entry(b"..         ", 0x10, 0) +
                     b"".join(files[:count]))
        write_at(2, b"".join(root))
        for copy in (0, 6):
            image.seek(copy * SECTOR)
            image.write(boot + info)
        image.seek(RESERVED * SECTOR)
        for _ in range(FATS):
            image.write(fat.tobytes())


if __name__ == "__main__":
    main()

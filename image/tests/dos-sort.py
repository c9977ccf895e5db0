#!/usr/bin/env python3
"""Sorts every folder of a FAT12/16/32 image as DOS 6's tools did: each
folder's 32-byte entries by their 11 name bytes, long-name slots among them,
deleted entries dropped, "." and ".." kept first. It knows no long names."""
import struct
import sys


def main(path):
    with open(path, "r+b") as image:
        data = bytearray(image.read())
        sector, per_cluster, reserved, fats, root_entries, total16, fat16 = struct.unpack_from("<HBHBHHxH", data, 11)
        total = total16 or struct.unpack_from("<I", data, 32)[0]
        fat_sectors = fat16 or struct.unpack_from("<I", data, 36)[0]
        root_sectors = (root_entries * 32 + sector - 1) // sector
        first_data = reserved + fats * fat_sectors + root_sectors
        clusters = (total - first_data) // per_cluster
        bits = 12 if clusters < 4085 else 16 if clusters < 65525 else 32
        fat = reserved * sector

        def next_cluster(cluster):
            if bits == 12:
                pair = struct.unpack_from("<H", data, fat + cluster + cluster // 2)[0]
                value = pair >> 4 if cluster & 1 else pair & 0xFFF
                return value if value < 0xFF8 else None
            if bits == 16:
                value = struct.unpack_from("<H", data, fat + cluster * 2)[0]
                return value if value < 0xFFF8 else None
            value = struct.unpack_from("<I", data, fat + cluster * 4)[0] & 0x0FFFFFFF
            return value if value < 0x0FFFFFF8 else None

        def chain(cluster):
            pieces = []
            while cluster is not None and cluster >= 2:
                start = (first_data + (cluster - 2) * per_cluster) * sector
                pieces.append((start, per_cluster * sector))
                cluster = next_cluster(cluster)
            return pieces

        def sort_folder(pieces):
            raw = b"".join(bytes(data[start:start + size]) for start, size in pieces)
            entries = []
            for at in range(0, len(raw), 32):
                entry = raw[at:at + 32]
                if entry[0] == 0:
                    break
                if entry[0] != 0xE5:
                    entries.append(entry)
            dots = [e for e in entries if e[:2] in (b". ", b"..")]
            rest = sorted((e for e in entries if e[:2] not in (b". ", b"..")), key=lambda e: e[:11])
            sorted_raw = b"".join(dots + rest).ljust(len(raw), b"\0")
            at = 0
            for start, size in pieces:
                data[start:start + size] = sorted_raw[at:at + size]
                at += size
            for entry in rest:
                if entry[11] & 0x10 and entry[11] & 0x0F != 0x0F:
                    first = struct.unpack_from("<H", entry, 26)[0]
                    if bits == 32:
                        first |= struct.unpack_from("<H", entry, 20)[0] << 16
                    sort_folder(chain(first))

        if bits == 32:
            sort_folder(chain(struct.unpack_from("<I", data, 44)[0]))
        else:
            sort_folder([((reserved + fats * fat_sectors) * sector, root_entries * 32)])
        image.seek(0)
        image.write(data)


if __name__ == "__main__":
    main(sys.argv[1])

#include "image/disk/PartitionTypes.h"

#include <array>
#include <cstdio>

namespace {

struct MbrType {
  std::uint8_t code;
  const char* name;
};

// The names fdisk gives them.
constexpr std::array mbrTypes = {
    MbrType{0x01, "FAT12"},
    MbrType{0x04, "FAT16 <32M"},
    MbrType{0x05, "Extended"},
    MbrType{0x06, "FAT16"},
    MbrType{0x07, "HPFS/NTFS/exFAT"},
    MbrType{0x0B, "W95 FAT32"},
    MbrType{0x0C, "W95 FAT32 (LBA)"},
    MbrType{0x0E, "W95 FAT16 (LBA)"},
    MbrType{0x0F, "W95 Ext'd (LBA)"},
    MbrType{0x11, "Hidden FAT12"},
    MbrType{0x14, "Hidden FAT16 <32M"},
    MbrType{0x16, "Hidden FAT16"},
    MbrType{0x17, "Hidden HPFS/NTFS"},
    MbrType{0x1B, "Hidden W95 FAT32"},
    MbrType{0x1C, "Hidden W95 FAT32 (LBA)"},
    MbrType{0x1E, "Hidden W95 FAT16 (LBA)"},
    MbrType{0x82, "Linux swap"},
    MbrType{0x83, "Linux"},
    MbrType{0x85, "Linux extended"},
    MbrType{0x8E, "Linux LVM"},
    MbrType{0xA5, "FreeBSD"},
    MbrType{0xEE, "GPT"},
    MbrType{0xEF, "EFI (FAT-12/16/32)"},
};

struct GptType {
  const char* guid;
  const char* code;  // as gdisk abbreviates it
  const char* name;
};

constexpr std::array gptTypes = {
    GptType{"C12A7328-F81F-11D2-BA4B-00A0C93EC93B", "EF00", "EFI system"},
    GptType{"EBD0A0A2-B9E5-4433-87C0-68B6B72699C7", "0700", "Microsoft basic data"},
    GptType{"E3C9E316-0B5C-4DB8-817D-F92DF00215AE", "0C01", "Microsoft reserved"},
    GptType{"0FC63DAF-8483-4772-8E79-3D69D8477DE4", "8300", "Linux filesystem"},
    GptType{"0657FD6D-A4AB-43C4-84E5-0933C84B4F4F", "8200", "Linux swap"},
    GptType{"21686148-6449-6E6F-744E-656564454649", "EF02", "BIOS boot"},
};

}  // namespace

bool isExtendedType(std::uint8_t code) { return code == 0x05 || code == 0x0F || code == 0x85; }

bool isVisibleFatType(std::uint8_t code) {
  return code == 0x01 || code == 0x04 || code == 0x06 || code == 0x0B || code == 0x0C || code == 0x0E;
}

bool isFatType(std::uint8_t code) { return isVisibleFatType(code & 0xEF) || code == 0xEF; }

std::string partitionTypeText(const Partition& partition) {
  if (partition.gpt) {
    for (const GptType& type : gptTypes) {
      if (partition.gptType == type.guid) return std::string(type.code) + " " + type.name;
    }
    return partition.gptType;
  }
  char code[3];
  std::snprintf(code, sizeof code, "%02X", partition.typeCode);
  for (const MbrType& type : mbrTypes) {
    if (partition.typeCode == type.code) return std::string(code) + " " + type.name;
  }
  return std::string(code) + " unknown";
}

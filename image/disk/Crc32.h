#pragma once

#include <cstddef>
#include <cstdint>

// The CRC-32 of IEEE 802.3 (reflected, polynomial EDB88320), as GPT checks
// its header and its entries with.
std::uint32_t crc32(const std::uint8_t* bytes, std::size_t size);

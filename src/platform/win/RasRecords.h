#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The two Remote Access Service records in their first published layout,
// without the fields later versions appended; the service still accepts
// that size. The service lays them out with 4-byte packing, so the handle
// sits at offset 4 and the record grows by 4 bytes where a handle is 8.
namespace ras {

constexpr std::size_t MaxEntryName = 256;
constexpr std::size_t MaxDeviceType = 16;
constexpr std::size_t MaxDeviceName = 128;

constexpr std::uint32_t RASCS_Connected = 0x2000;

#pragma pack(push, 4)

struct RASCONN {
    std::uint32_t dwSize;
    void* hrasconn;
    char szEntryName[MaxEntryName + 1];
    char szDeviceType[MaxDeviceType + 1];
    char szDeviceName[MaxDeviceName + 1];
};

struct RASCONNSTATUS {
    std::uint32_t dwSize;
    std::uint32_t rasconnstate;
    std::uint32_t dwError;
    char szDeviceType[MaxDeviceType + 1];
    char szDeviceName[MaxDeviceName + 1];
};

struct RASENTRYNAME {
    std::uint32_t dwSize;
    char szEntryName[MaxEntryName + 1];
};

#pragma pack(pop)

// An entry's name, given in the system's code page, in UTF-8.
std::string utf8EntryName(const char (&name)[MaxEntryName + 1]);

static_assert(offsetof(RASCONN, hrasconn) == 4);
static_assert(sizeof(RASCONN) == (sizeof(void*) == 8 ? 416 : 412));
static_assert(sizeof(RASENTRYNAME) == 264);
static_assert(offsetof(RASCONNSTATUS, rasconnstate) == 4);
static_assert(sizeof(RASCONNSTATUS) == 160);

} // namespace ras

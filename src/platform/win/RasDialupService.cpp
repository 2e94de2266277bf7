#include "RasDialupService.h"

#include "RasRecords.h"
#include "EntryName.h"
#include "SystemLibrary.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using EnumConnections = DWORD(WINAPI*)(ras::RASCONN*, DWORD*, DWORD*);
using GetConnectStatus = DWORD(WINAPI*)(void*, ras::RASCONNSTATUS*);
using EnumEntries = DWORD(WINAPI*)(const char*, const char*, ras::RASENTRYNAME*, DWORD*, DWORD*);

constexpr DWORD BufferRecords = 256;

} // namespace

std::string ras::utf8EntryName(const char (&name)[ras::MaxEntryName + 1])
{
    const int length = static_cast<int>(strnlen(name, sizeof name));
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    const int n = MultiByteToWideChar(CP_ACP, 0, name, length, wide.data(), length);
    if (n <= 0)
        return {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    std::string utf8(bytes > 0 ? static_cast<std::size_t>(bytes) : 0, '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

RasDialupService::RasDialupService() : RasDialupService(nullptr) {}

RasDialupService::RasDialupService(SystemLibrary::Loader loader)
    : library_(loader ? SystemLibrary::load("RasApi32.dll", loader) : SystemLibrary::load("RasApi32.dll"))
{
    if (!library_)
        return;
    const auto module = static_cast<HMODULE>(library_);
    // Kept as a generic entry: GCC warns on a cast from FARPROC straight to the real type.
    enumConnections_ = reinterpret_cast<Entry>(GetProcAddress(module, "RasEnumConnectionsA"));
    getConnectStatus_ = reinterpret_cast<Entry>(GetProcAddress(module, "RasGetConnectStatusA"));
    enumEntries_ = reinterpret_cast<Entry>(GetProcAddress(module, "RasEnumEntriesA"));
}

RasDialupService::~RasDialupService()
{
    if (library_)
        FreeLibrary(static_cast<HMODULE>(library_));
}

DialupService::Answer RasDialupService::query()
{
    if (!enumConnections_ || !getConnectStatus_)
        return {Listing::Unavailable, false};

    // Value-initialised, so every byte is 0, padding included; 104 KiB is
    // better on the heap than on the UI thread's stack.
    std::vector<ras::RASCONN> connections(BufferRecords);
    connections[0].dwSize = sizeof(ras::RASCONN);
    DWORD bytes = connections[0].dwSize * BufferRecords;
    DWORD count = 0;
    const auto enumerate = reinterpret_cast<EnumConnections>(enumConnections_);
    if (enumerate(connections.data(), &bytes, &count) != 0)
        return {Listing::Failed, false};

    const DWORD listed = std::min<DWORD>(count, BufferRecords);
    activeNames_.clear();
    for (DWORD i = 0; i < listed; ++i)
        activeNames_.push_back(ras::utf8EntryName(connections[i].szEntryName));
    // Unchosen, the first record decides, whatever the count; chosen, the
    // first whose entry the list names, and none at all when it names none.
    std::size_t decides = 0;
    if (choice_.listed()) {
        decides = BufferRecords;
        for (DWORD i = 0; i < listed && decides == BufferRecords; ++i)
            if (choice_.names(activeNames_[i], sameEntryName))
                decides = i;
        if (decides == BufferRecords) {
            firstName_.clear();
            return {Listing::Ok, false};
        }
    }

    ras::RASCONNSTATUS status;
    ZeroMemory(&status, sizeof status);
    status.dwSize = sizeof(ras::RASCONNSTATUS);
    // With no connection the handle is 0, the call fails and the state stays 0.
    reinterpret_cast<GetConnectStatus>(getConnectStatus_)(connections[decides].hrasconn, &status);
    firstName_ = decides < listed ? activeNames_[decides] : std::string();
    return {Listing::Ok, status.rasconnstate == ras::RASCS_Connected};
}

std::vector<NamedConnection> RasDialupService::namedConnections() const
{
    std::vector<NamedConnection> named;
    const auto add = [&named](const std::string& name, const char* kind) {
        if (!name.empty()
            && std::none_of(named.begin(), named.end(), [&](const NamedConnection& n) { return n.name == name; }))
            named.push_back({name, kind});
    };
    if (enumEntries_) {
        std::vector<ras::RASENTRYNAME> entries(BufferRecords);
        entries[0].dwSize = sizeof(ras::RASENTRYNAME);
        DWORD bytes = entries[0].dwSize * BufferRecords;
        DWORD count = 0;
        if (reinterpret_cast<EnumEntries>(enumEntries_)(nullptr, nullptr, entries.data(), &bytes, &count) == 0)
            for (DWORD i = 0; i < std::min<DWORD>(count, BufferRecords); ++i)
                add(ras::utf8EntryName(entries[i].szEntryName), "phone-book entry");
    }
    for (const std::string& name : activeNames_)
        add(name, "connection");
    return named;
}

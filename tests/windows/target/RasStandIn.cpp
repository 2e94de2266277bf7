// A stand-in for the Remote Access Service library. It checks the sizes its
// callers give as the real service does, from its own idea of the layout
// (not the project's declarations), and lists the connections it was told:
// by StandInPlay from a test program in the same process, or, when the
// variable VADIZI_RAS_SCENE names a file, by that file, read afresh at every
// listing, so a test outside the program can bring a session up and down.
// The file holds either "fail <result>" or the states of the connections
// listed, first listed first (none: no connection), each state optionally
// followed by ":" and the connection's entry name up to the line's end; a file that cannot be
// read or parsed makes the listing fail, which the program shows.
// RasHangUpA ends a listed connection by emptying that file, unless the file
// VADIZI_RAS_HANGUP holds "refuse <result>"; either way it appends the
// handle and its answer to that file's name with ".calls" added.

#include "StandInApi.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

constexpr DWORD ErrorInvalidParameter = 87;
constexpr DWORD ErrorInvalidHandle = 6;
constexpr DWORD ErrorBufferTooSmall = 603;
constexpr DWORD ErrorInvalidSize = 632;
constexpr DWORD ErrorCannotOpenPhonebook = 621;

// The first published connection record: size, handle at offset 4 under
// 4-byte packing, then 257 + 17 + 129 bytes of names.
constexpr DWORD ConnectionSize = sizeof(void*) == 8 ? 416 : 412;
constexpr std::size_t HandleOffset = 4;
constexpr std::size_t NameOffset = sizeof(void*) == 8 ? 12 : 8;
// The first published phone-book entry record: size, then 257 bytes of name.
constexpr DWORD EntrySize = 264;
constexpr DWORD StatusSize = 160;
constexpr std::size_t StateOffset = 4;

StandInScene scene{};
StandInSeen seen{};

// The scene the file describes; any fault in it makes the listing fail.
StandInScene sceneFromFile(const char* path)
{
    StandInScene from{};
    from.expectSize = ConnectionSize;
    from.failWith = ErrorCannotOpenPhonebook;
    const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return from;
    char text[256] = {};
    DWORD got = 0;
    const BOOL read = ReadFile(file, text, sizeof text - 1, &got, nullptr);
    CloseHandle(file);
    if (!read)
        return from;

    const char* at = text;
    char* end = nullptr;
    auto skipBlanks = [&] {
        while (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n')
            ++at;
    };
    skipBlanks();
    if (std::strncmp(at, "fail", 4) == 0) {
        at += 4;
        const unsigned long result = std::strtoul(at, &end, 10);
        if (end != at && result != 0)
            from.failWith = static_cast<std::uint32_t>(result);
        return from;
    }
    while (skipBlanks(), *at) {
        const unsigned long state = std::strtoul(at, &end, 10);
        if (end == at || from.count == std::size(from.states))
            return from;
        const std::uint32_t index = from.count++;
        from.states[index] = static_cast<std::uint32_t>(state);
        at = end;
        if (*at == ':') {
            std::size_t length = 0;
            while (*++at && *at != '\r' && *at != '\n')
                if (length + 1 < sizeof from.names[index])
                    from.names[index][length++] = *at;
        }
    }
    from.failWith = 0;
    return from;
}

DWORD readSize(const void* record)
{
    DWORD size;
    std::memcpy(&size, record, sizeof size);
    return size;
}

std::uint32_t nonZeroBytes(const unsigned char* from, std::size_t length)
{
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < length; ++i)
        n += from[i] != 0;
    return n;
}

} // namespace

extern "C" {

void WINAPI StandInPlay(const StandInScene* next)
{
    scene = *next;
    if (scene.expectSize == 0)
        scene.expectSize = ConnectionSize;
}

void WINAPI StandInSaw(StandInSeen* out)
{
    *out = seen;
}

DWORD WINAPI RasEnumConnectionsA(void* buffer, DWORD* bytes, DWORD* connections)
{
    ++seen.enumCalls;
    if (const char* path = std::getenv("VADIZI_RAS_SCENE"))
        scene = sceneFromFile(path);
    if (!buffer || !bytes || !connections)
        return ErrorInvalidParameter;
    auto* first = static_cast<unsigned char*>(buffer);
    seen.enumDirty = 0;
    seen.enumSize = readSize(first);
    seen.enumBytes = *bytes;
    seen.enumCountIn = *connections;
    if (seen.enumSize != scene.expectSize)
        return ErrorInvalidSize;
    if (*bytes < seen.enumSize)
        return ErrorInvalidSize;
    seen.enumDirty = nonZeroBytes(first + sizeof(DWORD), *bytes - sizeof(DWORD));
    if (scene.failWith != 0)
        return scene.failWith;

    const DWORD needed = seen.enumSize * scene.count;
    if (*bytes < needed) {
        *bytes = needed;
        *connections = scene.count;
        return ErrorBufferTooSmall;
    }
    for (std::uint32_t i = 0; i < scene.count; ++i) {
        const std::uint64_t handle = standInHandle(i);
        void* value = reinterpret_cast<void*>(static_cast<std::uintptr_t>(handle));
        std::memcpy(first + i * seen.enumSize + HandleOffset, &value, sizeof value);
        std::memcpy(first + i * seen.enumSize + NameOffset, scene.names[i], sizeof scene.names[i]);
    }
    *connections = scene.count;
    return 0;
}

DWORD WINAPI RasEnumEntriesA(const char* reserved, const char* phonebook, void* buffer, DWORD* bytes, DWORD* entries)
{
    if (const char* path = std::getenv("VADIZI_RAS_SCENE"))
        scene = sceneFromFile(path);
    if (reserved || phonebook || !buffer || !bytes || !entries)
        return ErrorInvalidParameter;
    auto* first = static_cast<unsigned char*>(buffer);
    if (readSize(first) != EntrySize || *bytes < EntrySize)
        return ErrorInvalidSize;
    std::uint32_t named = 0;
    for (std::uint32_t i = 0; i < scene.count; ++i)
        named += scene.names[i][0] != 0;
    if (*bytes < EntrySize * named) {
        *bytes = EntrySize * named;
        return ErrorBufferTooSmall;
    }
    std::uint32_t at = 0;
    for (std::uint32_t i = 0; i < scene.count; ++i) {
        if (!scene.names[i][0])
            continue;
        std::memcpy(first + at * EntrySize, &EntrySize, sizeof EntrySize);
        std::memcpy(first + at * EntrySize + sizeof(DWORD), scene.names[i], sizeof scene.names[i]);
        ++at;
    }
    *entries = named;
    return 0;
}

DWORD WINAPI RasGetConnectStatusA(void* handle, void* status)
{
    ++seen.statusCalls;
    seen.statusHandle = reinterpret_cast<std::uintptr_t>(handle);
    if (!status)
        return ErrorInvalidParameter;
    auto* record = static_cast<unsigned char*>(status);
    seen.statusDirty = 0;
    seen.statusSize = readSize(record);
    if (seen.statusSize != StatusSize)
        return ErrorInvalidSize;
    seen.statusDirty = nonZeroBytes(record + sizeof(DWORD), StatusSize - sizeof(DWORD));
    for (std::uint32_t i = 0; i < scene.count; ++i) {
        if (seen.statusHandle == standInHandle(i)) {
            std::memcpy(record + StateOffset, &scene.states[i], sizeof(DWORD));
            return 0;
        }
    }
    return ErrorInvalidHandle;
}

DWORD WINAPI RasHangUpA(void* handle)
{
    const auto asked = reinterpret_cast<std::uintptr_t>(handle);
    seen.hangUpHandle = asked;
    bool listed = false;
    for (std::uint32_t i = 0; i < scene.count; ++i)
        listed = listed || asked == standInHandle(i);
    DWORD result = listed ? 0 : ErrorInvalidHandle;
    const char* control = std::getenv("VADIZI_RAS_HANGUP");
    if (control && listed) {
        char text[64] = {};
        const HANDLE file = CreateFileA(control, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            DWORD got = 0;
            ReadFile(file, text, sizeof text - 1, &got, nullptr);
            CloseHandle(file);
        }
        if (std::strncmp(text, "refuse", 6) == 0)
            result = static_cast<DWORD>(std::strtoul(text + 6, nullptr, 10));
    }
    if (result == 0) {
        scene.count = 0;
        if (const char* path = std::getenv("VADIZI_RAS_SCENE")) {
            const HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                            nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE)
                CloseHandle(file);
        }
    }
    if (control) {
        char calls[MAX_PATH] = {};
        if (std::strlen(control) + 7 < sizeof calls) {
            std::strcpy(calls, control);
            std::strcat(calls, ".calls");
            const HANDLE file = CreateFileA(calls, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE) {
                char line[64];
                const int n = std::snprintf(line, sizeof line, "%llx %lu\n", static_cast<unsigned long long>(asked),
                                            static_cast<unsigned long>(result));
                DWORD wrote = 0;
                WriteFile(file, line, static_cast<DWORD>(n), &wrote, nullptr);
                CloseHandle(file);
            }
        }
    }
    return result;
}

} // extern "C"

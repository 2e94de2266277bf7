#include "PanelMapping.h"

#include "RegistrySettingsStore.h"

#include <cwctype>

namespace {

// The text with a count that is odd while the window rewrites it: a reader
// that sees the same even count before and after its copy has a whole text.
struct Shared {
    volatile LONG sequence;
    volatile LONG length;
    char text[PanelFile::MaxBytes];
};

std::wstring panelMappingName() { return instanceMutexName() + L".Panel"; }

} // namespace

std::wstring instanceMutexName()
{
    std::wstring name = RegistrySettingsStore::applicationName();
    for (wchar_t& c : name)
        c = static_cast<wchar_t>(std::towlower(c));
    return L"Local\\Vadizi.Settings." + name;
}

PanelMapping::PanelMapping()
{
    // The default security of the user's token: the user's own processes alone open it.
    section_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Shared),
                                  panelMappingName().c_str());
    if (section_)
        view_ = MapViewOfFile(section_, FILE_MAP_WRITE, 0, 0, sizeof(Shared));
}

PanelMapping::~PanelMapping()
{
    if (view_)
        UnmapViewOfFile(view_);
    if (section_)
        CloseHandle(section_);
}

bool PanelMapping::publish(const PanelStatus& status, const std::optional<PanelSession>& session)
{
    const std::string text = PanelFile::write(status, GetCurrentProcessId(), session);
    if (!view_ || text.size() > PanelFile::MaxBytes)
        return false;
    auto* shared = static_cast<Shared*>(view_);
    InterlockedIncrement(&shared->sequence);
    for (std::size_t i = 0; i < text.size(); ++i)
        const_cast<volatile char&>(shared->text[i]) = text[i];
    shared->length = static_cast<LONG>(text.size());
    InterlockedIncrement(&shared->sequence);
    return true;
}

std::optional<long> PanelMapping::sequence()
{
    const HANDLE section = OpenFileMappingW(FILE_MAP_READ, FALSE, panelMappingName().c_str());
    if (!section)
        return std::nullopt;
    const auto* shared = static_cast<const Shared*>(MapViewOfFile(section, FILE_MAP_READ, 0, 0, sizeof(Shared)));
    std::optional<long> count;
    if (shared) {
        count = shared->sequence;
        UnmapViewOfFile(shared);
    }
    CloseHandle(section);
    return count;
}

std::optional<PanelFile::Read> PanelMapping::fromRunningWindow(long* sequence)
{
    const HANDLE section = OpenFileMappingW(FILE_MAP_READ, FALSE, panelMappingName().c_str());
    if (!section)
        return std::nullopt;
    const auto* shared = static_cast<const Shared*>(MapViewOfFile(section, FILE_MAP_READ, 0, 0, sizeof(Shared)));
    std::string text;
    bool whole = false;
    // A rewrite takes the window microseconds; one that never ends is no window to wait for.
    for (int attempt = 0; shared && !whole && attempt < 200; ++attempt) {
        const LONG before = shared->sequence;
        MemoryBarrier();
        const LONG length = shared->length;
        if (before % 2 == 0 && length >= 0 && static_cast<std::size_t>(length) <= PanelFile::MaxBytes) {
            text.assign(static_cast<std::size_t>(length), '\0');
            for (LONG i = 0; i < length; ++i)
                text[static_cast<std::size_t>(i)] = const_cast<const volatile char&>(shared->text[i]);
        }
        MemoryBarrier();
        whole = before % 2 == 0 && shared->sequence == before;
        if (whole && sequence)
            *sequence = before;
        if (!whole)
            Sleep(1);
    }
    if (shared)
        UnmapViewOfFile(shared);
    CloseHandle(section);
    if (!whole)
        return std::nullopt;
    // Empty until the window's first outlook; the store answers until then.
    return PanelFile::read(text);
}

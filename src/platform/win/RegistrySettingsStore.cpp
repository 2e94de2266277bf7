#include "RegistrySettingsStore.h"

#include "UserText.h"
#include "WinText.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace {

std::wstring subKey(const std::wstring& section)
{
    return L"Software\\" + RegistrySettingsStore::applicationName() + L"\\" + section;
}

// Qt marks its own typed values with a leading "@" and doubles the "@" of a
// plain text that starts with one; the same escape keeps such texts apart.
std::wstring escaped(std::wstring text)
{
    if (!text.empty() && text.front() == L'@')
        text.insert(text.begin(), L'@');
    return text;
}

std::wstring unescaped(std::wstring text)
{
    if (text.size() >= 2 && text[0] == L'@' && text[1] == L'@')
        text.erase(text.begin());
    return text;
}

// Settings are short numbers: a value longer than this is no figure, and
// is not worth memory however large the registry lets it grow.
constexpr DWORD LongestValueBytes = 4096;
// A list of names: some hundred of the longest.
constexpr DWORD LongestListBytes = 256 * 1024;

// Exactly the characters the registry returned, up to a terminating NUL if
// one is there: a value saved with its byte count alone has none. A list or
// a number was never a text this program saved, and is no figure.
std::optional<std::wstring> valueText(DWORD type, const BYTE* data, DWORD size)
{
    if (type != REG_SZ && type != REG_EXPAND_SZ) // kept unexpanded, as written
        return std::nullopt;
    std::wstring text(size / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), data, text.size() * sizeof(wchar_t));
    if (const std::size_t end = text.find(L'\0'); end != std::wstring::npos)
        text.resize(end);
    return unescaped(std::move(text));
}

// The elements of a REG_MULTI_SZ, each ended by a NUL, the list by one more;
// a value saved without its last NULs is taken as far as it goes.
std::optional<std::wstring> multiText(DWORD type, const BYTE* data, DWORD size)
{
    if (type != REG_MULTI_SZ)
        return std::nullopt;
    std::wstring text(size / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), data, text.size() * sizeof(wchar_t));
    return text;
}

std::vector<std::string> elementsOf(const std::wstring& multi)
{
    std::vector<std::string> elements;
    std::size_t from = 0;
    while (from < multi.size()) {
        const std::size_t end = std::min(multi.find(L'\0', from), multi.size());
        if (end == from)
            break; // the list's end
        elements.push_back(utf8Text(unescaped(multi.substr(from, end - from))));
        from = end + 1;
    }
    return elements;
}

} // namespace

RegistrySettingsStore::RegistrySettingsStore(std::function<void(const std::string&)> onFailure)
    : onFailure_(std::move(onFailure))
{
}

std::wstring RegistrySettingsStore::applicationName()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return L"vadizi";
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    if (const std::size_t dot = name.find_last_of(L'.'); dot != std::wstring::npos && dot > 0)
        name.resize(dot);
    return name;
}

std::wstring RegistrySettingsStore::location(const std::wstring& section)
{
    return L"HKEY_CURRENT_USER\\" + subKey(section);
}

RegistrySettingsStore::Read RegistrySettingsStore::read(const std::wstring& section, const std::wstring& key, bool list)
{
    HKEY handle = nullptr;
    LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, subKey(section).c_str(), 0, KEY_QUERY_VALUE, &handle);
    if (status == ERROR_FILE_NOT_FOUND)
        return {Read::Absent, {}, 0};
    if (status != ERROR_SUCCESS)
        return {Read::Unreadable, {}, static_cast<unsigned long>(status)};
    std::vector<BYTE> data(list ? LongestListBytes : LongestValueBytes);
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(data.size());
    status = RegQueryValueExW(handle, key.c_str(), nullptr, &type, data.data(), &size);
    RegCloseKey(handle);
    switch (status) {
    case ERROR_SUCCESS:
        break;
    case ERROR_FILE_NOT_FOUND:
        return {Read::Absent, {}, 0};
    case ERROR_MORE_DATA:
        return {Read::NoText, {}, 0};
    default:
        return {Read::Unreadable, {}, static_cast<unsigned long>(status)};
    }
    const DWORD got = std::min<DWORD>(size, static_cast<DWORD>(data.size()));
    if (!list && type == REG_DWORD && got == sizeof(DWORD)) {
        DWORD number = 0;
        std::memcpy(&number, data.data(), sizeof number);
        return {Read::Number, {}, 0, number};
    }
    std::optional<std::wstring> text = list ? multiText(type, data.data(), got) : valueText(type, data.data(), got);
    if (!text)
        return {Read::NoText, {}, 0};
    return {Read::Text, std::move(*text), 0};
}

void RegistrySettingsStore::tell(bool& told, const std::wstring& message)
{
    if (!told && onFailure_)
        onFailure_(utf8Text(message));
    told = true;
}

std::string RegistrySettingsStore::GetSetting(const std::string& section, const std::string& key,
                                              const std::string& defaultText)
{
    if (unreadable_)
        return {};
    const std::wstring sectionName = wideText(section);
    const Read value = read(sectionName, wideText(key));
    if (value.kind == Read::Unreadable) {
        markUnreadable(sectionName, value.error);
        return {}; // no number: the figure keeps what it holds
    }
    switch (value.kind) {
    case Read::Text:
        return utf8Text(value.text);
    case Read::NoText:
    case Read::Number:
        return {};
    case Read::Absent:
    case Read::Unreadable:
        break;
    }
    return defaultText;
}

bool RegistrySettingsStore::canBeRead()
{
    if (read(L"Settings", L"TimeAllowance").kind == Read::Unreadable)
        return false;
    unreadable_ = false;
    readTold_ = false;
    return true;
}

// A key that is there but cannot be read may hold the user's figures: what
// this run would save over them was worked out without them.
void RegistrySettingsStore::markUnreadable(const std::wstring& section, unsigned long error)
{
    unreadable_ = true;
    const std::wstring where = location(section);
    const std::wstring reason = errorText(error);
    const std::wstring line = applicationName() + L": could not read " + where + L": " + reason + L"\n";
    OutputDebugStringW(line.c_str());
    tell(readTold_, wideText(UserText::args(UserText::translated("RegistrySettingsStore", QT_TRANSLATE_NOOP("RegistrySettingsStore",
        "Vadizi could not read its figures from the registry key %1: %2\n\nIt saves nothing there until it can read "
        "them, keeps the figures while it runs and tries again every 30 seconds; this message shows again only after "
        "the key has been read in between.")), {utf8Text(where), utf8Text(reason)})));
}

bool RegistrySettingsStore::SaveSetting(const std::string& section, const std::string& key,
                                        const std::string& text)
{
    const std::wstring value = escaped(wideText(text));
    return save(wideText(section), wideText(key), REG_SZ, value, wideText(text));
}

std::optional<long long> RegistrySettingsStore::GetStoredNumber(const std::string& section, const std::string& key)
{
    if (unreadable_)
        return std::nullopt;
    const std::wstring sectionName = wideText(section);
    const Read value = read(sectionName, wideText(key));
    if (value.kind == Read::Unreadable) {
        markUnreadable(sectionName, value.error);
        return std::nullopt;
    }
    if (value.kind != Read::Number)
        return std::nullopt;
    return static_cast<long long>(value.number);
}

std::optional<std::vector<std::string>> RegistrySettingsStore::GetList(const std::string& section,
                                                                       const std::string& key)
{
    listUnread_ = false;
    if (unreadable_)
        return std::nullopt;
    const std::wstring sectionName = wideText(section);
    const Read value = read(sectionName, wideText(key), true);
    if (value.kind == Read::Unreadable) {
        markUnreadable(sectionName, value.error);
        return std::nullopt;
    }
    // Too long, or of another type: there, but no list to go by.
    listUnread_ = value.kind == Read::NoText;
    if (value.kind != Read::Text)
        return std::nullopt;
    return elementsOf(value.text);
}

bool RegistrySettingsStore::SaveList(const std::string& section, const std::string& key,
                                     const std::vector<std::string>& texts)
{
    std::wstring multi;
    std::wstring shown;
    for (const std::string& text : texts) {
        const std::wstring element = escaped(wideText(text));
        // An empty element or a NUL would end the list early.
        if (element.empty() || element.find(L'\0') != std::wstring::npos)
            return false;
        multi += element + L'\0';
        shown += (shown.empty() ? L"" : L", ") + wideText(text);
    }
    // Its last NUL comes from save(): a list ends in two, the empty one in one.
    return save(wideText(section), wideText(key), REG_MULTI_SZ, multi, shown);
}

void RegistrySettingsStore::tellUser(const std::string& message)
{
    const std::wstring line = applicationName() + L": " + wideText(message) + L"\n";
    OutputDebugStringW(line.c_str());
    if (onFailure_)
        onFailure_(message);
}

bool RegistrySettingsStore::save(const std::wstring& sectionName, const std::wstring& keyName, DWORD type,
                                 const std::wstring& value, const std::wstring& shown)
{
    // What the program holds came from no reading of the key.
    if (unreadable_) {
        const std::wstring line = applicationName() + L": did not save " + keyName + L"=" + shown
                                  + L" to " + location(sectionName) + L", which cannot be read\n";
        OutputDebugStringW(line.c_str());
        return false;
    }
    HKEY handle = nullptr;
    LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, subKey(sectionName).c_str(), 0, nullptr,
                                     REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &handle, nullptr);
    if (status == ERROR_SUCCESS) {
        status = RegSetValueExW(handle, keyName.c_str(), 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                                static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(handle);
    }
    if (status == ERROR_SUCCESS) {
        saveTold_ = false;
        return true;
    }
    const std::wstring reason = errorText(static_cast<unsigned long>(status));
    const std::wstring where = location(sectionName);
    const std::wstring line = applicationName() + L": could not save " + keyName + L"=" + shown
                              + L" to " + where + L": " + reason + L"\n";
    OutputDebugStringW(line.c_str());
    tell(saveTold_, wideText(UserText::args(UserText::translated("RegistrySettingsStore", QT_TRANSLATE_NOOP("RegistrySettingsStore",
        "Vadizi could not save its figures in the registry key %1: %2\n\nIt keeps them while it runs and tries again "
        "every 30 seconds; this message shows again only after a save has worked in between.")),
        {utf8Text(where), utf8Text(reason)})));
    return false;
}

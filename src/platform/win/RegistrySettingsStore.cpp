#include "RegistrySettingsStore.h"

#include "WinText.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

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

// The text of a value as Qt's native reader gives it: strings as they are,
// a list joined by commas as the store joins a split text, numbers in decimal.
std::optional<std::wstring> valueText(DWORD type, const std::vector<BYTE>& data)
{
    const auto* chars = reinterpret_cast<const wchar_t*>(data.data());
    const std::size_t count = data.size() / sizeof(wchar_t);
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        std::wstring text(chars, count);
        text.resize(text.find(L'\0') == std::wstring::npos ? text.size() : text.find(L'\0'));
        return unescaped(std::move(text));
    }
    case REG_MULTI_SZ: {
        std::wstring joined;
        std::size_t at = 0;
        bool first = true;
        while (at < count && chars[at] != L'\0') {
            std::wstring item(chars + at);
            at += item.size() + 1;
            joined += (first ? L"" : L",") + unescaped(std::move(item));
            first = false;
        }
        return joined;
    }
    case REG_DWORD:
        if (data.size() >= 4)
            return std::to_wstring(*reinterpret_cast<const std::int32_t*>(data.data()));
        return std::nullopt;
    case REG_QWORD:
        if (data.size() >= 8)
            return std::to_wstring(*reinterpret_cast<const std::int64_t*>(data.data()));
        return std::nullopt;
    default:
        return std::nullopt;
    }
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

std::string RegistrySettingsStore::GetSetting(const std::string& section, const std::string& key,
                                              const std::string& defaultText)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, subKey(wideText(section)).c_str(), 0, KEY_QUERY_VALUE, &handle)
        != ERROR_SUCCESS)
        return defaultText;
    const std::wstring name = wideText(key);
    DWORD type = 0;
    DWORD size = 0;
    std::vector<BYTE> data;
    LSTATUS status = RegQueryValueExW(handle, name.c_str(), nullptr, &type, nullptr, &size);
    // A value that grows between the two calls is asked for again.
    while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
        data.resize(size);
        status = RegQueryValueExW(handle, name.c_str(), nullptr, &type, data.data(), &size);
        if (status == ERROR_SUCCESS) {
            data.resize(size);
            break;
        }
    }
    RegCloseKey(handle);
    if (status != ERROR_SUCCESS)
        return defaultText;
    const std::optional<std::wstring> text = valueText(type, data);
    return text ? utf8Text(*text) : defaultText;
}

bool RegistrySettingsStore::SaveSetting(const std::string& section, const std::string& key,
                                        const std::string& text)
{
    const std::wstring sectionName = wideText(section);
    HKEY handle = nullptr;
    LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, subKey(sectionName).c_str(), 0, nullptr,
                                     REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &handle, nullptr);
    if (status == ERROR_SUCCESS) {
        const std::wstring value = escaped(wideText(text));
        status = RegSetValueExW(handle, wideText(key).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(handle);
    }
    if (status == ERROR_SUCCESS) {
        failing_ = false;
        return true;
    }
    const std::wstring reason = errorText(static_cast<unsigned long>(status));
    const std::wstring where = location(sectionName);
    const std::wstring line = applicationName() + L": could not save " + wideText(key) + L"=" + wideText(text)
                              + L" to " + where + L": " + reason + L"\n";
    OutputDebugStringW(line.c_str());
    if (!failing_ && onFailure_) {
        onFailure_(utf8Text(L"Vadizi could not save its figures in the registry key " + where + L": " + reason
                            + L"\n\nIt keeps them while it runs and tries again every 30 seconds; this message "
                              L"shows again only after a save has worked in between."));
    }
    failing_ = true;
    return false;
}

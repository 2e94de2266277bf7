// Drives the registry settings store under Wine, against the real registry.
//   vadizi_storetest first     the store's own cases; leaves one value behind
//   vadizi_storetest renamed   run as a copy under another name: a store of its own
// Prints one line per failed check and exits non-zero when there is any.

#include "RegistrySettingsStore.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int failures = 0;

void check(const char* what, const std::string& got, const std::string& want)
{
    if (got == want)
        return;
    ++failures;
    std::printf("FAIL %s: got \"%s\", want \"%s\"\n", what, got.c_str(), want.c_str());
}

void check(const char* what, bool ok) { check(what, ok ? "true" : "false", "true"); }

std::wstring keyOf(const std::wstring& name) { return L"Software\\" + name; }

// What a value of the Settings key holds, as the registry itself has it.
struct RawValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

RawValue raw(const wchar_t* value)
{
    RawValue v;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, (keyOf(RegistrySettingsStore::applicationName()) + L"\\Settings").c_str(),
                      0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return v;
    DWORD size = 0;
    RegQueryValueExW(key, value, nullptr, &v.type, nullptr, &size);
    v.data.resize(size);
    RegQueryValueExW(key, value, nullptr, &v.type, v.data.data(), &size);
    RegCloseKey(key);
    return v;
}

RawValue sz(const std::wstring& text)
{
    const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    return {REG_SZ, std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t))};
}

void plant(const wchar_t* value, DWORD type, const void* data, DWORD size)
{
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, (keyOf(RegistrySettingsStore::applicationName()) + L"\\Settings").c_str(), 0,
                    nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    RegSetValueExW(key, value, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}

void clear() { RegDeleteTreeW(HKEY_CURRENT_USER, keyOf(RegistrySettingsStore::applicationName()).c_str()); }

void storesTextsAsQtDid()
{
    clear();
    RegistrySettingsStore store;
    check("an empty store gives the default", store.GetSetting("Settings", "TimeAllowance", "54000"), "54000");
    check("a save lands", store.SaveSetting("Settings", "TimeAllowance", "72000"));
    check("a saved text reads back", store.GetSetting("Settings", "TimeAllowance", "54000"), "72000");
    const RawValue value = raw(L"TimeAllowance");
    const RawValue want = sz(L"72000");
    check("the value is a REG_SZ text under HKCU\\Software\\<name>\\Settings",
          value.type == want.type && value.data == want.data);
    check("a save replaces", store.SaveSetting("Settings", "TimeAllowance", "3.6"));
    store.SaveSetting("Settings", "LastDay", "05");
    check("a save replaces its own key", store.GetSetting("Settings", "TimeAllowance", "0"), "3.6");
    check("and no other", store.GetSetting("Settings", "LastDay", "0"), "05");
    // Qt doubled a leading "@", its mark of typed values.
    store.SaveSetting("Settings", "DayFlag", "@1");
    const RawValue marked = raw(L"DayFlag");
    check("a leading @ is stored doubled", marked.data == sz(L"@@1").data);
    check("and reads back single", store.GetSetting("Settings", "DayFlag", "0"), "@1");
}

// What Qt's reader made of the value types a hand edit can leave.
void readsOtherTypesAsQtDid()
{
    clear();
    RegistrySettingsStore store;
    const DWORD dword = 42;
    plant(L"TimeEllapsed", REG_DWORD, &dword, sizeof dword);
    check("a REG_DWORD reads as its decimal text", store.GetSetting("Settings", "TimeEllapsed", "0"), "42");
    const wchar_t list[] = L"1\0" L"5\0";
    plant(L"LastDay", REG_MULTI_SZ, list, sizeof list);
    check("a REG_MULTI_SZ reads as its texts joined by commas", store.GetSetting("Settings", "LastDay", "0"), "1,5");
    const BYTE blob[] = {1, 2, 3};
    plant(L"DayFlag", REG_BINARY, blob, sizeof blob);
    check("a REG_BINARY value gives the default", store.GetSetting("Settings", "DayFlag", "0"), "0");
    const wchar_t unterminated[] = {L'7', L'5'};
    plant(L"CurrentMonth", REG_SZ, unterminated, sizeof unterminated);
    check("a REG_SZ without its terminator reads whole", store.GetSetting("Settings", "CurrentMonth", "0"), "75");
}

// A lasting key cannot be made under a volatile one: every save fails.
void makeSavesFail()
{
    clear();
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, keyOf(RegistrySettingsStore::applicationName()).c_str(), 0, nullptr,
                    REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    RegCloseKey(key);
}

// A failing run of saves is told once; a save that lands ends the run.
void reportsAFailingRunOnce()
{
    std::vector<std::string> told;
    RegistrySettingsStore store([&told](const std::string& message) { told.push_back(message); });
    makeSavesFail();
    check("a save under a volatile key fails", !store.SaveSetting("Settings", "TimeEllapsed", "600"));
    check("a second failing save", !store.SaveSetting("Settings", "TimeEllapsed", "630"));
    check("a third failing save", !store.SaveSetting("Settings", "CurrentMonth", "12"));
    check("the run of failures is told once", std::to_string(told.size()), "1");
    if (!told.empty())
        check("the message names the key",
              told[0].find("HKEY_CURRENT_USER\\Software\\vadizi_storetest\\Settings") != std::string::npos);
    clear();
    check("a save lands again", store.SaveSetting("Settings", "TimeEllapsed", "660"));
    makeSavesFail();
    check("a new failure after a landed save", !store.SaveSetting("Settings", "TimeEllapsed", "690"));
    check("is a new run, told again", std::to_string(told.size()), "2");
    clear();
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "first") {
        storesTextsAsQtDid();
        readsOtherTypesAsQtDid();
        reportsAFailingRunOnce();
        // Left for the renamed copy, which must not see it.
        RegistrySettingsStore().SaveSetting("Settings", "TimeAllowance", "36000");
    } else if (mode == "renamed") {
        RegistrySettingsStore store;
        check("the copy is named by its own file", RegistrySettingsStore::applicationName() == L"Vadizi Copy");
        check("the copy reads none of the first's values", store.GetSetting("Settings", "TimeAllowance", "54000"),
              "54000");
        store.SaveSetting("Settings", "TimeAllowance", "18000");
        check("the copy reads its own", store.GetSetting("Settings", "TimeAllowance", "54000"), "18000");
        HKEY key = nullptr;
        DWORD size = 64;
        wchar_t first[32] = L"";
        if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\vadizi_storetest\\Settings", 0, KEY_QUERY_VALUE, &key)
            == ERROR_SUCCESS) {
            RegQueryValueExW(key, L"TimeAllowance", nullptr, nullptr, reinterpret_cast<BYTE*>(first), &size);
            RegCloseKey(key);
        }
        check("and leaves the first's alone", std::wstring(first) == L"36000");
    } else {
        std::printf("usage: vadizi_storetest first | renamed\n");
        return 2;
    }
    std::printf("%s: %d failed checks\n", mode.c_str(), failures);
    return failures == 0 ? 0 : 1;
}

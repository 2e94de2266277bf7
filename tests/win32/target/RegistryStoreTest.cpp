// Drives the registry settings store under Wine, against the real registry.
//   vadizi_storetest first     the store's own cases; leaves one value behind
//   vadizi_storetest renamed   run as a copy under another name: a store of its own
// Prints one line per failed check and exits non-zero when there is any.

#include "RegistrySettingsStore.h"

#include <windows.h>
#include <sddl.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// Counts failed checks over the whole run; main turns it into the exit code.
int failures = 0;

// A failure is counted and printed but does not stop the run, so later checks still execute on
// whatever state the failed step left.
void check(const char* what, const std::string& got, const std::string& want)
{
    if (got == want)
        return;
    ++failures;
    // A long text is shown by its start and its length.
    const auto shown = [](const std::string& text) {
        // Up to 60 bytes are shown whole. A text of 100000 bytes becomes its first 40 and "...
        // (100000 bytes)".
        return text.size() <= 60 ? text : text.substr(0, 40) + "... (" + std::to_string(text.size()) + " bytes)";
    };
    std::printf("FAIL %s: got \"%s\", want \"%s\"\n", what, shown(got).c_str(), shown(want).c_str());
}

// Turns a condition into the texts "true" and "false", so that both kinds of check share one way
// to count and print.
void check(const char* what, bool ok) { check(what, ok ? "true" : "false", "true"); }

std::wstring keyOf(const std::wstring& name) { return L"Software\\" + name; }

// What a value of the Settings key holds, as the registry itself has it.
struct RawValue {
    // REG_NONE with no data is also what raw returns when the key cannot be opened, so a missing
    // key compares unequal to a REG_SZ value.
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// Reads past the store, straight from the registry, so that a fault in the store's own reading
// cannot hide a fault in its writing.
RawValue raw(const wchar_t* value)
{
    RawValue v;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, (keyOf(RegistrySettingsStore::applicationName()) + L"\\Settings").c_str(),
                      0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return v;
    DWORD size = 0;
    // The first query has no buffer and yields the type and the size in bytes. The second fills a
    // buffer of just that size.
    RegQueryValueExW(key, value, nullptr, &v.type, nullptr, &size);
    v.data.resize(size);
    RegQueryValueExW(key, value, nullptr, &v.type, v.data.data(), &size);
    RegCloseKey(key);
    return v;
}

// Builds what a properly saved text looks like, with its terminator counted: "72000" is 5
// characters and a NUL, 12 bytes on Windows.
RawValue sz(const std::wstring& text)
{
    const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    return {REG_SZ, std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t))};
}

// Writes a value past the store, with the type and the exact byte count given, so a case can set
// up data that a normal save would not produce. The key and its parent are made if they are not
// there.
void plant(const wchar_t* value, DWORD type, const void* data, DWORD size)
{
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, (keyOf(RegistrySettingsStore::applicationName()) + L"\\Settings").c_str(), 0,
                    nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    RegSetValueExW(key, value, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}

// Deletes the program's whole key with its subkeys. The result is ignored because there may be
// nothing to delete. The name comes from applicationName, so a renamed copy clears its own key and
// not the first's.
void clear() { RegDeleteTreeW(HKEY_CURRENT_USER, keyOf(RegistrySettingsStore::applicationName()).c_str()); }

void storesTextsAsQtDid()
{
    clear();
    RegistrySettingsStore store;
    check("an empty store gives the default", store.GetSetting("Settings", "TimeAllowance", "54000"), "54000");
    check("a save lands", store.SaveSetting("Settings", "TimeAllowance", "72000"));
    check("a saved text reads back", store.GetSetting("Settings", "TimeAllowance", "54000"), "72000");
    // Type and bytes are compared together. A read through the store alone could not tell a
    // differently stored value that happens to read back the same.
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
    // Looks at the stored bytes, since the read below gives "@1" whether or not the mark was
    // doubled on the way in.
    const RawValue marked = raw(L"DayFlag");
    check("a leading @ is stored doubled", marked.data == sz(L"@@1").data);
    check("and reads back single", store.GetSetting("Settings", "DayFlag", "0"), "@1");
}

// Only a text is a figure, read from exactly the bytes the registry returns:
// a value saved by its byte count alone has no terminating NUL.
void readsExactlyTheTextsReturned()
{
    // One value as planted, and the text that the store must give for it.
    struct Row {
        const char* what;
        DWORD type;
        std::vector<BYTE> data;
        std::string want;
    };
    // Takes the characters without the terminator, unlike sz: "75" gives 4 bytes. Rows that need a
    // NUL put it into the text themselves.
    const auto bytes = [](const std::wstring& text) {
        const auto* at = reinterpret_cast<const BYTE*>(text.data());
        return std::vector<BYTE>(at, at + text.size() * sizeof(wchar_t));
    };
    const DWORD dword = 42;
    const auto* dwordBytes = reinterpret_cast<const BYTE*>(&dword);
    // Four bytes of "75" and one more make 5, which is two and a half characters.
    std::vector<BYTE> oddCount = bytes(L"75");
    oddCount.push_back('9');
    // The rows that are no text expect "" although the call passes "0" as its default: a value
    // that is there but unusable must not look like a missing one. Where a text has NULs inside,
    // its length is given explicitly, as 5 for the characters 1, 2, NUL, 3, 4, because a plain
    // literal would end at the first NUL.
    const Row rows[] = {
        {"a REG_SZ without its terminator reads whole", REG_SZ, bytes(L"75"), "75"},
        {"a REG_SZ of an odd byte count drops the half character", REG_SZ, oddCount, "75"},
        {"a REG_SZ ends at its first NUL", REG_SZ, bytes(std::wstring(L"12\0" L"34", 5)), "12"},
        {"an empty REG_SZ is the empty text", REG_SZ, {}, ""},
        {"a REG_EXPAND_SZ reads unexpanded", REG_EXPAND_SZ, bytes(L"%SystemRoot%5"), "%SystemRoot%5"},
        {"a REG_MULTI_SZ without terminators is no text", REG_MULTI_SZ, bytes(L"15"), ""},
        {"a REG_MULTI_SZ is no text", REG_MULTI_SZ, bytes(std::wstring(L"1\0" L"5\0\0", 5)), ""},
        {"a REG_DWORD is no text", REG_DWORD, std::vector<BYTE>(dwordBytes, dwordBytes + sizeof dword), ""},
        {"a REG_BINARY is no text", REG_BINARY, {1, 2, 3}, ""},
        {"a text too long for a figure is no text", REG_SZ, bytes(std::wstring(100000, L'7')), ""},
    };
    for (const Row& row : rows) {
        // Each row starts from a deleted key and a new store, so neither an earlier value nor an
        // earlier failure can affect it.
        clear();
        plant(L"TimeEllapsed", row.type, row.data.data(), static_cast<DWORD>(row.data.size()));
        RegistrySettingsStore store;
        check(row.what, store.GetSetting("Settings", "TimeEllapsed", "0"), row.want);
    }
}

// An option an administrator wrote as a number reads as that number, and
// as no text, so that no figure is taken from it.
void readsNumbersOfTheirOwnKind()
{
    struct Row {
        const char* what;
        DWORD type;
        std::vector<BYTE> data;
        std::string number;
    };
    const auto dword = [](DWORD v) {
        const auto* at = reinterpret_cast<const BYTE*>(&v);
        return std::vector<BYTE>(at, at + sizeof v);
    };
    const std::wstring one = L"1";
    const auto* text = reinterpret_cast<const BYTE*>(one.c_str());
    const Row rows[] = {
        {"a REG_DWORD 1 is the number 1", REG_DWORD, dword(1), "1"},
        {"a REG_DWORD 60 is the number 60", REG_DWORD, dword(60), "60"},
        {"a REG_DWORD of all bits is unsigned", REG_DWORD, dword(0xFFFFFFFF), "4294967295"},
        {"a REG_SZ is no number", REG_SZ, std::vector<BYTE>(text, text + 4), "(none)"},
        {"a REG_BINARY of four bytes is no number", REG_BINARY, dword(1), "(none)"},
        {"a REG_QWORD is no number", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}, "(none)"},
    };
    for (const Row& row : rows) {
        clear();
        plant(L"HangUpAtLimit", row.type, row.data.data(), static_cast<DWORD>(row.data.size()));
        RegistrySettingsStore store;
        const auto got = store.GetStoredNumber("Settings", "HangUpAtLimit");
        check(row.what, got ? std::to_string(*got) : "(none)", row.number);
    }
    RegistrySettingsStore store;
    check("absent is no number", !store.GetStoredNumber("Settings", "NeverWritten"));
    clear();
}

// A lasting key cannot be made under a volatile one: every save fails.
void makeSavesFail()
{
    // The key has to be gone first. RegCreateKeyExW opens an existing key as it is and ignores the
    // volatile option, and then saves would still work.
    clear();
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, keyOf(RegistrySettingsStore::applicationName()).c_str(), 0, nullptr,
                    REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    RegCloseKey(key);
}

// A failing run of saves is told once; a save that lands ends the run.
void reportsAFailingRunOnce()
{
    // Declared before the store, whose callback holds a reference to it, so it outlives the store.
    std::vector<std::string> told;
    RegistrySettingsStore store([&told](const std::string& message) { told.push_back(message); });
    makeSavesFail();
    check("a save under a volatile key fails", !store.SaveSetting("Settings", "TimeEllapsed", "600"));
    // The second and third saves fail too but must add no message, even though the third is for
    // another value.
    check("a second failing save", !store.SaveSetting("Settings", "TimeEllapsed", "630"));
    check("a third failing save", !store.SaveSetting("Settings", "CurrentMonth", "12"));
    check("the run of failures is told once", std::to_string(told.size()), "1");
    if (!told.empty())
        check("the message names the key",
              told[0].find("HKEY_CURRENT_USER\\Software\\vadizi_storetest\\Settings") != std::string::npos);
    // Removes the volatile key, so that the next save can make a lasting one and end the run of
    // failures.
    clear();
    check("a save lands again", store.SaveSetting("Settings", "TimeEllapsed", "660"));
    makeSavesFail();
    check("a new failure after a landed save", !store.SaveSetting("Settings", "TimeEllapsed", "690"));
    check("is a new run, told again", std::to_string(told.size()), "2");
    clear();
}

// Gives the Settings key a list of who may do what, in the system's SDDL
// form; its owner can always change it back.
bool restrict(const wchar_t* sddl)
{
    // Stays null if the conversion fails, and then there is nothing to free.
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr))
        return false;
    HKEY key = nullptr;
    // WRITE_DAC is asked for alone. An owner is granted it whatever the list says, so the key can
    // be opened here even after WriteOnly has taken reading away.
    bool done = RegOpenKeyExW(HKEY_CURRENT_USER, (keyOf(RegistrySettingsStore::applicationName()) + L"\\Settings").c_str(),
                              0, WRITE_DAC, &key) == ERROR_SUCCESS;
    if (done) {
        done = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
        RegCloseKey(key);
    }
    // The converted descriptor is allocated by the system and must be released with LocalFree,
    // whether or not the key was opened.
    LocalFree(descriptor);
    return done;
}

// Everyone may set values, none may read them: the old store wrote its
// defaults over such a key.
constexpr const wchar_t* WriteOnly = L"D:(A;;0x0002;;;WD)";
// Full access to the key for everyone, used to undo WriteOnly. In the line above, 0x0002 is the
// right to set values.
constexpr const wchar_t* Open = L"D:(A;;KA;;;WD)";

// Tells whether a given access is granted, without reading or changing anything. The handle is
// closed again at once.
LSTATUS openStatus(REGSAM access)
{
    HKEY key = nullptr;
    const LSTATUS status = RegOpenKeyExW(
        HKEY_CURRENT_USER, (keyOf(RegistrySettingsStore::applicationName()) + L"\\Settings").c_str(), 0, access, &key);
    if (status == ERROR_SUCCESS)
        RegCloseKey(key);
    return status;
}

// A key there that cannot be read holds figures this run does not know:
// nothing is saved over them until a read works again, and the user is told once.
void neverWritesOverAnUnreadableKey()
{
    clear();
    const std::wstring allowance = L"72000";
    const std::wstring used = L"600";
    // The size counts the terminator, so these are ordinary saved texts and only the access list
    // stands between them and the store.
    plant(L"TimeAllowance", REG_SZ, allowance.c_str(), static_cast<DWORD>((allowance.size() + 1) * sizeof(wchar_t)));
    plant(L"TimeEllapsed", REG_SZ, used.c_str(), static_cast<DWORD>((used.size() + 1) * sizeof(wchar_t)));
    std::vector<std::string> told;
    RegistrySettingsStore store([&told](const std::string& message) { told.push_back(message); });

    // These three checks prove the setup itself. If reading were still allowed, or setting denied,
    // the refusals below would show nothing about the store.
    check("the key can be made write-only", restrict(WriteOnly));
    check("reading it is denied", openStatus(KEY_QUERY_VALUE) == ERROR_ACCESS_DENIED);
    check("setting a value in it is not", openStatus(KEY_SET_VALUE) == ERROR_SUCCESS);
    check("an unreadable key gives no number, not the default",
          store.GetSetting("Settings", "TimeAllowance", "54000"), "");
    check("for every key", store.GetSetting("Settings", "TimeEllapsed", "0"), "");
    // The registry would accept this write, as just checked, so the refusal must come from the
    // store.
    check("a save over it is refused", !store.SaveSetting("Settings", "TimeEllapsed", "0"));
    check("it says it is unreadable", store.unreadable());
    // canBeRead tries the key again, and a failed try must leave the refusal in place and add no
    // message.
    check("asked again, it still cannot be read", !store.canBeRead());
    check("and a save is still refused", !store.SaveSetting("Settings", "TimeAllowance", "54000"));
    check("the user is told once", std::to_string(told.size()), "1");
    if (!told.empty())
        check("that the key could not be read",
              told[0].find("could not read") != std::string::npos
                  && told[0].find("HKEY_CURRENT_USER\\Software\\vadizi_storetest\\Settings") != std::string::npos);

    check("the key can be opened again", restrict(Open));
    // Read with raw after the key is opened, to prove that the refused saves left the planted
    // bytes as they were.
    check("the user's allowance is untouched", raw(L"TimeAllowance").data == sz(allowance).data);
    check("and so is the used time", raw(L"TimeEllapsed").data == sz(used).data);
    // The key is readable by now, but the store goes by its last failed read. canBeRead has to be
    // called before saves are taken again.
    check("until asked again, it takes no save", !store.SaveSetting("Settings", "TimeEllapsed", "630"));
    // The order matters: canBeRead makes the new attempt, and unreadable then reports its outcome.
    check("asked again, it can be read", store.canBeRead() && !store.unreadable());
    check("it gives the user's own figure", store.GetSetting("Settings", "TimeEllapsed", "0"), "600");
    check("and a save lands", store.SaveSetting("Settings", "TimeEllapsed", "630"));
    check("and reads back", store.GetSetting("Settings", "TimeEllapsed", "0"), "630");
    check("nothing more was told", std::to_string(told.size()), "1");

    // The successful reads above ended the first run of failures, so this denied read begins a
    // second one and makes the count 2.
    restrict(WriteOnly);
    store.GetSetting("Settings", "TimeAllowance", "54000");
    check("a new failure after a read worked is told again", std::to_string(told.size()), "2");
    // Gives the access back before the key is deleted, so the next run does not start with a
    // restricted key.
    restrict(Open);
    clear();
}

std::string joined(const std::optional<std::vector<std::string>>& list)
{
    if (!list)
        return "(no list)";
    std::string out = "[";
    for (const std::string& e : *list)
        out += (out.size() > 1 ? "|" : "") + e;
    return out + "]";
}

// Any list of names reads back as written, as REG_MULTI_SZ; a value of
// another type is no list; the figures' values beside it stay as they were.
void listsRoundTrip()
{
    clear();
    std::vector<std::string> told;
    RegistrySettingsStore store([&told](const std::string& message) { told.push_back(message); });
    check("the figures first", store.SaveSetting("Settings", "TimeAllowance", "7,5"));
    const std::vector<std::string> alphabet{" ", ",", "\"", "\\", ";", "=", "@", "a", "Z", "0", "\xc3\xa9", "\xe4\xb8\xad", "-"};
    std::uint32_t seed = 29; // a fixed seed: the same lists every run
    const auto next = [&seed](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    int wrong = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> list(next(5));
        for (std::string& name : list)
            for (std::uint32_t length = 1 + next(6); length > 0; --length)
                name += alphabet[next(static_cast<std::uint32_t>(alphabet.size()))];
        const bool saved = store.SaveList("Settings", "Connections", list);
        const std::string got = joined(store.GetList("Settings", "Connections"));
        if (!saved || got != joined(list) || raw(L"Connections").type != REG_MULTI_SZ) {
            if (++wrong <= 3)
                check("a list reads back as written", got, joined(list));
        }
    }
    check("lists that did not read back", std::to_string(wrong), "0");
    check("an empty list saves", store.SaveList("Settings", "Connections", {}));
    check("and reads back empty", joined(store.GetList("Settings", "Connections")), "[]");
    check("an empty element is refused", !store.SaveList("Settings", "Connections", {"a", ""}));
    const std::wstring text = L"Time SIM";
    plant(L"Connections", REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    check("a text is no list", joined(store.GetList("Settings", "Connections")), "(no list)");
    check("but one there that does not read", store.lastListUnread());
    const DWORD number = 1;
    plant(L"Connections", REG_DWORD, &number, sizeof number);
    check("a number is no list", joined(store.GetList("Settings", "Connections")), "(no list)");
    check("and does not read", store.lastListUnread());
    // Past the list's bound: a few thousand names of 255 characters.
    std::wstring huge;
    for (int i = 0; i < 6000; ++i)
        huge += std::wstring(255, static_cast<wchar_t>(L'A' + i % 26)) + L'\0';
    huge += L'\0';
    plant(L"Connections", REG_MULTI_SZ, huge.data(), static_cast<DWORD>(huge.size() * sizeof(wchar_t)));
    check("a list too large is no list", joined(store.GetList("Settings", "Connections")), "(no list)");
    check("and does not read", store.lastListUnread());
    const wchar_t cut[] = {L'a', L'\0', L'b'}; // saved without its closing NULs
    plant(L"Connections", REG_MULTI_SZ, cut, sizeof cut);
    check("a list cut short reads as far as it goes", joined(store.GetList("Settings", "Connections")), "[a|b]");
    check("and reads", !store.lastListUnread());
    check("absent is no list", joined(store.GetList("Settings", "NeverWritten")), "(no list)");
    check("that is not there to read", !store.lastListUnread());
    check("the figures untouched", store.GetSetting("Settings", "TimeAllowance", ""), "7,5");
    store.tellUser("a note for the user");
    check("a note goes where a failed save's message goes", joined(told), "[a note for the user]");
    clear();
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "first") {
        storesTextsAsQtDid();
        readsExactlyTheTextsReturned();
        readsNumbersOfTheirOwnKind();
        reportsAFailingRunOnce();
        neverWritesOverAnUnreadableKey();
        listsRoundTrip();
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

#pragma once

#include "SettingsStore.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The store in the registry: HKEY_CURRENT_USER\Software\<name>\<section>,
// one REG_SZ value per key, as Qt's native format filed them, so that a store
// written by an earlier build reads the same. <name> is the running
// executable's file name without its extension, taken at every call.
//
// A failed save is told to the debugger's output stream each time (a GUI
// program has no standard error) and, once per run of failures, to
// `onFailure` with a sentence for the user; a save that lands ends the run.
// A key that exists but cannot be read (access denied, or any failure but
// "not found") gives no number and is never written over: it is told once
// the same way, and from then on it gives no figure and takes no save until
// canBeRead() finds it readable, so that none comes from it half-way; the
// meter asks that at each retry. An absent key reads as the default.
class RegistrySettingsStore final : public SettingsStore {
public:
    explicit RegistrySettingsStore(std::function<void(const std::string& message)> onFailure = {});

    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& defaultText) override;
    bool SaveSetting(const std::string& section, const std::string& key,
                     const std::string& text) override;
    // A REG_DWORD, as its number.
    std::optional<long long> GetStoredNumber(const std::string& section, const std::string& key) override;
    // A REG_MULTI_SZ value, each element escaped as a text is; a value of
    // another type, or past the bound of a list, is no list, and is told
    // apart by lastListUnread(). The empty list is a value of no elements.
    std::optional<std::vector<std::string>> GetList(const std::string& section, const std::string& key) override;
    bool lastListUnread() const override { return listUnread_; }
    bool SaveList(const std::string& section, const std::string& key, const std::vector<std::string>& texts) override;
    // In the message box a failed save uses.
    void tellUser(const std::string& message) override;
    bool unreadable() const override { return unreadable_; }
    bool canBeRead() override;

    static std::wstring applicationName();
    // "HKEY_CURRENT_USER\Software\<name>\<section>", as a user finds it in the registry editor.
    static std::wstring location(const std::wstring& section);

private:
    struct Read {
        enum Kind { Absent, Text, NoText, Unreadable, Number } kind;
        std::wstring text;
        unsigned long error; // of an unreadable key
        unsigned long number = 0; // of a REG_DWORD
    };
    static Read read(const std::wstring& section, const std::wstring& key, bool list = false);
    bool save(const std::wstring& section, const std::wstring& key, DWORD type, const std::wstring& data,
              const std::wstring& shown);
    void markUnreadable(const std::wstring& section, unsigned long error);
    // Tells the user once per run of failures: of reads, or of saves.
    void tell(bool& told, const std::wstring& message);

    std::function<void(const std::string&)> onFailure_;
    bool readTold_ = false;
    bool saveTold_ = false;
    bool unreadable_ = false;
    bool listUnread_ = false;
};

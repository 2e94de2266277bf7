#pragma once

#include <optional>
#include <string>
#include <vector>

// The per-user store of named texts that outlives a run. Every value lives
// under the running executable's name and a section; callers turn numbers
// into text themselves.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored text, or `defaultText` unchanged when the key holds nothing.
    virtual std::string GetSetting(const std::string& section, const std::string& key,
                                   const std::string& defaultText) = 0;

    // Creates or replaces the text of this key alone. Returns false when the
    // text did not reach the store (read-only or full disk, ...).
    virtual bool SaveSetting(const std::string& section, const std::string& key,
                             const std::string& text) = 0;

    // A list of texts in the store's own list form: nothing when the key
    // holds nothing, or holds a value that is no list.
    virtual std::optional<std::vector<std::string>> GetList(const std::string& section, const std::string& key)
    {
        (void)section;
        (void)key;
        return std::nullopt;
    }
    // Creates or replaces the list of this key alone; an empty list is
    // stored as one. False as SaveSetting's.
    virtual bool SaveList(const std::string& section, const std::string& key, const std::vector<std::string>& texts)
    {
        (void)section;
        (void)key;
        (void)texts;
        return false;
    }
    // The value, where the store holds it as a number of its own kind (what
    // an administrator's file or a policy writes for an option); none where
    // it holds a text, or nothing, or cannot be read.
    virtual std::optional<long long> GetStoredNumber(const std::string& section, const std::string& key)
    {
        (void)section;
        (void)key;
        return std::nullopt;
    }
    // Whether the last GetList found a value there that is no list it can
    // read: too large, or of another form.
    virtual bool lastListUnread() const { return false; }
    // Tells the user, where the store tells of its own faults, of a stored
    // value that is not taken as it stands.
    virtual void tellUser(const std::string& message) { (void)message; }

    // Whether the store was there but could not be read when last asked: its
    // figures could not be had, so it takes no save until it can be read.
    virtual bool unreadable() const { return false; }
    // Reads the store afresh; true unless it is still there and unreadable.
    virtual bool canBeRead() { return true; }
};

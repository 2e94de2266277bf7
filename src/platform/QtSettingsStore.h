#pragma once

#include "SettingsStore.h"

#include <QString>

// The per-user store in the platform's native format, filed under the
// running executable's name: Qt's INI text in $XDG_CONFIG_HOME/<name>.conf.
// (The Windows program has a registry store of its own, RegistrySettingsStore.)
class QtSettingsStore final : public SettingsStore {
public:
    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& defaultText) override;
    bool SaveSetting(const std::string& section, const std::string& key,
                     const std::string& text) override;
    std::optional<std::vector<std::string>> GetList(const std::string& section, const std::string& key) override;
    bool SaveList(const std::string& section, const std::string& key, const std::vector<std::string>& texts) override;
    // On standard error, where the store's own faults are told.
    void tellUser(const std::string& message) override;
    bool unreadable() const override { return unreadable_; }
    bool canBeRead() override;

    // The executable's file name without its extension, asked afresh each time
    // so that a renamed copy keeps a separate set of values.
    static QString applicationName();

    // The file where the values of the running executable live.
    static QString location();

private:
    // Notes a store found there but unreadable, and tells of it once.
    void foundUnreadable(const QString& why);

    bool unreadable_ = false;
};

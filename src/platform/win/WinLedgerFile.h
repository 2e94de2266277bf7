#pragma once

#include "LedgerFile.h"

#include <string>

// The history file on Windows, by the path's wide form. As on Linux nothing
// is held open between calls.
class WinLedgerFile final : public LedgerFile {
public:
    explicit WinLedgerFile(std::string path) : path_(std::move(path)) {}

    // %LOCALAPPDATA%\<name>\history.csv, the store's name, which for the
    // program named vadizi is the folder Vadizi it has always had; empty
    // when the folder is unknown.
    static std::string defaultPath(const std::wstring& name);

    Read readAll(std::string& text, std::size_t limit, std::string& error) override;
    bool append(std::string_view lines, std::string_view header, std::string& error) override;
    bool appendBeganTheFile() const override { return began_; }
    bool replace(std::string_view text, std::string& error) override;
    std::string setAside(std::string& error) override;
    std::string path() const override { return path_; }

private:
    std::string path_;
    bool began_ = false;
};

// The local time and the zone's offset at that moment.
class WinLedgerClock final : public LedgerClock {
public:
    std::string localTime() override;
};

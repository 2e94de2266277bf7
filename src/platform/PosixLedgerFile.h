#pragma once

#include "LedgerFile.h"

#include <string>

// The history file on a POSIX file system. Nothing is held open between
// calls: each append opens the path afresh, so a file removed or replaced
// while the program runs is met as it now is.
class PosixLedgerFile final : public LedgerFile {
public:
    explicit PosixLedgerFile(std::string path) : path_(std::move(path)) {}

    // $XDG_STATE_HOME/<name>/history.csv, ~/.local/state/... without it;
    // empty when neither is set. `name` is the store's: a renamed copy of
    // the program keeps a history of its own, as it keeps its own settings.
    static std::string defaultPath(const std::string& name);

    Read readAll(std::string& text, std::size_t limit, std::string& error) override;
    Read readFrom(std::size_t offset, std::string& text, std::size_t limit, std::string& error) override;
    bool append(std::string_view lines, std::string_view header, std::string& error) override;
    bool appendBeganTheFile() const override { return began_; }
    bool replace(std::string_view text, std::string& error) override;
    std::string setAside(std::string& error) override;
    std::string path() const override { return path_; }

private:
    std::string path_;
    bool began_ = false;
};

// The local time by the C library's time zone.
class PosixLedgerClock final : public LedgerClock {
public:
    std::string localTime() override;
};

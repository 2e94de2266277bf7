#pragma once

// Stand-ins for the history's file and wall clock.

#include "LedgerFile.h"

#include <cstdio>
#include <string>

// The file as a string; each operation can be told to fail.
struct MemoryLedgerFile : LedgerFile {
    bool exists = false;
    std::string text;
    bool failRead = false, failAppend = false, failReplace = false, failAside = false;
    bool busy = false; // held by another program: every operation refused for the moment
    std::vector<std::string> asides; // texts set aside, in order
    int appends = 0;
    int wholeReads = 0;        // readAll calls that got the text
    std::size_t bytesRead = 0; // by readAll and readFrom together
    bool began = false;
    bool appendBeganTheFile() const override { return began; }

    Read readAll(std::string& out, std::size_t limit, std::string& error) override
    {
        if (failRead) {
            error = "unreadable";
            return Read::Failed;
        }
        if (busy) {
            error = "in use";
            return Read::Busy;
        }
        if (!exists)
            return Read::Missing;
        if (text.size() > limit) {
            error = "too large";
            return Read::Failed;
        }
        out = text;
        ++wholeReads;
        bytesRead += out.size();
        return Read::Ok;
    }
    Read readFrom(std::size_t offset, std::string& out, std::size_t limit, std::string& error) override
    {
        if (failRead || busy || !exists || text.size() > limit || text.size() < offset) {
            error = "cannot read on";
            return busy ? Read::Busy : !exists ? Read::Missing : Read::Failed;
        }
        out = text.substr(offset);
        bytesRead += out.size();
        return Read::Ok;
    }
    bool append(std::string_view lines, std::string_view header, std::string& error) override
    {
        if (failAppend || busy) {
            error = busy ? "in use" : "disk full";
            return false;
        }
        ++appends;
        began = !exists || text.empty();
        if (began)
            text.assign(header);
        exists = true;
        text.append(lines);
        return true;
    }
    bool replace(std::string_view t, std::string& error) override
    {
        if (failReplace || busy) {
            error = busy ? "in use" : "disk full";
            return false;
        }
        exists = true;
        text.assign(t);
        return true;
    }
    std::string setAside(std::string& error) override
    {
        if (failAside || busy) {
            error = busy ? "in use" : "read-only folder";
            return {};
        }
        asides.push_back(text);
        exists = false;
        text.clear();
        return "history.csv.broken-" + std::to_string(asides.size());
    }
    std::string path() const override { return "history.csv"; }
};

// Local time from a hand-set count of seconds since 2026-06-15 00:00, at +02:00.
struct HandLedgerClock : LedgerClock {
    long long seconds = 0;
    int day = 15, month = 6, year = 2026;
    std::string localTime() override
    {
        char text[40];
        // Hours wrap at 24 while the date stays: 90061 seconds print as 01:01:01 on the same day.
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02lld:%02lld:%02lld+02:00", year, month, day,
                      seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
        return text;
    }
};

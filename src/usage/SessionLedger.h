#pragma once

#include "LedgerFile.h"
#include "LedgerRow.h"
#include "LedgerScan.h"
#include "SessionLog.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>

// The session history: one row per timed session, per setup change of the
// used time and per new account period, appended to its file. A file that
// cannot be read or makes no sense is set aside (renamed, never deleted) and
// a new one begun; lines that cannot be written wait in memory and go with
// the next write. A file held by another program at start is read once it
// is free, the rows made meanwhile waiting for it. Each kind of trouble is
// reported once for each run of failures.
class SessionLedger final : public SessionLog {
public:
    using ConnectionName = std::function<std::string()>;
    using Report = std::function<void(const std::string&)>;

    // At most this many lines wait for a file that cannot be written; the
    // oldest go first.
    static constexpr std::size_t MaxWaitingLines = 512;

    SessionLedger(LedgerFile& file, LedgerClock& clock, ConnectionName connection, Report report);

    // Reads the file once: closes a session a kill left open, folds old
    // periods and writes the file anew where that changed it. While running,
    // a file grown past Ledger::CompactAtBytes is compacted the same way.
    void open();

    void sessionStarted(std::int64_t usedBefore) override;
    void sessionCheckpoint(std::int32_t secs) override;
    void sessionEnded(std::int32_t secs, SessionEnd how) override;
    void usedTimeSet(std::int64_t before, std::int64_t after) override;
    void periodStarted(std::int64_t usedBefore, std::int16_t acctDay) override;
    void timeAdded(std::int64_t seconds, std::int64_t allowanceAfter, const std::string& periodFirst) override;
    void loaded(std::int64_t used, std::int16_t acctDay) override;
    void periodUndone(std::int64_t used, std::int16_t acctDay) override;

    void desktopSessionEnding() override { loggingOut_ = true; }

    // The used time of the current period as the rows add it up.
    std::int64_t periodUsed() const { return periodUsed_; }
    bool writable() const { return enabled_; }

private:
    bool readFile();
    void setAside(const std::string& why);
    void takeScan(const Ledger::Scan& scan, std::string& text);
    void settleRows(Ledger::ReadResult read);
    void replaceFile(const std::string& newText);
    void catchUp(std::int64_t madeUsed, const std::string& madePeriod);
    bool ready();
    std::string periodLabel(std::int16_t acctDay);
    void correct(std::int64_t used);
    // A correction row of the current period, from one used time to another, made now.
    LedgerRow correctionRow(std::int64_t before, std::int64_t after) const;
    void add(LedgerRow row);
    void writeSession();
    void flush();
    void compact();
    void report(const std::string& kind, const std::string& text);

    LedgerFile& file_;
    LedgerClock& clock_;
    ConnectionName connection_;
    Report report_;

    bool enabled_ = true;
    bool opened_ = false;
    std::string period_;
    std::int64_t periodUsed_ = 0;
    std::int64_t lastUsed_ = 0;
    bool anyRow_ = false;
    bool fileKnown_ = false; // read or written by this run
    // The file's length as this run's reads and writes leave it, and the
    // length at which it is compacted next.
    std::size_t fileBytes_ = 0;
    std::size_t compactAt_ = Ledger::CompactAtBytes;

    std::optional<LedgerRow> session_;
    std::deque<std::string> waiting_;
    bool waitingSession_ = false; // the last waiting line is the running session's
    bool loggingOut_ = false;
    std::set<std::string> reported_;
    // While the file could not be read yet: a new period begun meanwhile,
    // and the used time the start found, to be matched against the file.
    bool rolloverUnread_ = false;
    std::optional<std::int64_t> loadedUnread_;
};

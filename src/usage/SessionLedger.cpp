#include "SessionLedger.h"

#include "AccountPeriod.h"
#include "Forecast.h"
#include "UserText.h"

#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace {

// A report in the user's language, its values put in as given.
std::string told(const char* source, std::initializer_list<std::string_view> values)
{
    return UserText::args(UserText::usage(source), values);
}

} // namespace

SessionLedger::SessionLedger(LedgerFile& file, LedgerClock& clock, ConnectionName connection, Report report)
    : file_(file), clock_(clock), connection_(std::move(connection)), report_(std::move(report))
{
}

// Each kind is told once per object, so a disk that stays full does not repeat its message at
// every checkpoint.
void SessionLedger::report(const std::string& kind, const std::string& text)
{
    if (!reported_.insert(kind).second || !report_)
        return;
    report_(text);
}

void SessionLedger::open()
{
    if (opened_)
        return;
    // What rows made while the file was held add to the period, from 0.
    const std::int64_t madeUsed = periodUsed_;
    const std::string madePeriod = period_;
    if (!readFile())
        return;
    opened_ = true;
    reported_.erase("busy");
    catchUp(madeUsed, madePeriod);
}

// The rows made while the file was held join what it holds: the period's
// sum goes on from the file's, and the used time the start found is
// matched against the file's rows, not against those made since.
void SessionLedger::catchUp(std::int64_t madeUsed, const std::string& madePeriod)
{
    const bool rolledOver = std::exchange(rolloverUnread_, false);
    const std::int64_t fileUsed = periodUsed_;
    if (rolledOver || period_.empty()) {
        period_ = madePeriod;
    }
    if (rolledOver) {
        periodUsed_ = madeUsed;
    } else {
        periodUsed_ = fileUsed + madeUsed;
    }
    const std::optional<std::int64_t> used = std::exchange(loadedUnread_, std::nullopt);
    if (!used || *used == fileUsed)
        return;
    const LedgerRow row = correctionRow(fileUsed, *used);
    anyRow_ = true;
    if (!rolledOver)
        periodUsed_ += row.seconds;
    waiting_.push_front(Ledger::csvLine(row));
}

// False while the file is held by another program: asked again at the next write.
bool SessionLedger::readFile()
{
    std::string text;
    std::string error;
    const LedgerFile::Read got = file_.readAll(text, Ledger::MaxFileBytes, error);
    if (got == LedgerFile::Read::Busy) {
        report("busy", told(QT_TRANSLATE_NOOP("Usage", "The session history %1 is in use by another program (%2); its rows wait until it is free."),
                            {file_.path(), error}));
        return false;
    }
    if (got == LedgerFile::Read::Missing) {
        periodUsed_ = 0;
        return true;
    }
    fileKnown_ = got == LedgerFile::Read::Ok && !text.empty();
    fileBytes_ = text.size();

    // One pass over the text gives the figures; rows are made only where the
    // start changes more than a running session's lines and a killed one's
    // end: past the bound, to compact, and where old periods fold.
    if (got == LedgerFile::Read::Ok && fileBytes_ < Ledger::CompactAtBytes) {
        const Ledger::Scan scan = Ledger::scan(text);
        if (!scan.status.ok) {
            std::string().swap(text);
            setAside(scan.status.error);
            return true;
        }
        if (!scan.needsWriting() || !scan.foldChanges) {
            takeScan(scan, text);
            return true;
        }
    }
    Ledger::ReadResult read;
    if (got == LedgerFile::Read::Ok)
        read = Ledger::read(text);
    else {
        read.ok = false;
        read.error = error;
    }
    // The rows hold all that is needed from here on.
    std::string().swap(text);
    if (!read.ok)
        setAside(read.error);
    else
        settleRows(std::move(read));
    return true;
}

// A file that cannot be read or makes no sense is kept beside a new one.
void SessionLedger::setAside(const std::string& why)
{
    fileKnown_ = false;
    std::string asideError;
    const std::string aside = file_.setAside(asideError);
    if (aside.empty()) {
        enabled_ = false;
        report("broken", told(QT_TRANSLATE_NOOP("Usage", "The session history %1 cannot be used (%2) nor set aside (%3); no history is kept this time."),
                              {file_.path(), why, asideError}));
    } else {
        report("broken", told(QT_TRANSLATE_NOOP("Usage", "The session history %1 could not be used (%2); it was kept as %3 and a new one begun."),
                              {file_.path(), why, aside}));
    }
    periodUsed_ = 0;
}

void SessionLedger::takeScan(const Ledger::Scan& scan, std::string& text)
{
    periodUsed_ = 0;
    if (scan.rows > 0) {
        anyRow_ = true;
        period_ = scan.lastPeriod;
        periodUsed_ = scan.periodUsed;
        if (scan.lastUsed)
            lastUsed_ = *scan.lastUsed;
    }
    if (scan.needsWriting()) {
        const std::string newText = Ledger::closedText(text);
        std::string().swap(text);
        replaceFile(newText);
    }
}

// The start's changes that need the rows themselves: the size bounded as
// the running program bounds it, at the same length and down to the same
// target, and old periods folded.
void SessionLedger::settleRows(Ledger::ReadResult read)
{
    std::vector<LedgerRow> rows = std::move(read.rows);
    bool changed = read.tornTail || read.lines != rows.size();
    for (LedgerRow& row : rows) {
        if (row.kind == LedgerRow::Kind::Session && row.ended == LedgerRow::End::Open) {
            row.ended = LedgerRow::End::Killed;
            changed = true;
        }
    }
    const std::size_t before = rows.size();
    if (fileBytes_ >= Ledger::CompactAtBytes)
        rows = Ledger::compact(std::move(rows), Ledger::CompactToBytes);
    else
        rows = Ledger::fold(std::move(rows));
    changed = changed || rows.size() != before;

    periodUsed_ = 0;
    if (!rows.empty()) {
        anyRow_ = true;
        period_ = rows.back().period;
        const std::vector<Ledger::Period> periods = Ledger::periods(rows);
        periodUsed_ = periods.back().used;
        // The used time after the last row that tells it: time added tells the allowance.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            if (row->kind != LedgerRow::Kind::Added) {
                lastUsed_ = row->usedAfter;
                break;
            }
    }
    if (changed)
        replaceFile(Ledger::fileText(rows));
}

void SessionLedger::replaceFile(const std::string& newText)
{
    std::string error;
    if (file_.replace(newText, error))
        fileBytes_ = newText.size();
    else
        report("write", told(QT_TRANSLATE_NOOP("Usage", "The session history %1 cannot be written: %2"), {file_.path(), error}));
}

// Each checkpoint adds the running session's line again: a machine online
// day and night would fill the reader's limit in weeks without this.
void SessionLedger::compact()
{
    std::string text;
    std::string error;
    Ledger::ReadResult read;
    if (file_.readAll(text, Ledger::MaxFileBytes, error) == LedgerFile::Read::Ok)
        read = Ledger::read(text);
    else
        read.ok = false;
    // A file someone else spoilt is the next start's to set aside; until then
    // it is tried again only once it has grown a good deal more.
    std::string newText;
    if (read.ok) {
        newText = Ledger::fileText(Ledger::compact(std::move(read.rows), Ledger::CompactToBytes));
        if (file_.replace(newText, error)) {
            fileBytes_ = newText.size();
            compactAt_ = Ledger::CompactAtBytes;
            return;
        }
        report("write", told(QT_TRANSLATE_NOOP("Usage", "The session history %1 cannot be written: %2"), {file_.path(), error}));
    }
    fileBytes_ = text.size();
    compactAt_ = fileBytes_ + Ledger::CompactToBytes / 4;
}

std::string SessionLedger::periodLabel(std::int16_t acctDay)
{
    const std::string now = clock_.localTime();
    CalendarDate today;
    if (now.size() >= 10 && std::sscanf(now.c_str(), "%4hd-%2hd-%2hd", &today.year, &today.month, &today.day) == 3) {
        return isoDate(makeForecast(0, 0, acctDay, today).periodStart);
    }
    return now.substr(0, 10);
}

void SessionLedger::add(LedgerRow row)
{
    anyRow_ = true;
    if (row.kind == LedgerRow::Kind::Rollover) {
        periodUsed_ = 0;
        rolloverUnread_ = rolloverUnread_ || !opened_;
    }
    periodUsed_ += Ledger::usedBy(row);
    if (row.kind != LedgerRow::Kind::Added)
        lastUsed_ = row.usedAfter;
    waitingSession_ = false;
    waiting_.push_back(Ledger::csvLine(row));
    flush();
}

bool SessionLedger::ready()
{
    open();
    return enabled_;
}

// The session stays in session_ and out of periodUsed_ until it ends.
void SessionLedger::sessionStarted(std::int64_t usedBefore)
{
    if (!ready())
        return;
    LedgerRow row;
    row.period = period_.empty() ? periodLabel(0) : period_;
    if (period_.empty())
        period_ = row.period;
    row.kind = LedgerRow::Kind::Session;
    row.start = row.end = clock_.localTime();
    row.connection = connection_ ? Ledger::cleanConnection(connection_()) : std::string();
    row.ended = LedgerRow::End::Open;
    row.usedBefore = row.usedAfter = usedBefore;
    session_ = std::move(row);
    // A line of the session before, still waiting, is not this one's to replace.
    waitingSession_ = false;
    writeSession();
}

// `secs` is the session's length so far, not the time since the last checkpoint. From a usedBefore
// of 1000, checkpoints at 60 and 120 give a usedAfter of 1060 and 1120.
void SessionLedger::sessionCheckpoint(std::int32_t secs)
{
    if (!enabled_ || !session_)
        return;
    session_->end = clock_.localTime();
    session_->seconds = secs;
    session_->usedAfter = session_->usedBefore + secs;
    writeSession();
}

void SessionLedger::sessionEnded(std::int32_t secs, SessionEnd how)
{
    if (!enabled_ || !session_)
        return;
    // The sleep's checkpoint left its time as the session's end: the seconds
    // counted are those up to the sleep, and so is the row.
    if (how != SessionEnd::DroppedAsleep)
        session_->end = clock_.localTime();
    session_->seconds = secs;
    session_->usedAfter = session_->usedBefore + secs;
    session_->ended = how != SessionEnd::Closed ? LedgerRow::End::Dropped
                      : loggingOut_                ? LedgerRow::End::LoggedOut
                                                   : LedgerRow::End::Closed;
    writeSession();
    periodUsed_ += secs;
    lastUsed_ = session_->usedAfter;
    session_.reset();
}

// The running session's line goes again at each checkpoint; the reader keeps
// the last. One still waiting for the file is replaced, not queued behind.
void SessionLedger::writeSession()
{
    anyRow_ = true;
    // A name the connection manager told only after the start is still welcome.
    if (session_->connection.empty() && connection_)
        session_->connection = Ledger::cleanConnection(connection_());
    std::string line = Ledger::csvLine(*session_);
    if (waitingSession_ && !waiting_.empty())
        waiting_.back() = std::move(line);
    else
        waiting_.push_back(std::move(line));
    waitingSession_ = true;
    flush();
}

// Lowering the figure gives negative seconds, 7200 to 3600 making -3600, so the period's rows
// still add up. An unchanged figure leaves no row.
void SessionLedger::usedTimeSet(std::int64_t before, std::int64_t after)
{
    if (before == after || !ready())
        return;
    LedgerRow row;
    row.period = period_.empty() ? (period_ = periodLabel(0)) : period_;
    row.kind = LedgerRow::Kind::Setup;
    row.start = row.end = clock_.localTime();
    row.seconds = after - before;
    row.usedBefore = before;
    row.usedAfter = after;
    add(std::move(row));
}

void SessionLedger::timeAdded(std::int64_t seconds, std::int64_t allowanceAfter, const std::string& periodFirst)
{
    if (seconds == 0 || !ready())
        return;
    LedgerRow row;
    // The period it was added to, which the rows so far may not have named yet.
    row.period = periodFirst;
    row.kind = LedgerRow::Kind::Added;
    row.start = row.end = clock_.localTime();
    row.seconds = seconds;
    row.usedBefore = allowanceAfter - seconds;
    row.usedAfter = allowanceAfter;
    add(std::move(row));
}

// The new label is set first so that this row and the ones after it carry it. `seconds` and
// `usedAfter` keep their 0.
void SessionLedger::periodStarted(std::int64_t usedBefore, std::int16_t acctDay)
{
    if (!ready())
        return;
    period_ = periodLabel(acctDay);
    LedgerRow row;
    row.period = period_;
    row.kind = LedgerRow::Kind::Rollover;
    row.start = row.end = clock_.localTime();
    row.usedBefore = usedBefore;
    add(std::move(row));
}

void SessionLedger::loaded(std::int64_t used, std::int16_t acctDay)
{
    if (!ready())
        return;
    if (period_.empty())
        period_ = periodLabel(acctDay);
    if (!opened_) {
        loadedUnread_ = used;
        return;
    }
    // A used time set while no history was kept, or by hand, or lost with
    // a kill between two checkpoints: one row makes the period add up.
    correct(used);
}

// The rollover stays in the file as it happened; the row after it gives the
// period it wrongly began the used time of the one before, under that one's
// first day.
void SessionLedger::periodUndone(std::int64_t used, std::int16_t acctDay)
{
    if (!ready())
        return;
    period_ = periodLabel(acctDay);
    correct(used);
}

LedgerRow SessionLedger::correctionRow(std::int64_t before, std::int64_t after) const
{
    LedgerRow row;
    row.period = period_;
    row.kind = LedgerRow::Kind::Correction;
    row.start = row.end = clock_.localTime();
    row.usedBefore = before;
    row.usedAfter = after;
    row.seconds = after - before;
    return row;
}

void SessionLedger::correct(std::int64_t used)
{
    if (used == periodUsed_)
        return;
    add(correctionRow(periodUsed_, used));
}

void SessionLedger::flush()
{
    while (waiting_.size() > MaxWaitingLines)
        waiting_.pop_front();
    if (waiting_.empty())
        return;
    // Nothing goes into a file that has not been read: it may hold a session to close.
    if (!opened_) {
        open();
        if (!opened_)
            return;
    }
    std::string lines;
    for (const std::string& line : waiting_)
        lines += line;
    std::string error;
    const std::string header = std::string(Ledger::Header) + "\n";
    if (!file_.append(lines, header, error)) {
        report("write", told(QT_TRANSLATE_NOOP("Usage", "The session history %1 cannot be written (%2); its rows wait until it can."),
                             {file_.path(), error}));
        return;
    }
    // Removed or moved while the program ran: what it held is not in this one.
    if (fileKnown_ && file_.appendBeganTheFile())
        report("missing", told(QT_TRANSLATE_NOOP("Usage", "The session history %1 was gone; a new one is begun without the rows it held."),
                               {file_.path()}));
    fileKnown_ = true;
    reported_.erase("write");
    fileBytes_ = lines.size() + (file_.appendBeganTheFile() ? header.size() : fileBytes_);
    waiting_.clear();
    waitingSession_ = false;
    if (fileBytes_ >= compactAt_)
        compact();
}

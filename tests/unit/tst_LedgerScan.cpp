#include "LedgerFakes.h"
#include "LedgerScan.h"
#include "SessionLedger.h"

#include <QTest>

#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

// The start's one pass over the history against the full read it stands in
// for: on every file the same sums, the same last row, the same verdict on
// writing it anew and, where written, the same text; a broken file the same
// error.
class TestLedgerScan : public QObject {
    Q_OBJECT
private slots:
    void scan_agreesWithTheFullRead_data();
    void scan_agreesWithTheFullRead();
    void scan_agreesWithTheFullRead_onRandomFiles();
    void start_leavesTheFileAndSumsAsTheRowsWould_data();
    void start_leavesTheFileAndSumsAsTheRowsWould();
};

namespace {

const char* const header = "period,kind,start,end,seconds,connection,ended,used_before,used_after\n";

std::string at(int day, int hour, int minute = 0)
{
    char t[32];
    std::snprintf(t, sizeof t, "2026-06-%02dT%02d:%02d:00+02:00", day, hour, minute);
    return t;
}

std::string line(const std::string& period, const char* kind, const std::string& start, const std::string& end,
                 std::int64_t seconds, const std::string& connection, const char* ended, std::int64_t before,
                 std::int64_t after)
{
    return period + "," + kind + "," + start + "," + end + "," + std::to_string(seconds) + "," + connection + ","
           + ended + "," + std::to_string(before) + "," + std::to_string(after) + "\n";
}

std::string session(const std::string& period, int day, int hour, std::int64_t before, std::int64_t secs,
                    const char* ended = "dropped", const std::string& connection = "ppp0")
{
    return line(period, "session", at(day, hour), at(day, hour, 30), secs, connection, ended, before, before + secs);
}

std::string rollover(const std::string& period, int day, std::int64_t before)
{
    return line(period, "rollover", at(day, 0), at(day, 0), 0, "", "", before, 0);
}

std::string summary(const std::string& period, std::int64_t used)
{
    return line(period, "summary", at(1, 0), at(1, 1), used, "", "", 0, used);
}

// What the start did with the rows before it scanned: the rows read, the
// sessions left open closed, old periods folded.
struct Settled {
    Ledger::ReadResult read;
    std::vector<LedgerRow> rows;
    bool written = false;
    std::size_t open = 0; // sessions still open once merged
    std::int64_t used = 0;
    std::optional<std::int64_t> lastUsed;
};

Settled settledByRows(std::string_view text)
{
    Settled s;
    s.read = Ledger::read(text);
    if (!s.read.ok)
        return s;
    std::vector<LedgerRow> rows = s.read.rows;
    s.written = s.read.tornTail || s.read.lines != rows.size();
    for (LedgerRow& row : rows)
        if (row.kind == LedgerRow::Kind::Session && row.ended == LedgerRow::End::Open) {
            row.ended = LedgerRow::End::Killed;
            s.written = true;
            ++s.open;
        }
    const std::size_t before = rows.size();
    s.rows = Ledger::fold(rows);
    s.written = s.written || s.rows.size() != before;
    if (!s.rows.empty())
        s.used = Ledger::periods(s.rows).back().used;
    for (auto r = s.rows.rbegin(); r != s.rows.rend(); ++r)
        if (r->kind != LedgerRow::Kind::Added) {
            s.lastUsed = r->usedAfter;
            break;
        }
    // What the closing of sessions alone leaves, before any fold.
    s.read.rows = rows;
    return s;
}

void compareWithRows(std::string_view text)
{
    const Settled full = settledByRows(text);
    const Ledger::Scan scan = Ledger::scan(text);
    QCOMPARE(scan.status.ok, full.read.ok);
    QCOMPARE(scan.status.error, full.read.error);
    QVERIFY(scan.status.rows.empty());
    if (!full.read.ok)
        return;
    QCOMPARE(scan.status.lines, full.read.lines);
    QCOMPARE(scan.status.tornTail, full.read.tornTail);
    QCOMPARE(scan.status.goodBytes, full.read.goodBytes);
    QCOMPARE(scan.rows, full.read.rows.size());
    QCOMPARE(scan.openSessions, full.open);
    QCOMPARE(scan.periods, Ledger::periods(full.read.rows).size());
    QCOMPARE(scan.periodUsed, full.used);
    QCOMPARE(scan.lastUsed, full.lastUsed);
    QCOMPARE(scan.lastPeriod, full.rows.empty() ? std::string() : full.rows.back().period);
    QCOMPARE(scan.needsWriting(), full.written);
    QCOMPARE(scan.foldChanges, full.rows != full.read.rows);
    if (!scan.foldChanges)
        QCOMPARE(Ledger::closedText(text), Ledger::fileText(full.read.rows));
}

// Two years and more of months, each a rollover and `sessions` sessions.
std::string months(int count, int sessions)
{
    std::string text = header;
    std::int64_t used = 0;
    for (int m = 0; m < count; ++m) {
        char period[16];
        std::snprintf(period, sizeof period, "%04d-%02d-01", 2024 + m / 12, m % 12 + 1);
        text += rollover(period, 1, used);
        used = 0;
        for (int s = 0; s < sessions; ++s) {
            text += session(period, 2 + s, 10, used, 60 + s);
            used += 60 + s;
        }
    }
    return text;
}

} // namespace

void TestLedgerScan::scan_agreesWithTheFullRead_data()
{
    QTest::addColumn<std::string>("text");
    const std::string h = header;
    const std::string may = "2026-05-01", june = "2026-06-01";
    const std::string open = session(june, 3, 10, 100, 30, "open");
    const std::string later = session(june, 3, 10, 100, 90, "open");
    const std::string closed = session(june, 3, 10, 100, 120, "closed");
    QTest::newRow("no text") << std::string();
    QTest::newRow("header alone") << h;
    QTest::newRow("sessions") << h + session(june, 2, 9, 0, 100) + session(june, 2, 11, 100, 50);
    QTest::newRow("a period change") << h + session(may, 20, 9, 0, 700) + rollover(june, 1, 700)
                                            + session(june, 2, 9, 0, 40);
    QTest::newRow("rows before any rollover") << h + session(june, 2, 9, 0, 5) + session(june, 2, 10, 5, 7);
    QTest::newRow("a corrected row") << h + session(june, 2, 9, 0, 100)
                                            + line(june, "correction", at(2, 12), at(2, 12), -40, "", "", 100, 60)
                                            + session(june, 3, 9, 60, 10);
    QTest::newRow("a setup row") << h + line(june, "setup", at(2, 8), at(2, 8), 3600, "", "", 0, 3600)
                                        + session(june, 2, 9, 3600, 10);
    QTest::newRow("time added last") << h + session(june, 2, 9, 0, 100)
                                            + line(june, "added", at(2, 12), at(2, 12), 1800, "", "", 36000, 37800);
    QTest::newRow("time taken back") << h + session(june, 2, 9, 0, 100)
                                             + line(june, "added", at(2, 12), at(2, 12), -600, "", "", 37800, 37200)
                                             + session(june, 2, 14, 100, 20);
    QTest::newRow("only time added") << h + line(june, "added", at(2, 12), at(2, 12), 60, "", "", 0, 60);
    QTest::newRow("a session's later lines") << h + open + later + closed;
    QTest::newRow("a session a kill left open") << h + open + later;
    QTest::newRow("rows between a session's lines") << h + open
                                                           + line(june, "added", at(3, 10, 5), at(3, 10, 5), 60, "", "", 0, 60)
                                                           + later + closed;
    QTest::newRow("a session open across a rollover")
        << h + session(may, 31, 23, 500, 30, "open") + rollover(june, 1, 530) + session(may, 31, 23, 500, 90);
    QTest::newRow("a session's later line under another period")
        << h + session(may, 31, 23, 500, 30, "open") + session(june, 31, 23, 500, 90, "open");
    QTest::newRow("a second session in the same second") << h + closed + session(june, 3, 10, 220, 5);
    QTest::newRow("the last line cut short") << h + session(june, 2, 9, 0, 100) + open.substr(0, 40);
    std::string crlf = session(june, 2, 9, 0, 100);
    crlf.insert(crlf.size() - 1, "\r");
    QTest::newRow("CRLF, a byte-order mark, blank lines") << "\xEF\xBB\xBF" + h + "\r\n" + crlf + "\n" + later;
    QTest::newRow("quoted fields") << h + "\"2026-06-01\",session,\"" + at(2, 9) + "\"," + at(2, 10) + ",10,\"a, \"\"b\"\"\",dropped,0,10\n";
    QTest::newRow("figures as an editor writes them") << h + "2026-06-01,session," + at(2, 9) + "," + at(2, 10) + ",010,ppp0,dropped,00,10\n";
    QTest::newRow("folded periods only") << h + summary("2024-01-01", 500) + summary("2024-02-01", 700) + months(2, 2);
    QTest::newRow("old periods to fold") << months(27, 2);
    QTest::newRow("old periods to fold, a session open") << months(27, 2) + open;
    QTest::newRow("an old period of one rollover") << months(1, 0) + months(24, 1).substr(h.size());
    QTest::newRow("an old period of one rollover, a session open") << months(1, 0) + months(24, 1).substr(h.size()) + open;
    QTest::newRow("old periods of one rollover and more") << months(1, 0) + months(25, 1).substr(h.size()) + open;
    QTest::newRow("folded years, a session open") << h + summary("2023-01-01", 9) + months(24, 1).substr(h.size()) + open;
    // Broken files: the same error as the full read, at the same line.
    QTest::newRow("another file's header") << std::string("[Settings]\nTimeEllapsed=5\n");
    QTest::newRow("no header") << session(june, 2, 9, 0, 100);
    QTest::newRow("a bad figure on line 3") << h + session(june, 2, 9, 0, 100) + "2026-06-01,session," + at(2, 10) + "," + at(2, 10) + ",5x,ppp0,dropped,100,105\n";
    QTest::newRow("figures that do not add up") << h + line(june, "session", at(2, 9), at(2, 10), 5, "ppp0", "dropped", 0, 6);
    QTest::newRow("a field short") << h + "2026-06-01,session," + at(2, 9) + ",5,ppp0,dropped,0,5\n";
    QTest::newRow("an unknown kind after good rows") << h + closed + line(june, "sessions", at(4, 1), at(4, 1), 0, "", "", 0, 0);
    QTest::newRow("a control character in a name") << h + session(june, 2, 9, 0, 100, "dropped", "pp\tp0");
    QTest::newRow("a line too long") << h + session(june, 2, 9, 0, 100, "dropped", "\"" + std::string(1100, 'a') + "\"");
}

void TestLedgerScan::scan_agreesWithTheFullRead()
{
    QFETCH(std::string, text);
    compareWithRows(text);
}

// Files of every kind of row in random order, sessions written again as a
// running one is, some cut short, some with a line spoilt.
void TestLedgerScan::scan_agreesWithTheFullRead_onRandomFiles()
{
    std::mt19937 rng(40);
    std::uniform_int_distribution<int> pick(0, 99), day(1, 28), hour(0, 23);
    for (int round = 0; round < 300; ++round) {
        std::string text = header;
        std::string period = "2026-05-01";
        std::int64_t used = 0;
        const int rows = round % 40;
        for (int i = 0; i < rows; ++i) {
            const int p = pick(rng);
            if (p < 8) {
                period = period == "2026-05-01" ? "2026-06-01" : "2026-05-01";
                text += rollover(period, day(rng), used);
                used = 0;
            } else if (p < 14) {
                text += line(period, "correction", at(day(rng), hour(rng)), at(day(rng), hour(rng)), 50 - p, "", "",
                             used, used + 50 - p);
                used += 50 - p;
            } else if (p < 20) {
                text += line(period, "added", at(day(rng), hour(rng)), at(day(rng), hour(rng)), 600, "", "", 3600, 4200);
            } else if (p < 23) {
                text += summary(period, p);
                used = p;
            } else if (p < 60) {
                // A running session: its lines at checkpoints, then maybe its end.
                const int d = day(rng), hr = hour(rng), lines = 1 + pick(rng) % 4;
                for (int k = 0; k < lines; ++k)
                    text += session(period, d, hr, used, 10 * (k + 1), k + 1 < lines || p < 30 ? "open" : "closed");
                used += 10 * lines;
            } else {
                text += session(period, day(rng), hour(rng), used, p);
                used += p;
            }
        }
        if (round % 7 == 3 && text.size() > 120)
            text.resize(text.size() - 30);
        if (round % 11 == 5 && rows > 3)
            text.replace(text.size() / 2, 1, "#");
        compareWithRows(text);
        if (QTest::currentTestFailed())
            QFAIL(("on the file:\n" + text).c_str());
    }
}

void TestLedgerScan::start_leavesTheFileAndSumsAsTheRowsWould_data()
{
    QTest::addColumn<std::string>("text");
    const std::string h = header, june = "2026-06-01";
    const std::string open = session(june, 3, 10, 100, 30, "open");
    QTest::newRow("sessions, nothing to write") << h + session(june, 2, 9, 0, 100) + session(june, 2, 11, 100, 50);
    QTest::newRow("a session's lines and a kill") << h + session(june, 2, 9, 0, 100) + open + session(june, 3, 10, 100, 60, "open");
    QTest::newRow("a period change, time added") << h + session("2026-05-01", 20, 9, 0, 700) + rollover(june, 1, 700)
                                                      + line(june, "added", at(2, 12), at(2, 12), 60, "", "", 0, 60);
    QTest::newRow("cut short") << h + session(june, 2, 9, 0, 100) + open.substr(0, 30);
    QTest::newRow("old periods to fold") << months(27, 2);
    QTest::newRow("an old lone rollover, a kill") << months(1, 0) + months(24, 1).substr(h.size()) + open;
    QTest::newRow("broken") << h + session(june, 2, 9, 0, 100) + "2026-06-01,session,x\n";
}

// The start as it was: every row read, then closed, folded and written.
void TestLedgerScan::start_leavesTheFileAndSumsAsTheRowsWould()
{
    QFETCH(std::string, text);
    MemoryLedgerFile file;
    file.exists = true;
    file.text = text;
    HandLedgerClock clock;
    std::vector<std::string> reports;
    SessionLedger ledger(file, clock, {}, [&reports](const std::string& r) { reports.push_back(r); });
    ledger.open();

    const Settled full = settledByRows(text);
    if (!full.read.ok) {
        QCOMPARE(file.asides, std::vector<std::string>{text});
        QCOMPARE(reports.size(), std::size_t{1});
        QVERIFY2(reports[0].find("(" + full.read.error + ")") != std::string::npos, reports[0].c_str());
        QCOMPARE(ledger.periodUsed(), std::int64_t{0});
        return;
    }
    QVERIFY(reports.empty());
    QCOMPARE(file.text, full.written ? Ledger::fileText(full.rows) : text);
    QCOMPARE(ledger.periodUsed(), full.used);
}

QTEST_GUILESS_MAIN(TestLedgerScan)
#include "tst_LedgerScan.moc"

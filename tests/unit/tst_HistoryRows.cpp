#include "HistoryRows.h"

#include <QTest>

#include <cstdio>
#include <optional>
#include <random>

// The rows a history view keeps, packed, and the chart's days kept as a
// running session is followed: always what a fresh read of the whole file
// and a fresh layout of its period give.
class TestHistoryRows : public QObject {
    Q_OBJECT
private slots:
    void packedRow_givesBackTheFilesTexts();
    void followedRows_keepWhatAFreshReadAndLayoutGive_data();
    void followedRows_keepWhatAFreshReadAndLayoutGive();
    void brokenLine_emptiesTheRows();
};

namespace {

std::string timeOf(CalendarDate d, int seconds, const char* zone)
{
    char t[64];
    std::snprintf(t, sizeof t, "%04d-%02d-%02dT%02d:%02d:%02d%s", d.year, d.month, d.day, seconds / 3600 % 24,
                  seconds / 60 % 60, seconds % 60, zone);
    return t;
}

LedgerRow rowOf(const std::string& period, LedgerRow::Kind kind, const std::string& start, const std::string& end,
                std::int64_t seconds)
{
    LedgerRow r;
    r.period = period;
    r.kind = kind;
    r.start = start;
    r.end = end;
    r.seconds = seconds;
    if (kind != LedgerRow::Kind::Rollover)
        r.usedAfter = seconds;
    return r;
}

// Every text and figure of each packed row against the fresh read's rows.
QString sameRows(const HistoryRows& rows, const std::vector<LedgerRow>& fresh)
{
    if (rows.size() != fresh.size())
        return QStringLiteral("%1 rows, fresh %2").arg(rows.size()).arg(fresh.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        const HistoryRow& r = rows[i];
        const LedgerRow& f = fresh[i];
        CalendarDate date;
        Ledger::parseDate(f.start, date);
        if (HistoryRows::startText(r) != f.start || HistoryRows::endText(r) != f.end
            || HistoryRows::periodText(r) != f.period || rows.connection(r) != f.connection || r.seconds != f.seconds
            || r.rowKind() != f.kind || r.rowEnd() != f.ended || !(r.startDate() == date) || r.used() != Ledger::usedBy(f))
            return QStringLiteral("row %1 differs: %2").arg(i).arg(QString::fromStdString(Ledger::csvLine(f)));
    }
    return {};
}

} // namespace

void TestHistoryRows::packedRow_givesBackTheFilesTexts()
{
    // What the reader lets through, a hand-edited file's oddities included:
    // a 31 February, a leap second, a zone west of Greenwich, years far off.
    const std::string text =
        std::string(Ledger::Header) + "\n"
        "0001-02-31,rollover,0001-02-31T00:00:60-14:59,9999-12-31T23:59:59+14:00,0,,,5,0\n"
        "2026-07-01,session,2026-07-02T20:00:00-05:30,2026-07-03T01:02:03+00:00,1099511627776,\"Home, \"\"fast\"\"\",closed,0,1099511627776\n"
        "2026-07-01,added,2026-07-04T10:00:00+02:00,2026-07-04T10:00:00+02:00,-3600,,,7200,3600\n"
        "2026-07-01,session,2026-07-05T08:00:00+02:00,2026-07-05T09:00:00+02:00,3600,Mobile ünïcode,open,0,3600\n"
        "2026-07-01,session,2026-07-06T08:00:00+02:00,2026-07-06T09:00:00+02:00,3600,\"Home, \"\"fast\"\"\",killed,0,3600\n";
    Ledger::ReadResult read = Ledger::read(text);
    QVERIFY2(read.ok, read.error.c_str());
    const std::vector<LedgerRow> fresh = read.rows;
    HistoryRows rows;
    rows.assign(std::move(read));
    QCOMPARE(sameRows(rows, fresh), QString());
    // One name, one entry, however often it recurs.
    QCOMPARE(rows[1].connection, rows[4].connection);
    QCOMPARE(rows.nameCount(), std::size_t{3});
    QCOMPARE(rows.periods().size(), std::size_t{1});
    QCOMPARE(rows.periods()[0].used, std::int64_t{1099511627776} + 7200);
    QCOMPARE(rows.readBytes(), text.size());
    // The window keeps a row in a few integers, its names once each.
    QVERIFY(sizeof(HistoryRow) <= 40);
}

void TestHistoryRows::followedRows_keepWhatAFreshReadAndLayoutGive_data()
{
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed = 1; seed <= 24; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("sequence %1").arg(seed))) << seed;
}

// A file written as the ledger writes it: sessions whose running row comes
// again at each checkpoint with its time grown, ended or left open, setup
// changes, corrections, time added and taken back, rows dated before the
// period's first day and after its last, new periods; read on in chunks of
// one to a few lines, the chart asked for the latest period or now and then
// an earlier one, the forecast's days and allowance moving now and then.
void TestHistoryRows::followedRows_keepWhatAFreshReadAndLayoutGive()
{
    QFETCH(unsigned, seed);
    std::mt19937 random(seed);
    const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* zones[] = {"+02:00", "-05:30", "+00:00"};

    CalendarDate periodDay{1, 7, 2026};
    std::string period = "2026-07-01";
    std::string text = std::string(Ledger::Header) + "\n"
                       + Ledger::csvLine(rowOf(period, LedgerRow::Kind::Rollover, timeOf(periodDay, 0, "+02:00"),
                                               timeOf(periodDay, 0, "+02:00"), 0));
    HistoryRows rows;
    rows.assign(Ledger::read(text));
    HistoryDays days;
    std::optional<LedgerRow> running;
    int clock = 0;
    std::int32_t allowance = 108000;
    CalendarDate last{31, 7, 2026};
    int followed = 0;

    for (int step = 0; step < 160; ++step) {
        std::string chunk;
        for (int n = 1 + below(3); n-- > 0;) {
            const int what = below(100);
            const CalendarDate day = Ledger::dateOfDay(Ledger::dayNumber(periodDay) + below(36) - 2);
            const std::string at = timeOf(day, ++clock * 7 + below(60) % 2 * 60, zones[below(3)]);
            if (what < 40 && running) {
                running->seconds += 1 + below(120);
                running->usedAfter = running->seconds;
                running->end = at;
                if (below(8) == 0)
                    running->ended = below(2) ? LedgerRow::End::Dropped : LedgerRow::End::Closed;
                chunk += Ledger::csvLine(*running);
                if (running->ended != LedgerRow::End::Open)
                    running.reset();
            } else if (what < 65) {
                running = rowOf(period, LedgerRow::Kind::Session, at, at, below(30));
                running->connection = below(4) ? "ppp0" : "Mobile broadband " + std::to_string(below(5));
                running->ended = LedgerRow::End::Open;
                chunk += Ledger::csvLine(*running);
            } else if (what < 80) {
                const auto kind = below(2) ? LedgerRow::Kind::Setup : LedgerRow::Kind::Correction;
                chunk += Ledger::csvLine(rowOf(period, kind, at, at, below(2000) - 1000));
            } else if (what < 93) {
                chunk += Ledger::csvLine(rowOf(period, LedgerRow::Kind::Added, at, at, below(7200) - 3000));
            } else {
                // A new period; a session still running goes on writing its row into it.
                periodDay = Ledger::dateOfDay(Ledger::dayNumber(periodDay) + 28 + below(4));
                period = timeOf(periodDay, 0, "").substr(0, 10);
                chunk += Ledger::csvLine(rowOf(period, LedgerRow::Kind::Rollover, at, at, 0));
                last = Ledger::dateOfDay(Ledger::dayNumber(periodDay) + 29 + below(2));
            }
        }
        if (below(10) == 0)
            allowance += 3600;
        if (below(15) == 0)
            last = Ledger::dateOfDay(Ledger::dayNumber(last) + below(3) - 1);
        text += chunk;

        HistoryRows::Change change;
        QVERIFY(rows.readMore(chunk, change));
        const Ledger::ReadResult fresh = Ledger::read(text);
        QVERIFY2(fresh.ok, fresh.error.c_str());
        QCOMPARE(sameRows(rows, fresh.rows), QString());
        QCOMPARE(rows.readBytes(), text.size());
        const std::vector<Ledger::Period> periods = Ledger::periods(fresh.rows);
        QCOMPARE(rows.periods().size(), periods.size());
        for (std::size_t p = 0; p < periods.size(); ++p) {
            QCOMPARE(rows.periods()[p].first, periods[p].first);
            QCOMPARE(rows.periods()[p].count, periods[p].count);
            QCOMPARE(rows.periods()[p].used, periods[p].used);
        }

        const bool earlier = periods.size() > 1 && below(8) == 0;
        const Ledger::Period& shown = earlier ? periods[static_cast<std::size_t>(below(static_cast<int>(periods.size()) - 1))]
                                              : periods.back();
        CalendarDate first;
        QVERIFY(Ledger::parseDate(fresh.rows[shown.first].period, first));
        const LedgerDays kept = days.of(rows, rows.periods()[static_cast<std::size_t>(&shown - periods.data())], first,
                                        last, allowance, earlier ? nullptr : &change);
        const LedgerDays laidOut = Ledger::layOut(fresh.rows, shown.first, shown.count, first, last, allowance);
        QVERIFY2(kept == laidOut, qPrintable(QStringLiteral("step %1: the kept days differ from a fresh layout").arg(step)));
        followed += !earlier;
    }
    QVERIFY(followed > 100);
}

void TestHistoryRows::brokenLine_emptiesTheRows()
{
    const std::string text = std::string(Ledger::Header) + "\n"
                             "2026-07-01,rollover,2026-07-01T08:00:00+02:00,2026-07-01T08:00:00+02:00,0,,,4800,0\n";
    HistoryRows rows;
    rows.assign(Ledger::read(text));
    HistoryRows::Change change;
    QVERIFY(!rows.readMore("2026-07-01,session,not a time\n", change));
    QVERIFY(rows.empty());
    QVERIFY(rows.periods().empty());
    QCOMPARE(rows.readBytes(), std::size_t{0});
}

QTEST_APPLESS_MAIN(TestHistoryRows)
#include "tst_HistoryRows.moc"

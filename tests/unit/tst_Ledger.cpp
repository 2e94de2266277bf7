#include "LedgerDays.h"
#include "LedgerRow.h"

#include <QTest>

#include <random>

// The history's rows: their text both ways, the reader's limits, the sums per
// period, the fold of old periods and the days of the chart.
class TestLedger : public QObject {
    Q_OBJECT
private slots:
    void writtenRows_readBackTheSame();
    void reader_rejectsWhatTheWriterNeverMakes_data();
    void reader_rejectsWhatTheWriterNeverMakes();
    void reader_takesWhatEditorsAndKillsLeave_data();
    void reader_takesWhatEditorsAndKillsLeave();
    void reader_boundsLinesAndFile();
    void laterLinesOfASession_replaceItsOpenOne();
    void connectionNames_areCleaned_data();
    void connectionNames_areCleaned();
    void fold_keepsTheLastPeriodsAndEverySum();
    void compact_fitsAnyRowsAndKeepsEveryPeriodsSum_data();
    void compact_fitsAnyRowsAndKeepsEveryPeriodsSum();
    void jsonLines_escapeTheName();
    void layOut_barsPaceAndUsed();
    void dayNumbers_roundTrip();
};

namespace {

// Names the nine fields in the order used by the hand-written lines below.
const char* const header = "period,kind,start,end,seconds,connection,ended,used_before,used_after\n";

// Builds a row whose figures agree, because the reader refuses one where used_before plus seconds
// is not used_after. A rollover is the exception: it ends at 0 whatever came before, and `seconds`
// is ignored for it.
LedgerRow row(LedgerRow::Kind kind, std::int64_t before, std::int64_t seconds, const std::string& when = "2026-06-16T10:00:00+02:00")
{
    LedgerRow r;
    r.period = "2026-06-01";
    r.kind = kind;
    r.start = r.end = when;
    r.usedBefore = before;
    r.seconds = kind == LedgerRow::Kind::Rollover ? 0 : seconds;
    r.usedAfter = kind == LedgerRow::Kind::Rollover ? 0 : before + seconds;
    // Only a session carries an end; the reader refuses a session without one and a setup row with
    // one.
    if (kind == LedgerRow::Kind::Session) {
        r.ended = LedgerRow::End::Dropped;
        r.connection = "ppp0";
    }
    // A summary starts from 0, so `before` is ignored and used_after equals its seconds.
    if (kind == LedgerRow::Kind::Summary)
        r.usedBefore = 0, r.usedAfter = r.seconds;
    return r;
}

// Random rows of every kind with awkward names, each one sound.
std::vector<LedgerRow> randomRows(std::mt19937& rng, std::size_t count)
{
    // Commas and quotes force the writer to quote and escape. The names hold no control characters
    // or broken UTF-8, which would not survive the trip.
    static const char* names[] = {"ppp0", "My \"fast\" line, home", "Modem ünd Ümlaut", "", "a,b,,c", "\"", "x\xE2\x82\xAC"};
    // Open is left out: a later line of the same session replaces an open row, so fewer rows could
    // come back than were written.
    static const LedgerRow::End ends[] = {LedgerRow::End::Dropped, LedgerRow::End::Closed, LedgerRow::End::LoggedOut,
                                          LedgerRow::End::Killed};
    // Both bounds are inclusive: `pick` covers the seven names and `end` the four ends. A longer
    // list needs its bound raised, or the new entry is never drawn.
    std::uniform_int_distribution<int> kind(0, 4), pick(0, 6), end(0, 3), day(1, 28), hour(0, 23);
    // Half the limit either way, so that the sum of two such figures stays within MaxFigure.
    std::uniform_int_distribution<std::int64_t> figure(-Ledger::MaxFigure / 2, Ledger::MaxFigure / 2);
    // Not below zero, since a session with negative seconds is refused.
    std::uniform_int_distribution<std::int64_t> secs(0, 100000);
    std::vector<LedgerRow> rows;
    for (std::size_t i = 0; i < count; ++i) {
        char when[32];
        // Each part stays in its range: days up to 28 exist in every month, `% 12 + 1` gives
        // months 1 to 12, and doubled days give even minutes from 2 to 56. The sign of the offset
        // alternates from row to row.
        std::snprintf(when, sizeof when, "2026-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", day(rng) % 12 + 1, day(rng),
                      hour(rng), day(rng) * 2, day(rng), i % 2 ? '+' : '-', hour(rng) % 15, day(rng) % 60);
        const auto k = static_cast<LedgerRow::Kind>(kind(rng));
        LedgerRow r = row(k, figure(rng), k == LedgerRow::Kind::Session ? secs(rng) : figure(rng), when);
        if (k == LedgerRow::Kind::Session) {
            r.connection = names[pick(rng)];
            r.ended = ends[end(rng)];
        }
        rows.push_back(r);
    }
    return rows;
}

} // namespace

void TestLedger::writtenRows_readBackTheSame()
{
    std::mt19937 rng(21);
    for (int round = 0; round < 200; ++round) {
        const std::vector<LedgerRow> rows = randomRows(rng, static_cast<std::size_t>(round % 17));
        const std::string text = Ledger::fileText(rows);
        const Ledger::ReadResult read = Ledger::read(text);
        QVERIFY2(read.ok, read.error.c_str());
        QCOMPARE(read.rows.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            QVERIFY2(read.rows[i] == rows[i], Ledger::csvLine(rows[i]).c_str());
            QCOMPARE(Ledger::csvBytes(rows[i]), Ledger::csvLine(rows[i]).size());
        }
        QVERIFY(!read.tornTail);
        QCOMPARE(Ledger::fileText(read.rows), text);
    }
}

void TestLedger::reader_rejectsWhatTheWriterNeverMakes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    const QByteArray h(header);
    // Most rows spoil one spot of a line that is otherwise good, so that the error can come only
    // from there. replace() changes the array it is called on, hence the copy of `good` each time.
    const QByteArray good = "2026-06-01,session,2026-06-16T10:00:00+02:00,2026-06-16T11:00:00+02:00,3600,ppp0,dropped,0,3600\n";
    QTest::newRow("another file's header") << QByteArray("[Settings]\nTimeEllapsed=5\n") << "line 1";
    QTest::newRow("no header") << good << "line 1";
    QTest::newRow("a field short") << h + "2026-06-01,session,2026-06-16T10:00:00+02:00,3600,ppp0,dropped,0,3600\n" << "line 2";
    // The newline is taken off first so that the tenth field lands on the same line.
    QTest::newRow("a field more") << h + good.chopped(1) + ",x\n" << "line 2";
    QTest::newRow("unknown kind") << h + QByteArray(good).replace("session", "sessions") << "unknown kind";
    // The pattern includes the hour, so only the start time changes; the end, at 11:00, stays
    // good.
    QTest::newRow("month 13") << h + QByteArray(good).replace("2026-06-16T10", "2026-13-16T10") << "bad time";
    QTest::newRow("time without offset") << h + QByteArray(good).replace("10:00:00+02:00", "10:00:00Z") << "bad time";
    QTest::newRow("seconds not a number") << h + QByteArray(good).replace(",3600,ppp0", ",1e3,ppp0") << "bad figure";
    // Too large for 64 bits, so the reader has to notice the overflow rather than take a wrapped
    // value.
    QTest::newRow("seconds beyond every figure") << h + QByteArray(good).replace(",3600,ppp0", ",99999999999999999999,ppp0") << "bad figure";
    QTest::newRow("figures that do not add up") << h + QByteArray(good).replace(",0,3600", ",0,3601") << "add up";
    // The sum is right, 10 - 5 = 5, so only the sign can be the reason for the refusal.
    QTest::newRow("negative session") << h + "2026-06-01,session,2026-06-16T10:00:00+02:00,2026-06-16T10:00:00+02:00,-5,,dropped,10,5\n" << "negative";
    QTest::newRow("session without an end") << h + QByteArray(good).replace("dropped", "") << "end does not fit";
    QTest::newRow("setup with an end") << h + "2026-06-01,setup,2026-06-16T10:00:00+02:00,2026-06-16T10:00:00+02:00,5,,closed,0,5\n" << "end does not fit";
    QTest::newRow("rollover not to 0") << h + "2026-06-01,rollover,2026-06-16T10:00:00+02:00,2026-06-16T10:00:00+02:00,0,,,50,10\n" << "rollover";
    // The open quote swallows the commas after it, so the mistake shows up as a wrong set of
    // fields.
    QTest::newRow("unclosed quote") << h + QByteArray(good).replace("ppp0", "\"ppp0") << "fields";
    QTest::newRow("quote inside a bare field") << h + QByteArray(good).replace("ppp0", "pp\"p0") << "fields";
    QTest::newRow("tab in a name") << h + QByteArray(good).replace("ppp0", "pp\tp0") << "connection";
    QTest::newRow("broken UTF-8 in a name") << h + QByteArray(good).replace("ppp0", "pp\xC3p0") << "connection";
    // The length is given because a plain literal would end at the NUL. The test also passes the
    // size to the reader, so the byte arrives there.
    QTest::newRow("NUL in a line") << h + QByteArray(good).replace("ppp0", QByteArray("pp\0p0", 5)) << "connection";
}

void TestLedger::reader_rejectsWhatTheWriterNeverMakes()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    const Ledger::ReadResult read = Ledger::read(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    QVERIFY(!read.ok);
    // A refusal hands back no rows, so a caller cannot take part of a file for the whole.
    QVERIFY(read.rows.empty());
    QVERIFY2(QString::fromStdString(read.error).contains(error), read.error.c_str());
}

void TestLedger::reader_takesWhatEditorsAndKillsLeave_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("torn");
    const QByteArray h(header);
    const QByteArray good = "2026-06-01,session,2026-06-16T10:00:00+02:00,2026-06-16T11:00:00+02:00,3600,ppp0,dropped,0,3600\n";
    // No bytes at all is a valid history with no rows, and not a torn one.
    QTest::newRow("empty file") << QByteArray() << 0 << false;
    QTest::newRow("header alone") << h << 0 << false;
    // An incomplete header counts as a write that was cut off, while a complete first line that is
    // something else is refused, as in the "no header" row above.
    QTest::newRow("header cut short") << h.left(20) << 0 << true;
    // The second row stops after 40 bytes with no newline; it is dropped and marked as torn, and
    // the row before it is kept.
    QTest::newRow("last line cut short") << h + good + good.left(40) << 1 << true;
    QTest::newRow("CRLF line ends") << QByteArray(h + good).replace("\n", "\r\n") << 1 << false;
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + h + good << 1 << false;
    QTest::newRow("blank lines") << h + "\n" + good + "\n" << 1 << false;
    QTest::newRow("every field quoted") << h + "\"2026-06-01\",\"session\",\"2026-06-16T10:00:00+02:00\",\"2026-06-16T11:00:00+02:00\",\"3600\",\"ppp0\",\"dropped\",\"0\",\"3600\"\n" << 1 << false;
}

void TestLedger::reader_takesWhatEditorsAndKillsLeave()
{
    QFETCH(QByteArray, text);
    QFETCH(int, rows);
    QFETCH(bool, torn);
    const Ledger::ReadResult read = Ledger::read(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    QVERIFY2(read.ok, read.error.c_str());
    QCOMPARE(static_cast<int>(read.rows.size()), rows);
    QCOMPARE(read.tornTail, torn);
    if (rows > 0)
        QCOMPARE(read.rows.back().connection, std::string("ppp0"));
    // What lies before the cut is whole lines, and reads the same again.
    const Ledger::ReadResult again = Ledger::read(std::string_view(text.constData(), read.goodBytes));
    // For the header cut to 20 bytes the good part can only be empty, since any piece of an
    // unfinished header would be torn again.
    QVERIFY(again.ok && !again.tornTail);
    QCOMPARE(again.rows.size(), read.rows.size());
}

void TestLedger::reader_boundsLinesAndFile()
{
    std::string longLine(header);
    longLine += "2026-06-01,session,2026-06-16T10:00:00+02:00,2026-06-16T11:00:00+02:00,3600,\"";
    // The name alone fills the limit, so the line as a whole is over it. The name is overlong as
    // well, but the error has to be about the line.
    longLine += std::string(Ledger::MaxLineBytes, 'a');
    longLine += "\",dropped,0,3600\n";
    Ledger::ReadResult read = Ledger::read(longLine);
    QVERIFY(!read.ok);
    QVERIFY(QString::fromStdString(read.error).contains("longer"));

    // One byte over the limit and made only of newlines, so no single line is too long and the
    // file's size is what has to be reported.
    const std::string huge(Ledger::MaxFileBytes + 1, '\n');
    read = Ledger::read(huge);
    QVERIFY(!read.ok);
    QVERIFY(QString::fromStdString(read.error).contains("larger"));
}

// A session is written several times as it grows. While the last row is open, a later line of the
// same session takes its place; once the row has an end, it stays.
void TestLedger::laterLinesOfASession_replaceItsOpenOne()
{
    LedgerRow open = row(LedgerRow::Kind::Session, 100, 30);
    open.ended = LedgerRow::End::Open;
    LedgerRow later = open;
    later.seconds = 60;
    later.usedAfter = 160;
    LedgerRow closed = later;
    closed.seconds = 75;
    closed.usedAfter = 175;
    closed.ended = LedgerRow::End::Dropped;
    // A second session that happens to start in the same second after a
    // finished one is a row of its own.
    LedgerRow next = row(LedgerRow::Kind::Session, 175, 10);
    const std::string text = std::string(header) + Ledger::csvLine(open) + Ledger::csvLine(later)
                             + Ledger::csvLine(closed) + Ledger::csvLine(next);
    const Ledger::ReadResult read = Ledger::read(text);
    QVERIFY(read.ok);
    // Lines are counted as they stand in the file, without the header, so the count can exceed the
    // rows: here 4 against 2.
    QCOMPARE(read.lines, std::size_t{4});
    QCOMPARE(read.rows.size(), std::size_t{2});
    QVERIFY(read.rows[0] == closed);
    QVERIFY(read.rows[1] == next);
    // 75 s of the closed session and 10 s of the next. Adding up all four lines would give 175 and
    // count the first session three times.
    QCOMPARE(Ledger::periods(read.rows).back().used, std::int64_t{85});
}

void TestLedger::connectionNames_areCleaned_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("clean");
    QTest::newRow("plain") << QByteArray("ppp0") << QByteArray("ppp0");
    // Each control character becomes one space, so the name stays on one line of the file.
    QTest::newRow("newline and tab") << QByteArray("home\nline\t2") << QByteArray("home line 2");
    QTest::newRow("UTF-8 kept") << QByteArray("Modem \xC3\xBC \xE2\x82\xAC \xF0\x9F\x93\x9E") << QByteArray("Modem \xC3\xBC \xE2\x82\xAC \xF0\x9F\x93\x9E");
    // The literal is split because the "b" would otherwise be read as another hex digit of the
    // escape.
    QTest::newRow("stray bytes") << QByteArray("a\xFF" "b\xC3") << QByteArray("a?b?");
    // An overlong form and a surrogate are not valid UTF-8, though their bytes look like it. Each
    // of the six bytes becomes a "?" of its own.
    QTest::newRow("overlong and surrogate") << QByteArray("\xE0\x80\xAF\xED\xA0\x80") << QByteArray("??????");
    // The last character takes bytes 200 and 201. It goes as a whole, since its first byte alone
    // would be broken UTF-8.
    QTest::newRow("cut on a character") << QByteArray(199, 'x') + "\xC3\xBC" << QByteArray(199, 'x');
}

void TestLedger::connectionNames_areCleaned()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, clean);
    const std::string out = Ledger::cleanConnection(std::string_view(name.constData(), static_cast<std::size_t>(name.size())));
    QCOMPARE(QByteArray::fromStdString(out), clean);
    QVERIFY(out.size() <= Ledger::MaxConnectionBytes);
    // A clean name passes unchanged, so cleaning it again does no harm.
    QCOMPARE(Ledger::cleanConnection(out), out);
}

// Folding replaces each period older than the newest 24 with one summary row that has the same
// sum. The test compares the periods before and after, then folds once more and sends the result
// through the writer and the reader.
void TestLedger::fold_keepsTheLastPeriodsAndEverySum()
{
    std::vector<LedgerRow> rows;
    // Rows before any rollover, then 27 periods of a rollover, two sessions
    // and a setup change each.
    rows.push_back(row(LedgerRow::Kind::Correction, 0, 500));
    for (int p = 0; p < 27; ++p) {
        // The labels repeat after twelve periods, so neighbours always differ but a label alone
        // does not identify a period.
        char label[16];
        std::snprintf(label, sizeof label, "2024-%02d-01", p % 12 + 1);
        // The figures chain from row to row: a rollover to 0, then 100 + p, then 150 + p, and
        // after the setup change 130 + p.
        const std::vector<LedgerRow> period{row(LedgerRow::Kind::Rollover, 999, 0), row(LedgerRow::Kind::Session, 0, 100 + p),
                                            row(LedgerRow::Kind::Session, 100 + p, 50), row(LedgerRow::Kind::Setup, 150 + p, -20)};
        for (LedgerRow r : period) {
            r.period = label;
            rows.push_back(r);
        }
    }
    const std::vector<Ledger::Period> before = Ledger::periods(rows);
    // The correction before the first rollover makes a period of its own, next to the 27 built in
    // the loop.
    QCOMPARE(before.size(), std::size_t{28});

    const std::vector<LedgerRow> folded = Ledger::fold(rows, 24);
    const std::vector<Ledger::Period> after = Ledger::periods(folded);
    QCOMPARE(after.size(), std::size_t{28});
    for (std::size_t p = 0; p < after.size(); ++p)
        QCOMPARE(after[p].used, before[p].used);
    // 28 periods less the 24 kept leaves the four oldest, each now a single row.
    for (std::size_t p = 0; p < 4; ++p) {
        QCOMPARE(after[p].count, std::size_t{1});
        QVERIFY(folded[after[p].first].kind == LedgerRow::Kind::Summary);
    }
    QCOMPARE(folded[after[1].first].period, rows[before[1].first].period);
    // Four summaries and 24 periods of four rows each, 100 rows in all.
    QCOMPARE(folded.size(), std::size_t{4 + 24 * 4});
    // The kept periods are untouched, and a second fold changes nothing.
    QVERIFY(std::equal(folded.begin() + 4, folded.end(), rows.begin() + static_cast<std::ptrdiff_t>(before[4].first)));
    // A summary folds to itself, so the fold can be repeated at any time without losing or
    // changing a sum.
    QVERIFY(Ledger::fold(folded, 24) == folded);
    const Ledger::ReadResult read = Ledger::read(Ledger::fileText(folded));
    QVERIFY2(read.ok, read.error.c_str());
    // Summaries have to meet the reader's own rules too, or a folded file could not be opened
    // again.
    QVERIFY(read.rows == folded);
}

void TestLedger::compact_fitsAnyRowsAndKeepsEveryPeriodsSum_data()
{
    QTest::addColumn<int>("periods");
    QTest::addColumn<int>("sessions");
    QTest::addColumn<int>("maxBytes");
    QTest::newRow("fits: the usual fold only") << 30 << 3 << 1'000'000;
    QTest::newRow("fewer periods kept") << 30 << 40 << 40'000;
    QTest::newRow("fewer periods kept, just over a halving") << 30 << 40 << 60'000;
    QTest::newRow("one period of many sessions") << 2 << 5000 << 20'000;
    QTest::newRow("one period, a little too long") << 1 << 5000 << 400'000;
    QTest::newRow("smaller than any row") << 3 << 10 << 10;
}

// Periods of many sessions each, the last one still running, squeezed.
void TestLedger::compact_fitsAnyRowsAndKeepsEveryPeriodsSum()
{
    QFETCH(int, periods);
    QFETCH(int, sessions);
    QFETCH(int, maxBytes);
    const auto bound = static_cast<std::size_t>(maxBytes);
    std::vector<LedgerRow> rows;
    for (int p = 0; p < periods; ++p) {
        LedgerRow opening = row(LedgerRow::Kind::Rollover, 100, 0);
        opening.period = QStringLiteral("%1-%2-01").arg(2000 + p / 12).arg(p % 12 + 1, 2, 10, QLatin1Char('0')).toStdString();
        rows.push_back(opening);
        for (int s = 0; s < sessions; ++s) {
            LedgerRow session = row(LedgerRow::Kind::Session, s * 7, 7);
            session.period = opening.period;
            rows.push_back(session);
        }
    }
    rows.back().ended = LedgerRow::End::Open;
    const std::vector<Ledger::Period> before = Ledger::periods(rows);

    // As many whole periods as fit, the usual 24 at most, counted by the plain
    // fold; the period before them gives up only its oldest rows.
    const bool beyondFold = Ledger::fileText(Ledger::fold(rows)).size() > bound;
    std::size_t keptPeriods = Ledger::KeptPeriods;
    while (keptPeriods > 0 && Ledger::fileText(Ledger::fold(rows, keptPeriods)).size() > bound)
        --keptPeriods;

    const std::vector<LedgerRow> squeezed = Ledger::compact(rows, bound);
    const std::vector<Ledger::Period> after = Ledger::periods(squeezed);
    QCOMPARE(after.size(), before.size());
    for (std::size_t p = 0; p < after.size(); ++p)
        QCOMPARE(after[p].used, before[p].used);
    QVERIFY(squeezed.back() == rows.back());
    std::size_t untouched = 0;
    while (untouched < after.size() && squeezed[after[after.size() - 1 - untouched].first].kind != LedgerRow::Kind::Summary)
        ++untouched;
    QCOMPARE(untouched, std::min(keptPeriods, before.size()));
    const std::size_t bytes = Ledger::fileText(squeezed).size();
    if (maxBytes > 1000) {
        QVERIFY2(bytes <= bound, qPrintable(QString::number(bytes)));
        // Rows are summed only as far as the bound asks: one row fewer in
        // the summary would not have fitted.
        if (beyondFold)
            QVERIFY2(bytes + 2 * Ledger::MaxLineBytes > bound, qPrintable(QString::number(bytes)));
    }
    const Ledger::ReadResult read = Ledger::read(Ledger::fileText(squeezed));
    QVERIFY(read.ok);
    QVERIFY(read.rows == squeezed);
}

void TestLedger::jsonLines_escapeTheName()
{
    LedgerRow r = row(LedgerRow::Kind::Session, 0, 61);
    // The name ends in a backslash and a quote. Both need an escape: if the backslash were left
    // bare, it would cancel the one before the quote and the string would not end where it should.
    r.connection = "say \"hi\\\"";
    QCOMPARE(Ledger::jsonLine(r),
             std::string("{\"period\":\"2026-06-01\",\"kind\":\"session\",\"start\":\"2026-06-16T10:00:00+02:00\","
                         "\"end\":\"2026-06-16T10:00:00+02:00\",\"seconds\":61,\"connection\":\"say \\\"hi\\\\\\\"\","
                         "\"ended\":\"dropped\",\"used_before\":0,\"used_after\":61}\n"));
}

void TestLedger::layOut_barsPaceAndUsed()
{
    const std::vector<LedgerRow> rows{
        row(LedgerRow::Kind::Rollover, 900, 0, "2026-06-01T00:10:00+02:00"),
        row(LedgerRow::Kind::Session, 0, 3600, "2026-06-01T09:00:00+02:00"),
        row(LedgerRow::Kind::Session, 3600, 1800, "2026-06-01T21:00:00+02:00"),
        row(LedgerRow::Kind::Setup, 5400, -400, "2026-06-03T08:00:00+02:00"),
        row(LedgerRow::Kind::Session, 5000, 7200, "2026-06-30T23:00:00+02:00"),
        // After the period's last day, as when the rollover comes late.
        row(LedgerRow::Kind::Session, 12200, 60, "2026-07-02T10:00:00+02:00"),
    };
    const LedgerDays d = Ledger::layOut(rows, 0, rows.size(), {1, 6, 2026}, {30, 6, 2026}, 30 * 3600);
    QCOMPARE(d.online.size(), std::size_t{30});
    QCOMPARE(d.online[0], std::int64_t{5400});
    QCOMPARE(d.online[2], std::int64_t{0});
    QCOMPARE(d.online[29], std::int64_t{7260});
    QCOMPARE(d.usedBy[0], std::int64_t{5400});
    QCOMPARE(d.usedBy[2], std::int64_t{5000});
    QCOMPARE(d.usedBy[28], std::int64_t{5000});
    QCOMPARE(d.usedBy[29], std::int64_t{12260});
    QCOMPARE(d.pace[0], std::int64_t{3600});
    QCOMPARE(d.pace[14], std::int64_t{15 * 3600});
    QCOMPARE(d.pace[29], std::int64_t{30 * 3600});

    // Two hours bought on the 11th: the pace steps up there and ends at the
    // whole allowance; one taken back at a late rollover changes no day.
    std::vector<LedgerRow> topped = rows;
    topped.insert(topped.begin() + 4, row(LedgerRow::Kind::Added, 30 * 3600, 7200, "2026-06-11T12:00:00+02:00"));
    topped.push_back(row(LedgerRow::Kind::Added, 32 * 3600, -7200, "2026-07-02T00:00:00+02:00"));
    const LedgerDays up = Ledger::layOut(topped, 0, topped.size(), {1, 6, 2026}, {30, 6, 2026}, 32 * 3600);
    QCOMPARE(up.pace[9], std::int64_t{10 * 3600});
    QCOMPARE(up.pace[10], std::int64_t{32 * 3600} * 11 / 30);
    QCOMPARE(up.pace[29], std::int64_t{32 * 3600});
    QCOMPARE(up.usedBy, d.usedBy);

    // A span beyond a month is cut, and a row before the first day counts before it.
    const LedgerDays cut = Ledger::layOut(rows, 1, 5, {2, 6, 2026}, {30, 12, 2026}, 3600);
    QCOMPARE(cut.online.size(), std::size_t{31});
    QCOMPARE(cut.usedBefore, std::int64_t{5400});
    QCOMPARE(cut.usedBy[0], std::int64_t{5400});
}

void TestLedger::dayNumbers_roundTrip()
{
    QCOMPARE(Ledger::dayNumber({1, 1, 1970}), std::int64_t{0});
    // 2024 has a 29 February between the two dates; 2100, a century year not divisible by 400, has
    // none, so the next difference is 1.
    QCOMPARE(Ledger::dayNumber({1, 3, 2024}) - Ledger::dayNumber({28, 2, 2024}), std::int64_t{2});
    QCOMPARE(Ledger::dayNumber({1, 3, 2100}) - Ledger::dayNumber({28, 2, 2100}), std::int64_t{1});
    // Reaches about 2190 years to either side of 1970, so negative day numbers and years before 1
    // are covered. The step of 997 days keeps the loop short while landing on varied days and
    // months.
    for (std::int64_t day = -800000; day < 800000; day += 997) {
        const CalendarDate d = Ledger::dateOfDay(day);
        QCOMPARE(Ledger::dayNumber(d), day);
    }
}

QTEST_APPLESS_MAIN(TestLedger)
#include "tst_Ledger.moc"

/*
 * Checks which account period a day belongs to, then that the forecast and the usage meter use the
 * same boundaries. A fixed table pins single days, a sweep over three years proves that periods
 * join without gaps, and a simulated run of program starts proves that usage is reset once per
 * period. The later tests take AccountPeriod::of as their reference, so a failure in the table or
 * the sweep should be looked at first. Dates travel as CalendarDate into the code under test and
 * come back through QDate, which does the calendar arithmetic.
 */
#include "AccountPeriod.h"
#include "Fakes.h"
#include "Forecast.h"
#include "UsageMeter.h"

#include <QDate>
#include <QTest>

// The account period a day falls in, and the rollover and the forecast
// holding to it.
class TestAccountPeriod : public QObject {
    Q_OBJECT
private slots:
    void periodOf_data();
    void periodOf();
    void periods_tileTheCalendar();
    void rollover_resetsAtTheFirstStartOfEachPeriod_data();
    void rollover_resetsAtTheFirstStartOfEachPeriod();
};

namespace {

// CalendarDate is filled in the order day, month, year, the reverse of QDate's constructor. The
// casts are needed because QDate hands out int and braces refuse a narrowing conversion.
CalendarDate date(const QDate& d)
{
    return {static_cast<std::int16_t>(d.day()), static_cast<std::int16_t>(d.month()),
            static_cast<std::int16_t>(d.year())};
}

QDate qdate(const CalendarDate& d) { return QDate(d.year, d.month, d.day); }

// Puts both ends into one text, so a single comparison covers them and a failure prints the whole
// period. An end that is no real day, such as February 30th, becomes an invalid QDate and leaves
// its half empty, so it cannot match a row.
QString span(const AccountPeriod& p)
{
    return qdate(p.first).toString(Qt::ISODate) + QLatin1Char(' ') + qdate(p.last).toString(Qt::ISODate);
}

} // namespace

void TestAccountPeriod::periodOf_data()
{
    QTest::addColumn<int>("acctDay");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("period");
    // Account day 0 stands for plain calendar months. From 1 up, the account day is the last day
    // of a period: with 15, June 15th still closes the period begun on May 16th, and June 16th
    // opens the one that runs to July 15th.
    QTest::newRow("0: calendar month") << 0 << "2025-06-15" << "2025-06-01 2025-06-30";
    QTest::newRow("0: the 31st") << 0 << "2025-12-31" << "2025-12-01 2025-12-31";
    QTest::newRow("0: common Feb 28th") << 0 << "2025-02-28" << "2025-02-01 2025-02-28";
    QTest::newRow("0: leap Feb 29th") << 0 << "2024-02-29" << "2024-02-01 2024-02-29";
    QTest::newRow("1: on the day") << 1 << "2025-01-01" << "2024-12-02 2025-01-01";
    QTest::newRow("1: the day after") << 1 << "2025-01-02" << "2025-01-02 2025-02-01";
    QTest::newRow("1: the 31st") << 1 << "2025-01-31" << "2025-01-02 2025-02-01";
    QTest::newRow("15: on the day") << 15 << "2025-06-15" << "2025-05-16 2025-06-15";
    QTest::newRow("15: the day after") << 15 << "2025-06-16" << "2025-06-16 2025-07-15";
    QTest::newRow("15: the 30th") << 15 << "2025-06-30" << "2025-06-16 2025-07-15";
    QTest::newRow("15: the 31st, across a year end") << 15 << "2025-12-31" << "2025-12-16 2026-01-15";
    QTest::newRow("15: common Feb 28th") << 15 << "2025-02-28" << "2025-02-16 2025-03-15";
    QTest::newRow("28: on the day in January") << 28 << "2025-01-28" << "2024-12-29 2025-01-28";
    QTest::newRow("28: the day after in January") << 28 << "2025-01-29" << "2025-01-29 2025-02-28";
    QTest::newRow("28: common Feb 28th ends it") << 28 << "2025-02-28" << "2025-01-29 2025-02-28";
    QTest::newRow("28: March 1st after a common February") << 28 << "2025-03-01" << "2025-03-01 2025-03-28";
    QTest::newRow("28: leap Feb 28th") << 28 << "2024-02-28" << "2024-01-29 2024-02-28";
    QTest::newRow("28: leap Feb 29th begins one") << 28 << "2024-02-29" << "2024-02-29 2024-03-28";
    QTest::newRow("28: the 31st") << 28 << "2025-05-31" << "2025-05-29 2025-06-28";
    // A month shorter than the account day ends its period on its own last day. With 30, February
    // 2025 closes on the 28th and the next period starts on March 1st, yet that one closes on
    // March 30th, so the 31st already belongs to the period after.
    QTest::newRow("30: February has none: ends on its last") << 30 << "2025-02-28" << "2025-01-31 2025-02-28";
    QTest::newRow("30: March 1st after it") << 30 << "2025-03-01" << "2025-03-01 2025-03-30";
    QTest::newRow("30: the 31st") << 30 << "2025-03-31" << "2025-03-31 2025-04-30";
    QTest::newRow("31: a 30-day month ends on the 30th") << 31 << "2025-04-30" << "2025-04-01 2025-04-30";
    QTest::newRow("31: on the 31st") << 31 << "2025-05-31" << "2025-05-01 2025-05-31";
    QTest::newRow("below 1: calendar month") << -3 << "2025-06-15" << "2025-06-01 2025-06-30";
    QTest::newRow("a day beyond the month counts as its last") << 15 << "2025-02-31" << "2025-02-16 2025-03-15";
}

void TestAccountPeriod::periodOf()
{
    QFETCH(int, acctDay);
    QFETCH(QString, day);
    // The text is split by hand because a QDate cannot carry February 31st, which one row passes
    // in on purpose.
    const QStringList ymd = day.split(QLatin1Char('-'));
    const CalendarDate d{std::int16_t(ymd[2].toInt()), std::int16_t(ymd[1].toInt()), std::int16_t(ymd[0].toInt())};
    const AccountPeriod p = AccountPeriod::of(std::int16_t(acctDay), d);
    QTEST(span(p), "period");
    // The forecast's period is this one, and its next period the day after.
    const Forecast f = makeForecast(54000, 0, std::int16_t(acctDay), d);
    QCOMPARE(span({f.periodStart, f.periodEnd}), span(p));
    QCOMPARE(qdate(f.nextPeriod), qdate(p.last).addDays(1));
}

// Every day lies in its period, and each period begins the day after the
// one before it ends, for every account day the store can hold.
void TestAccountPeriod::periods_tileTheCalendar()
{
    for (int acct : {-1, 0, 1, 2, 15, 27, 28, 29, 30, 31, 99}) {
        for (QDate d(2023, 1, 1); d <= QDate(2025, 12, 31); d = d.addDays(1)) {
            const AccountPeriod p = AccountPeriod::of(std::int16_t(acct), date(d));
            const QByteArray where = QByteArray::number(acct) + " " + d.toString(Qt::ISODate).toLatin1();
            QVERIFY2(qdate(p.first) <= d && d <= qdate(p.last), where);
            // addMonths stops at the end of a shorter month, so equality has to be allowed:
            // January 31st plus a month is February 28th, which is also the last day of that
            // period for account day 30. An ordinary period leaves one day over.
            QVERIFY2(qdate(p.last).daysTo(qdate(p.first).addMonths(1)) >= 0, where); // at most a month
            // Asking for the day after the end must give a period starting on that very day. An
            // earlier start would be an overlap, a later one a gap.
            const AccountPeriod next = AccountPeriod::of(std::int16_t(acct), date(qdate(p.last).addDays(1)));
            QVERIFY2(qdate(next.first) == qdate(p.last).addDays(1), where);
        }
    }
}

void TestAccountPeriod::rollover_resetsAtTheFirstStartOfEachPeriod_data()
{
    QTest::addColumn<int>("acctDay");
    QTest::addColumn<QList<int>>("gaps"); // days between starts, in turn
    for (int acct : {1, 15, 28, 30}) {
        QTest::addRow("account day %d, a start every day", acct) << acct << QList<int>{1};
        // The gaps are used in turn and then repeat. The short ones put several starts into one
        // period, where only the first may reset; 45 days is longer than a period can be, so a
        // whole one may pass without a start.
        QTest::addRow("account day %d, starts days to weeks apart", acct) << acct << QList<int>{2, 5, 17, 31, 45, 3};
    }
}

// Starts from 2023 to 2025, each with 600 s used since the one before: a
// start resets exactly when a period has begun since the start before it,
// and the forecast at each start counts from the day that period began.
void TestAccountPeriod::rollover_resetsAtTheFirstStartOfEachPeriod()
{
    QFETCH(int, acctDay);
    QFETCH(QList<int>, gaps);
    Rig rig;
    // Seeded once, outside the loop: the rig outlives the meters, so what one start leaves in the
    // store is what the next one finds.
    rig.store.values = {{"LastDay", std::to_string(acctDay)}, {"CurrentMonth", "1"}, {"DayFlag", "0"}};
    QDate previous(2023, 1, 1);
    int turn = 0;
    for (QDate d = previous; d <= QDate(2025, 12, 31); d = d.addDays(gaps[turn++ % gaps.size()])) {
        // Put back before each start, so that 0 afterwards can only come from a reset at this
        // start.
        rig.store.values["TimeEllapsed"] = "600";
        rig.clock.date = date(d);
        UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
        meter.ChkDayMonth();
        meter.GetSettings();
        const QDate begun = qdate(AccountPeriod::of(std::int16_t(acctDay), date(d)).first);
        // With account day 15, starts on June 14th and 16th give begun = June 16th, later than the
        // previous start, so a reset is due. A further start on the 18th still has begun = June
        // 16th, no longer later than the previous one, and the 600 s must stay. The very first
        // start has no predecessor and expects no reset.
        const bool due = d != previous && begun > previous;
        const QByteArray where = d.toString(Qt::ISODate).toLatin1();
        QVERIFY2(meter.state().Elapsed == (due ? 0 : 600), where);
        const Forecast f = makeForecast(54000, meter.state().Elapsed, std::int16_t(acctDay), date(d));
        QVERIFY2(qdate(f.periodStart) == begun, where);
        // Ends the session before the meter goes out of scope, so the next turn begins as a new
        // program start on the same store.
        meter.Form_Unload();
        previous = d;
    }
}

QTEST_APPLESS_MAIN(TestAccountPeriod)
#include "tst_AccountPeriod.moc"

/*
 * makeForecast gets a fixed allowance, a used time, an account day and today's date, and each row
 * of the table states the whole forecast expected from them. forecast() compares the period, the
 * day counts, the run-out day, the budget and the text built from these. The rows concentrate on
 * the edges: month lengths, leap years, the turn of the year, and used times that are zero,
 * negative or past the allowance.
 */
#include "Forecast.h"

#include <QTest>

// The account period that today falls in, the days gone and left, the day
// the allowance runs out at the pace so far and the daily budget.
class TestForecast : public QObject {
    Q_OBJECT
private slots:
    void forecast_data();
    void forecast();
};

namespace {

// CalendarDate is filled in the order day, month, year.
CalendarDate date(const char* iso)
{
    const QDate d = QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
    return {static_cast<std::int16_t>(d.day()), static_cast<std::int16_t>(d.month()),
            static_cast<std::int16_t>(d.year())};
}

// QDate takes year, month, day, the reverse of CalendarDate's order.
QString iso(const CalendarDate& d) { return QDate(d.year, d.month, d.day).toString(Qt::ISODate); }

} // namespace

void TestForecast::forecast_data()
{
    QTest::addColumn<int>("acctDay");
    QTest::addColumn<QString>("today");
    QTest::addColumn<int>("used");
    // First and last day, both part of the period.
    QTest::addColumn<QString>("period");
    QTest::addColumn<int>("daysGone");
    // Today counts as left, not as gone, so the two columns add up to the period's length: 14 + 16
    // = 30 for 15 June.
    QTest::addColumn<int>("daysLeft");
    // The pace counts today as a full day. In the first row 27000 s over 15 days is 1800 s a day,
    // and the other 27000 s last 15 days more, to 30 June. A part of a day rounds up, and a day
    // past the period's end leaves this empty.
    QTest::addColumn<QString>("runsOut");
    // What is left, divided by the days left and cut to whole seconds: 27000 / 16 gives 1687.
    QTest::addColumn<int>("budget");
    QTest::addColumn<QString>("text");

    // The allowance is 54000 s (15 h) throughout.
    QTest::newRow("calendar month, half used at half time")
        << 0 << "2025-06-15" << 27000 << "2025-06-01 2025-06-30" << 14 << 16 << "2025-06-30" << 1687
        << "Runs out at this pace: 30 Jun\nDaily budget: 00:28:07 for 16 days";
    QTest::newRow("the first day")
        << 0 << "2025-06-01" << 3600 << "2025-06-01 2025-06-30" << 0 << 30 << "2025-06-15" << 1680
        << "Runs out at this pace: 15 Jun\nDaily budget: 00:28:00 for 30 days";
    QTest::newRow("nothing used yet")
        << 0 << "2025-06-15" << 0 << "2025-06-01 2025-06-30" << 14 << 16 << "" << 3375
        << "Runs out at this pace: not this period\nDaily budget: 00:56:15 for 16 days";
    QTest::newRow("the period ends today")
        << 0 << "2025-06-30" << 27000 << "2025-06-01 2025-06-30" << 29 << 1 << "" << 27000
        << "Runs out at this pace: not this period\nDaily budget: 07:30:00 for 1 day";
    // 28000 s in 15 days leaves 26000 s, or 13.9 days at that pace; rounded up to 14 they end on
    // the 29th. In the common year below the same figures point to 1 March, past the period's end.
    QTest::newRow("leap February holds the 29th")
        << 0 << "2024-02-15" << 28000 << "2024-02-01 2024-02-29" << 14 << 15 << "2024-02-29" << 1733
        << "Runs out at this pace: 29 Feb\nDaily budget: 00:28:53 for 15 days";
    QTest::newRow("common February ends first")
        << 0 << "2025-02-15" << 28000 << "2025-02-01 2025-02-28" << 14 << 14 << "" << 1857
        << "Runs out at this pace: not this period\nDaily budget: 00:30:57 for 14 days";
    // The account day closes its period and the next day opens a new one, so the 15th still has
    // the old period's 600 s.
    QTest::newRow("account day 15, on the day: the period's last")
        << 15 << "2025-06-15" << 54000 - 600 << "2025-05-16 2025-06-15" << 30 << 1 << "" << 600
        << "Runs out at this pace: not this period\nDaily budget: 00:10:00 for 1 day";
    QTest::newRow("account day 15, the day after: a new period")
        << 15 << "2025-06-16" << 0 << "2025-06-16 2025-07-15" << 0 << 30 << "" << 1800
        << "Runs out at this pace: not this period\nDaily budget: 00:30:00 for 30 days";
    QTest::newRow("account day 28, late January runs to February's 28th")
        << 28 << "2025-01-29" << 7200 << "2025-01-29 2025-02-28" << 0 << 31 << "2025-02-05" << 1509
        << "Runs out at this pace: 5 Feb\nDaily budget: 00:25:09 for 31 days";
    QTest::newRow("account day 28, common year: March starts the period")
        << 28 << "2025-03-01" << 0 << "2025-03-01 2025-03-28" << 0 << 28 << "" << 1928
        << "Runs out at this pace: not this period\nDaily budget: 00:32:08 for 28 days";
    // The period that ended on 28 February is followed by one from the 29th, so by 1 March a day
    // is already gone.
    QTest::newRow("account day 28, leap year: the 29th starts it")
        << 28 << "2024-03-01" << 0 << "2024-02-29 2024-03-28" << 1 << 28 << "" << 1928
        << "Runs out at this pace: not this period\nDaily budget: 00:32:08 for 28 days";
    QTest::newRow("account day 10 across the year end")
        << 10 << "2026-01-05" << 50000 << "2025-12-11 2026-01-10" << 25 << 6 << "2026-01-08" << 666
        << "Runs out at this pace: 8 Jan\nDaily budget: 00:11:06 for 6 days";
    // April has no 31st, so the period ends on its last day; the one before ended on 31 March.
    QTest::newRow("account day beyond a short month's end")
        << 31 << "2025-04-30" << 0 << "2025-04-01 2025-04-30" << 29 << 1 << "" << 54000
        << "Runs out at this pace: not this period\nDaily budget: 15:00:00 for 1 day";
    QTest::newRow("a negative account day is the calendar month")
        << -3 << "2025-06-15" << 0 << "2025-06-01 2025-06-30" << 14 << 16 << "" << 3375
        << "Runs out at this pace: not this period\nDaily budget: 00:56:15 for 16 days";
    // The negative time adds to what is left: 54000 + 3600 = 57600 s. It gives no pace, so there
    // is no run-out day.
    QTest::newRow("a negative used time runs out nowhere")
        << 0 << "2025-06-30" << -3600 << "2025-06-01 2025-06-30" << 29 << 1 << "" << 57600
        << "Runs out at this pace: not this period\nDaily budget: 16:00:00 for 1 day";
    // With nothing left there is no run-out day, and the text becomes one line that names the day
    // after the period's end.
    QTest::newRow("exactly used up")
        << 0 << "2025-06-15" << 54000 << "2025-06-01 2025-06-30" << 14 << 16 << "" << 0
        << "Used up; new period on 1 Jul";
    // The budget stays at 0 although 6000 s are overdrawn.
    QTest::newRow("exceeded, account day 15")
        << 15 << "2025-12-20" << 60000 << "2025-12-16 2026-01-15" << 4 << 27 << "" << 0
        << "Used up; new period on 16 Jan";
}

void TestForecast::forecast()
{
    QFETCH(int, acctDay);
    QFETCH(QString, today);
    QFETCH(int, used);
    QFETCH(QString, period);
    QFETCH(int, daysGone);
    QFETCH(int, daysLeft);
    QFETCH(QString, runsOut);
    QFETCH(int, budget);
    QFETCH(QString, text);

    const Forecast f = makeForecast(54000, used, static_cast<std::int16_t>(acctDay), date(qPrintable(today)));
    QCOMPARE(iso(f.periodStart) + QLatin1Char(' ') + iso(f.periodEnd), period);
    QCOMPARE(f.daysGone, daysGone);
    QCOMPARE(f.daysLeft, daysLeft);
    // No date is compared as an empty string, as the table writes it.
    QCOMPARE(f.runsOut ? iso(*f.runsOut) : QString(), runsOut);
    QCOMPARE(f.dailyBudget, std::int64_t{budget});
    // Worked out here rather than in the table; it goes below zero once the allowance is exceeded,
    // -6000 in the last row.
    QCOMPARE(f.left, std::int64_t{54000} - used);
    QCOMPARE(QString::fromStdString(f.text()), text);
}

QTEST_APPLESS_MAIN(TestForecast)
#include "tst_Forecast.moc"

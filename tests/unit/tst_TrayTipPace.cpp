#include "Forecast.h"
#include "NumberText.h"
#include "TrayTipPace.h"

#include <QTest>

#include <set>

using State = Outlook::State;

Q_DECLARE_METATYPE(State)

// The tray's tool tip: what it shows holds until its host is next told, and
// the host is told once for each new tip, which the passing seconds make at
// most once a minute.
class TestTrayTipPace : public QObject {
    Q_OBJECT
private slots:
    void tipOf_data();
    void tipOf();
    void aSessionOfSeconds_oneTipPerShownMinute_data();
    void aSessionOfSeconds_oneTipPerShownMinute();
    void aTipTold_isNotToldAgain();
    void minuteOf_data();
    void minuteOf();
};

namespace {

constexpr std::int32_t Allowance = 54000;

std::string timeOf(std::int32_t secs) { return NumberText::timeText(secs / 3600, secs % 3600 / 60, secs % 60); }

// The outlook of a session's second as the meter makes it: the time left
// and the forecast from the same seconds used.
Outlook outlookAt(std::int32_t left, const CalendarDate& today, std::int16_t acctDay = 0)
{
    Outlook o;
    o.state = left >= 3600 ? State::Online : State::LastHour;
    o.time = timeOf(left);
    o.status = "Online time left";
    const Forecast f = makeForecast(Allowance, Allowance - left, acctDay, today);
    o.forecast = f.text();
    o.forecastToMinute = f.text(Forecast::Figures::ToMinute);
    o.connection = "ppp0";
    return o;
}

} // namespace

void TestTrayTipPace::tipOf_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");

    QTest::newRow("offline") << State::Offline << "14:59:59" << "Online time left" << "" << "14:59 Online time left"
                             << "brief";
    QTest::newRow("counting a connection") << State::LastHour << "00:00:59" << "Online time left" << "ppp0"
                                           << "00:00 Online time left" << "brief\nCounting: ppp0";
    QTest::newRow("exceeded") << State::Exceeded << "01:02:03" << "Time Exceeded" << "Mobile" << "01:02 Time Exceeded"
                              << "brief\nCounting: Mobile";
    QTest::newRow("long hours") << State::Online << "123:00:05" << "Online time left" << "" << "123:00 Online time left"
                                << "brief";
}

void TestTrayTipPace::tipOf()
{
    QFETCH(State, state);
    QFETCH(QString, time);
    QFETCH(QString, status);
    QFETCH(QString, connection);
    Outlook o;
    o.state = state;
    o.time = time.toStdString();
    o.status = status.toStdString();
    o.forecast = "to the second";
    o.forecastToMinute = "brief";
    o.connection = connection.toStdString();
    const TrayTipPace::Tip tip = TrayTipPace::tipOf(o);
    QTEST(QString::fromStdString(tip.title), "title");
    QTEST(QString::fromStdString(tip.body), "body");
}

void TestTrayTipPace::aSessionOfSeconds_oneTipPerShownMinute_data()
{
    QTest::addColumn<QString>("today");
    QTest::addColumn<int>("acctDay");
    // One day left: the daily budget is the time left itself.
    QTest::newRow("the month's last day") << "2025-06-30" << 0;
    // Many days left: the budget moves a minute at seconds of its own
    // unless it follows the whole minutes left.
    QTest::newRow("sixteen days left") << "2025-06-15" << 0;
    QTest::newRow("seven days left, account day 10") << "2025-08-04" << 10;
}

// A run of seconds, one tick each, crossing into the last hour: a tip for
// the first second and one per new minute shown, the same tip throughout
// each minute, whatever the forecast's figures do in between.
void TestTrayTipPace::aSessionOfSeconds_oneTipPerShownMinute()
{
    QFETCH(QString, today);
    QFETCH(int, acctDay);
    const QDate d = QDate::fromString(today, Qt::ISODate);
    const CalendarDate day{static_cast<std::int16_t>(d.day()), static_cast<std::int16_t>(d.month()),
                           static_cast<std::int16_t>(d.year())};
    TrayTipPace pace;
    int told = 0;
    std::set<std::string> minutes;
    for (std::int32_t left = 3725; left >= 3475; --left) {
        const Outlook o = outlookAt(left, day, static_cast<std::int16_t>(acctDay));
        const std::string minute = TrayTipPace::minuteOf(o.time);
        const bool newMinute = minutes.insert(minute).second;
        const bool tell = pace.consider(o);
        QVERIFY2(tell == newMinute, (o.time + ": " + o.forecastToMinute).c_str());
        told += tell;
        QCOMPARE(pace.tip(), TrayTipPace::tipOf(o));
    }
    // Minutes shown: 01:02 01:01 01:00 00:59 00:58 00:57.
    QCOMPARE(told, 6);
    // The 251 seconds between made a tip only for those: the others were
    // told from what a tip is made of, with no text built.
    QCOMPARE(pace.tipsMade(), std::size_t{6});
}

void TestTrayTipPace::aTipTold_isNotToldAgain()
{
    const CalendarDate day{15, 6, 2025};
    TrayTipPace pace;
    QVERIFY(pace.consider(outlookAt(7200, day)));
    QVERIFY(!pace.consider(outlookAt(7200, day)));
    Outlook offline = outlookAt(7200, day);
    offline.connection.clear();
    QVERIFY(pace.consider(offline));
    Outlook exceeded = offline;
    exceeded.status = "Time Exceeded";
    QVERIFY(pace.consider(exceeded));
    QVERIFY(!pace.consider(exceeded));
    // The same tip from other seconds of its minute is no new one either.
    Outlook later = exceeded;
    later.time = "01:59:59";
    QVERIFY(pace.consider(later));
    later.time = "01:59:01";
    QVERIFY(!pace.consider(later));
    QCOMPARE(pace.tip(), TrayTipPace::tipOf(later));
    // A forecast that moves within the minute is a new tip.
    later.forecastToMinute += " more";
    QVERIFY(pace.consider(later));
    QCOMPARE(pace.tip(), TrayTipPace::tipOf(later));
}

void TestTrayTipPace::minuteOf_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("minute");
    QTest::newRow("hh:mm:ss") << "01:30:20" << "01:30";
    QTest::newRow("long hours") << "123:00:05" << "123:00";
    QTest::newRow("no colon") << "--" << "--";
    QTest::newRow("empty") << "" << "";
}

void TestTrayTipPace::minuteOf()
{
    QFETCH(QString, time);
    QFETCH(QString, minute);
    QCOMPARE(QString::fromStdString(TrayTipPace::minuteOf(time.toStdString())), minute);
}

QTEST_APPLESS_MAIN(TestTrayTipPace)
#include "tst_TrayTipPace.moc"

#include "TrayTipPace.h"

#include <QTest>

using State = Outlook::State;
using Tell = TrayTipPace::Tell;

Q_DECLARE_METATYPE(Tell)
Q_DECLARE_METATYPE(State)

// When the tray's host is told that the tool tip changed: at once for the
// state, the status, the minute shown; otherwise once a minute at most.
class TestTrayTipPace : public QObject {
    Q_OBJECT
private slots:
    void afterATold_data();
    void afterATold();
    void aSessionOfSeconds_tellsOncePerShownMinute();
    void minuteOf_data();
    void minuteOf();
};

namespace {

Outlook outlook(State state, const char* time, const char* status = "Online time left", const char* forecast = "f")
{
    Outlook o;
    o.state = state;
    o.time = time;
    o.status = status;
    o.forecast = forecast;
    return o;
}

} // namespace

void TestTrayTipPace::afterATold_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("forecast");
    QTest::addColumn<int>("after");
    QTest::addColumn<Tell>("tell");
    QTest::addColumn<bool>("dueAtMinute");

    // What was told, at 1000 s: Online, 01:30:20, "Online time left", "f".
    QTest::newRow("same text, later") << State::Online << "01:30:20" << "Online time left" << "f" << 500 << Tell::Nothing
                                      << false;
    QTest::newRow("a second") << State::Online << "01:30:19" << "Online time left" << "f" << 1 << Tell::Later << true;
    QTest::newRow("seconds, 59 s on") << State::Online << "01:30:01" << "Online time left" << "f" << 59 << Tell::Later
                                      << true;
    QTest::newRow("seconds, 60 s on") << State::Online << "01:30:00" << "Online time left" << "f" << 60 << Tell::Now
                                      << false;
    QTest::newRow("the shown minute") << State::Online << "01:29:59" << "Online time left" << "f" << 21 << Tell::Now
                                      << false;
    QTest::newRow("the hour") << State::Online << "00:30:20" << "Online time left" << "f" << 1 << Tell::Now << false;
    QTest::newRow("the state") << State::Offline << "01:30:20" << "Online time left" << "f" << 1 << Tell::Now << false;
    QTest::newRow("the warning step") << State::LastHour << "01:30:19" << "Online time left" << "f" << 1 << Tell::Now
                                      << false;
    QTest::newRow("the status") << State::Online << "01:30:20" << "Online time exceeded" << "f" << 1 << Tell::Now
                                << false;
    QTest::newRow("the forecast alone") << State::Online << "01:30:20" << "Online time left" << "g" << 5 << Tell::Later
                                        << true;
    QTest::newRow("a clock gone back") << State::Online << "01:30:19" << "Online time left" << "f" << -5 << Tell::Now
                                       << false;
}

void TestTrayTipPace::afterATold()
{
    QFETCH(State, state);
    QFETCH(QString, time);
    QFETCH(QString, status);
    QFETCH(QString, forecast);
    QFETCH(int, after);
    QFETCH(Tell, tell);
    QFETCH(bool, dueAtMinute);

    TrayTipPace pace;
    QCOMPARE(pace.consider(outlook(State::Online, "01:30:20"), 1000), Tell::Now);
    const auto next = outlook(state, time.toStdString().c_str(), status.toStdString().c_str(),
                              forecast.toStdString().c_str());
    QCOMPARE(pace.consider(next, 1000 + after), tell);
    if (dueAtMinute)
        QCOMPARE(pace.dueAt(), 1060);
    // Once told, the same tip is not told again.
    if (tell == Tell::Now)
        QCOMPARE(pace.consider(next, 1000 + after + 1), Tell::Nothing);
}

// A run of seconds, one tick each, crossing into the last hour: one signal
// for the first tip, one per new minute shown, whatever the seconds.
void TestTrayTipPace::aSessionOfSeconds_tellsOncePerShownMinute()
{
    TrayTipPace pace;
    int told = 0;
    int owed = 0;
    for (int left = 3725, t = 0; left >= 3475; --left, ++t) {
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", left / 3600, left / 60 % 60, left % 60);
        const Tell tell = pace.consider(outlook(left >= 3600 ? State::Online : State::LastHour, time), t);
        told += tell == Tell::Now;
        owed += tell == Tell::Later;
    }
    // Minutes shown: 01:02 01:01 01:00 00:59 00:58 00:57 (and 00:59 is also the new state).
    QCOMPARE(told, 6);
    QCOMPARE(owed, 251 - 6);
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

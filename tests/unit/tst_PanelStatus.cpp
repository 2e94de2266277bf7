#include "Fakes.h"
#include "OverlayStore.h"
#include "PanelStatus.h"
#include "UsageMeter.h"

#include <QSet>
#include <QTest>

#include <random>

// What a panel shows of the allowance: the caption's text, the class, the
// share used, the JSON line and the exit code; the stored figures as a start
// would see them; the file a window publishes them in.
class TestPanelStatus : public QObject {
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void json_escapesAndHoldsEveryField();
    void stored_runsTheRolloverButSavesNothing_data();
    void stored_runsTheRolloverButSavesNothing();
    void running_followsTheWindowsCaption();
    void running_publishedFactsGiveEverySecond_data();
    void running_publishedFactsGiveEverySecond();
    void file_roundTrip();
    void file_refusesWhatNoWindowWrote_data();
    void file_refusesWhatNoWindowWrote();
};

namespace {

// The time text is taken as given and not worked out from the figures, so a row can pair a text
// with figures that do not match it. The forecast is a fixed filler that rule() does not check.
PanelStatus make(const char* time, const char* status, bool online, std::int32_t allowance, std::int64_t used)
{
    PanelStatus s;
    s.time = time;
    s.status = status;
    s.online = online;
    s.allowance = allowance;
    s.used = used;
    s.forecast = "Runs out at this pace: not this period";
    return s;
}

// These two are the status texts the file reader is expected to accept; the refusal table below
// has a row with another one.
constexpr const char* Left = "Online time left";
constexpr const char* Over = "Time Exceeded";

} // namespace

void TestPanelStatus::rule_data()
{
    QTest::addColumn<PanelStatus>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("percentage");
    QTest::addColumn<int>("exitCode");

    // The percentage is rounded down: 600 of 54000 is 1.1 and gives 1, and 52200 of 54000 is 96.7
    // and gives 96.
    QTest::newRow("offline, ample") << make("14:50:00", Left, false, 54000, 600)
                                    << "14:50:00 Online time left" << "offline" << 1 << 0;
    QTest::newRow("online, ample") << make("14:50:00", Left, true, 54000, 600)
                                   << "14:50:00 Online time left" << "online" << 1 << 0;
    QTest::newRow("exactly an hour left") << make("01:00:00", Left, true, 54000, 50400)
                                          << "01:00:00 Online time left" << "online" << 93 << 0;
    // The limit is strict: 3600 s left is still plain online, 3599 s is a warning. The warning
    // replaces both online and offline, as the next row shows.
    QTest::newRow("last hour, online") << make("00:59:59", Left, true, 54000, 50401)
                                       << "00:59:59 Online time left" << "warning" << 93 << 0;
    QTest::newRow("last hour, offline") << make("00:30:00", Left, false, 54000, 52200)
                                        << "00:30:00 Online time left" << "warning" << 96 << 0;
    QTest::newRow("exactly five minutes left") << make("00:05:00", Left, true, 54000, 53700)
                                               << "00:05:00 Online time left" << "warning" << 99 << 0;
    // 299 s left is critical, while 300 s was still a warning. From here on the exit code is 33
    // instead of 0.
    QTest::newRow("last five minutes") << make("00:04:59", Left, true, 54000, 53701)
                                       << "00:04:59 Online time left" << "critical" << 99 << 33;
    // A session reaching the allowance shows 0 left before it shows exceeded.
    QTest::newRow("nothing left, still counting down") << make("00:00:00", Left, true, 54000, 54000)
                                                       << "00:00:00 Online time left" << "critical" << 100 << 33;
    QTest::newRow("exceeded, stored") << make("00:01:40", Over, false, 54000, 54100)
                                      << "00:01:40 Time Exceeded" << "exceeded" << 100 << 33;
    // Same figures as the row that is still counting down, but another class: with nothing left,
    // the status text decides between critical and exceeded.
    QTest::newRow("used equals allowance, stored") << make("00:00:00", Over, false, 54000, 54000)
                                                   << "00:00:00 Time Exceeded" << "exceeded" << 100 << 33;
    // An allowance of 0 has no share to divide by and counts as fully used.
    QTest::newRow("allowance 0") << make("00:00:00", Over, false, 0, 0) << "00:00:00 Time Exceeded" << "exceeded"
                                 << 100 << 33;
    // A used time below zero (a hand edit) is more than the allowance left.
    QTest::newRow("negative used") << make("15:00:10", Left, false, 54000, -10) << "15:00:10 Online time left"
                                   << "offline" << 0 << 0;
    // Found by fuzzing: a used time at the 64-bit edge overflowed the time left.
    QTest::newRow("used at the 64-bit edge") << make("00:00:00", Left, false, 0, INT64_MIN)
                                             << "00:00:00 Online time left" << "offline" << 0 << 0;
    // Only 1 s is left by the figures although the time text is huge, so critical here shows that
    // the class follows the figures and not the text. The share is just below 100 and still rounds
    // down to 99.
    QTest::newRow("the largest figures") << make("596523:14:07", Left, true, 2147483647, 2147483646)
                                         << "596523:14:07 Online time left" << "critical" << 99 << 33;
    QTest::newRow("one second used of the largest") << make("596523:14:06", Left, false, 2147483647, 1)
                                                    << "596523:14:06 Online time left" << "offline" << 0 << 0;
}

void TestPanelStatus::rule()
{
    QFETCH(PanelStatus, status);
    QFETCH(QString, text);
    QFETCH(QString, cls);
    QFETCH(int, percentage);
    QFETCH(int, exitCode);
    QCOMPARE(QString::fromStdString(PanelRule::text(status)), text);
    QCOMPARE(QString::fromLatin1(PanelRule::className(PanelRule::classOf(status))), cls);
    QCOMPARE(PanelRule::percentage(status), percentage);
    QCOMPARE(PanelRule::exitCode(status), exitCode);
}

void TestPanelStatus::json_escapesAndHoldsEveryField()
{
    PanelStatus s = make("00:04:59", Left, true, 54000, 53701);
    s.added = 7200;
    s.share = 3375;
    s.dayStartUsed = 50000;
    s.forecast = "Runs out at this pace: 20 Jun\nDaily budget: 00:00:18 for 16 days";
    QCOMPARE(QString::fromStdString(PanelRule::json(s)),
             QStringLiteral("{\"text\": \"00:04:59\", \"tooltip\": \"00:04:59 Online time left\\nRuns out at this "
                            "pace: 20 Jun\\nDaily budget: 00:00:18 for 16 days\", \"class\": \"critical\", "
                            "\"percentage\": 99, \"added\": 7200, \"share\": 3375, \"today\": 3701}"));

    s.forecast = "quote \" back \\ tab \t bell \x07";
    QCOMPARE(QString::fromStdString(PanelRule::json(s)),
             QStringLiteral("{\"text\": \"00:04:59\", \"tooltip\": \"00:04:59 Online time left\\nquote \\\" "
                            "back \\\\ tab \\u0009 bell \\u0007\", \"class\": \"critical\", \"percentage\": 99, \"added\": 7200, \"share\": 3375, \"today\": 3701}"));
}

void TestPanelStatus::stored_runsTheRolloverButSavesNothing_data()
{
    QTest::addColumn<QString>("currentMonth");
    QTest::addColumn<QString>("lastDay");
    QTest::addColumn<QString>("dayFlag");
    QTest::addColumn<QString>("used");
    QTest::addColumn<QString>("text");

    // The clock says 15 June.
    QTest::newRow("same month") << "6" << "0" << "0" << "600" << "14:50:00 Online time left";
    // A stored month other than the clock's sets the used time to 0, so the full 54000 s are left:
    // 15:00:00.
    QTest::newRow("a new month resets") << "5" << "0" << "0" << "600" << "15:00:00 Online time left";
    // The month matches, but day 15 is past account day 10 and the flag is 0, so the reset is due.
    // With the flag at 1, as in the next row, the 600 s used are kept.
    QTest::newRow("past the account day resets") << "6" << "10" << "0" << "600" << "15:00:00 Online time left";
    QTest::newRow("account day reset already done") << "6" << "10" << "1" << "600" << "14:50:00 Online time left";
    QTest::newRow("before the account day") << "6" << "20" << "0" << "600" << "14:50:00 Online time left";
    QTest::newRow("exceeded, same month") << "6" << "0" << "0" << "54100" << "00:01:40 Time Exceeded";
    // The reset comes before the comparison with the allowance, so 54100 s used last month no
    // longer count as exceeded.
    QTest::newRow("exceeded, a new month") << "5" << "0" << "0" << "54100" << "15:00:00 Online time left";
}

void TestPanelStatus::stored_runsTheRolloverButSavesNothing()
{
    QFETCH(QString, currentMonth);
    QFETCH(QString, lastDay);
    QFETCH(QString, dayFlag);
    QFETCH(QString, used);
    QFETCH(QString, text);

    MemoryStore store;
    store.values = {{"TimeAllowance", "54000"}, {"TimeEllapsed", used.toStdString()},
                    {"CurrentMonth", currentMonth.toStdString()}, {"LastDay", lastDay.toStdString()},
                    {"DayFlag", dayFlag.toStdString()}};
    // A copy taken before the call serves twice: to show that the store is unchanged, and to give
    // the window below the same starting figures.
    const auto before = store.values;
    HandClock clock;
    clock.date = {15, 6, 2025};

    const PanelStatus s = storedPanelStatus(store, clock, ".");
    QCOMPARE(QString::fromStdString(PanelRule::text(s)), text);
    QVERIFY(!s.online);
    QVERIFY(store.saves.empty());
    QVERIFY(store.values == before);

    // The same as the window a start opens on the same store shows.
    Rig rig;
    rig.store.values = before;
    rig.clock.date = clock.date;
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    // The rollover check goes before the load, so the figures shown are those after any reset.
    // This meter works on the store of its own rig and cannot disturb the one checked above.
    meter.ChkDayMonth();
    meter.GetSettings();
    meter.Form_Resize();
    QCOMPARE(QString::fromStdString(rig.window.caption), text);
    QCOMPARE(s.forecast, rig.window.outlook.forecast);
}

// The figures a running window publishes give the caption it shows, tick by tick.
void TestPanelStatus::running_followsTheWindowsCaption()
{
    Rig rig;
    rig.store.values = {{"TimeAllowance", "54000"}, {"TimeEllapsed", "53690"}, {"CurrentMonth", "6"}};
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    meter.ChkDayMonth();
    meter.GetSettings();
    meter.Form_Resize();
    // The probe now gives the same answer however often a tick asks, so no list of answers has to
    // be filled for each tick.
    rig.probe.steady = ConnectionProbe::True;

    QStringList texts;
    QStringList classes;
    for (int tick = 0; tick < 14; ++tick) {
        rig.clock.advance(1000);
        meter.Timer1_Timer();
        const PanelStatus s = panelStatus(rig.window.outlook, meter.state(), meter.online() != 0);
        if (tick == 0)
            continue; // the connect tick: the caption still shows the stored figure
        QCOMPARE(QString::fromStdString(PanelRule::text(s)), QString::fromStdString(rig.window.caption));
        QVERIFY(s.online);
        texts << QString::fromStdString(s.time);
        classes << QString::fromLatin1(PanelRule::className(PanelRule::classOf(s)));
    }
    // 54000 - 53690 leaves 310 s, shown at the first running tick as 00:05:10. The list ends
    // twelve ticks later at 298 s.
    QCOMPARE(texts.first(), QStringLiteral("00:05:10"));
    QCOMPARE(texts.last(), QStringLiteral("00:04:58"));
    QCOMPARE(classes.first(), QStringLiteral("warning"));
    QCOMPARE(classes.last(), QStringLiteral("critical"));
    // Both lists grow together, so equal positions mean the class turns critical on the very tick
    // that shows 299 s. A missing entry would give -1, which the checks on the last entries rule
    // out for critical.
    QCOMPARE(classes.indexOf(QStringLiteral("critical")), texts.indexOf(QStringLiteral("00:04:59")));
}

void TestPanelStatus::running_publishedFactsGiveEverySecond_data()
{
    QTest::addColumn<QString>("increment");
    QTest::addColumn<QString>("used");
    QTest::addColumn<uint>("startMs");

    QTest::newRow("by the second, into the last five minutes") << "1/1" << "53690" << 1000u;
    QTest::newRow("60/6, past the allowance") << "60/6" << "53940" << 5000u;
    QTest::newRow("across the counter's wrap") << "30/10" << "600" << 0xffffd000u;
    QTest::newRow("across the counter's change of sign") << "1/1" << "600" << 0x7ffff000u;
}

// What a running window publishes once, at the session's start, gives the
// line its tick shows at every second, and at every moment between them,
// read back from the file; only the session's end changes the facts again.
void TestPanelStatus::running_publishedFactsGiveEverySecond()
{
    QFETCH(QString, increment);
    QFETCH(QString, used);
    QFETCH(uint, startMs);

    Rig rig;
    rig.clock.ms = startMs;
    rig.store.values = {{"TimeAllowance", "54000"}, {"TimeEllapsed", used.toStdString()}, {"CurrentMonth", "6"},
                        {"BillingIncrement", increment.toStdString()}};
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    meter.ChkDayMonth();
    meter.GetSettings();
    meter.Form_Resize();
    rig.probe.steady = ConnectionProbe::True;

    const auto facts = [&] {
        return PanelFile::Read{panelStatus(rig.window.outlook, meter.state(), meter.online() != 0),
                               panelSession(meter), 42};
    };
    std::vector<PanelFile::Read> published;
    const auto publish = [&] {
        const PanelFile::Read now = facts();
        if (published.empty() || !PanelFile::sameFacts(published.back(), now)) {
            const auto back = PanelFile::read(PanelFile::write(now.status, now.pid, now.session));
            QVERIFY(back);
            QVERIFY(PanelFile::sameFacts(*back, now));
            published.push_back(*back);
        }
    };
    publish();
    QSet<QString> shown;
    for (int tick = 0; tick < 130; ++tick) {
        rig.clock.advance(1000);
        meter.Timer1_Timer();
        publish();
        QCOMPARE(published.size(), std::size_t{2}); // the stored figure, then the session
        const PanelStatus window = panelStatus(rig.window.outlook, meter.state(), true);
        if (tick == 0)
            continue; // the connect tick: the caption still shows the stored figure
        for (const std::uint32_t later : {0u, 1u, 500u, 999u}) {
            const PanelStatus worked = published.back().at(rig.clock.ms + later, rig.clock.date);
            QCOMPARE(QString::fromStdString(PanelRule::text(worked)), QString::fromStdString(rig.window.caption));
            QVERIFY(worked == window);
        }
        shown << QString::fromStdString(window.time);
    }
    QVERIFY(shown.size() > 10); // the seconds did move
    rig.probe.steady = ConnectionProbe::False;
    rig.clock.advance(1000);
    meter.Timer1_Timer();
    publish();
    QCOMPARE(published.size(), std::size_t{3});
    QVERIFY(!published.back().session);
    QCOMPARE(published.back().at(rig.clock.ms + 5000, rig.clock.date), published.back().status);
}

// Whatever a window writes reads back the same, escapes and extremes included.
void TestPanelStatus::file_roundTrip()
{
    std::mt19937 random(20);
    const std::string pieces[] = {"a", "\\", "\n", "\\n", " ", "=", "Runs out", "\xc3\xa9", "\t", "\\\\"};
    for (int round = 0; round < 500; ++round) {
        PanelStatus s;
        s.time = "00:0" + std::to_string(round % 10) + ":00";
        s.status = round % 3 ? Left : Over;
        s.online = round % 2;
        s.allowance = static_cast<std::int32_t>(random()); // the whole range, negative included
        // Elapsed plus the session, each 32-bit, as a window sums them.
        s.used = std::int64_t{static_cast<std::int32_t>(random())} + static_cast<std::int32_t>(random());
        if (s.allowance > 0 && random() % 2)
            s.added = static_cast<std::int32_t>(1 + random() % static_cast<std::uint32_t>(s.allowance));
        if (random() % 2) {
            s.share = random() % 100000;
            s.dayStartUsed = std::int64_t{static_cast<std::int32_t>(random())} + static_cast<std::int32_t>(random());
        }
        for (std::uint32_t n = random() % 12; n > 0; --n)
            s.forecast += pieces[random() % std::size(pieces)];
        const std::int64_t pid = 1 + random() % 4194304;
        std::optional<PanelSession> session;
        if (s.online) {
            const auto increment = BillingIncrement::parse(std::to_string(1 + random() % 3600) + "/"
                                                           + std::to_string(1 + random() % 3600));
            QVERIFY(increment);
            session = PanelSession{static_cast<std::uint32_t>(random()), static_cast<std::int32_t>(random()),
                                   static_cast<std::int32_t>(random()),
                                   static_cast<std::int16_t>(random() % 65536 - 32768), *increment, std::nullopt};
            if (random() % 2) {
                const auto day = [&random] {
                    return CalendarDate{static_cast<std::int16_t>(1 + random() % 31),
                                        static_cast<std::int16_t>(1 + random() % 12),
                                        static_cast<std::int16_t>(1 + random() % 9999)};
                };
                CalendarDate first = day(), last = day();
                if (isBefore(last, first))
                    std::swap(first, last);
                session->counted = AccountPeriod{first, last};
            }
        }

        const std::string text = PanelFile::write(s, pid, session);
        QVERIFY(text.size() <= PanelFile::MaxBytes);
        const auto back = PanelFile::read(text);
        QVERIFY2(back, text.c_str());
        QVERIFY2(back->status == s, text.c_str());
        QVERIFY2(back->session == session, text.c_str());
        QCOMPARE(back->pid, pid);
    }
}

void TestPanelStatus::file_refusesWhatNoWindowWrote_data()
{
    QTest::addColumn<QByteArray>("text");
    const QByteArray good = "vadizi-panel 2\npid=42\nonline=1\nallowance=54000\nused=600\ntime=14:50:00\n"
                            "status=Online time left\nforecast=x\\ny\nstart=4294967295\nelapsed=600\n"
                            "balance=53400\nacctday=0\nincrement=60/6\n";
    QVERIFY(PanelFile::read(good.toStdString()));
    const QByteArray offline = QByteArray(good.left(good.indexOf("start="))).replace("online=1", "online=0");
    QVERIFY(PanelFile::read(offline.toStdString()));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut short") << good.left(good.size() - 1);
    QTest::newRow("cut before the forecast") << good.left(good.indexOf("forecast"));
    QTest::newRow("the heading of a text with no session's figures")
        << QByteArray(good).replace("vadizi-panel 2", "vadizi-panel 1");
    QTest::newRow("other heading") << QByteArray(good).replace("vadizi-panel 2", "vadizi-panel 3");
    QTest::newRow("online without the session") << good.left(good.indexOf("start="));
    QTest::newRow("a session while offline") << QByteArray(good).replace("online=1", "online=0");
    QTest::newRow("a session without its start") << QByteArray(good).replace("start=4294967295\n", "");
    QTest::newRow("a session without its increment") << QByteArray(good).replace("increment=60/6\n", "");
    QTest::newRow("start beyond 32 bits") << QByteArray(good).replace("start=4294967295", "start=4294967296");
    QTest::newRow("start below zero") << QByteArray(good).replace("start=4294967295", "start=-1");
    QTest::newRow("balance beyond 32 bits") << QByteArray(good).replace("balance=53400", "balance=2147483648");
    QTest::newRow("account day beyond 16 bits") << QByteArray(good).replace("acctday=0", "acctday=32768");
    QTest::newRow("no increment") << QByteArray(good).replace("increment=60/6", "increment=60");
    QTest::newRow("an increment beyond an hour") << QByteArray(good).replace("increment=60/6", "increment=3601/6");
    QTest::newRow("an increment as no window writes it")
        << QByteArray(good).replace("increment=60/6", "increment= 60/6");
    QTest::newRow("no heading") << good.mid(good.indexOf('\n') + 1);
    QTest::newRow("pid zero") << QByteArray(good).replace("pid=42", "pid=0");
    QTest::newRow("pid negative") << QByteArray(good).replace("pid=42", "pid=-42");
    QTest::newRow("pid not a number") << QByteArray(good).replace("pid=42", "pid=42x");
    QTest::newRow("used beyond 64 bits") << QByteArray(good).replace("used=600", "used=99999999999999999999");
    QTest::newRow("used beyond what a window counts")
        << QByteArray(good).replace("used=600", "used=4294967295");
    QTest::newRow("used far below zero") << QByteArray(good).replace("used=600", "used=-9223372036854775808");
    QTest::newRow("allowance beyond 32 bits") << QByteArray(good).replace("allowance=54000", "allowance=2147483648");
    QTest::newRow("empty number") << QByteArray(good).replace("used=600", "used=");
    QTest::newRow("blank in a number") << QByteArray(good).replace("used=600", "used= 600");
    QTest::newRow("added 0, which no window writes") << QByteArray(good).replace("used=600", "used=600\nadded=0");
    QTest::newRow("added beyond the allowance") << QByteArray(good).replace("used=600", "used=600\nadded=54001");
    QTest::newRow("a share without its day's start") << QByteArray(good).replace("used=600", "used=600\nshare=3375");
    QTest::newRow("a negative share") << QByteArray(good).replace("used=600", "used=600\nshare=-1 0");
    QTest::newRow("added negative") << QByteArray(good).replace("used=600", "used=600\nadded=-1");
    QTest::newRow("online 2") << QByteArray(good).replace("online=1", "online=2");
    QTest::newRow("unknown status") << QByteArray(good).replace("Online time left", "Plenty");
    QTest::newRow("empty time") << QByteArray(good).replace("time=14:50:00", "time=");
    QTest::newRow("time on two lines") << QByteArray(good).replace("time=14:50:00", "time=14\\n50");
    QTest::newRow("key twice") << QByteArray(good).replace("used=600\n", "used=600\nused=700\n");
    QTest::newRow("line without =") << QByteArray(good).replace("used=600\n", "used=600\njunk\n");
    QTest::newRow("unknown escape") << QByteArray(good).replace("x\\ny", "x\\ty");
    QTest::newRow("trailing backslash") << QByteArray(good).replace("x\\ny", "x\\");
    QTest::newRow("larger than any window writes")
        << QByteArray(good).replace("forecast=x", "forecast=" + QByteArray(int(PanelFile::MaxBytes), 'x'));
}

void TestPanelStatus::file_refusesWhatNoWindowWrote()
{
    QFETCH(QByteArray, text);
    QVERIFY(!PanelFile::read(text.toStdString()));
}

QTEST_APPLESS_MAIN(TestPanelStatus)
#include "tst_PanelStatus.moc"

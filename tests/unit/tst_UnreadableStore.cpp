#include "Fakes.h"
#include "SettingsKeys.h"
#include "UsageMeter.h"

#include <QTest>

// A store that is there but cannot be read, as a file without read
// permission or with an I/O error is: reads give no text, and once it has
// been found so, saves fail and change nothing until a fresh read succeeds,
// as the real store does.
struct UnreadableStore : MemoryStore {
    bool broken = true;
    bool found = false;
    int rereads = 0;

    std::string GetSetting(const std::string& section, const std::string& key, const std::string& def) override
    {
        found = found || broken;
        return found ? std::string() : MemoryStore::GetSetting(section, key, def);
    }
    bool SaveSetting(const std::string& section, const std::string& key, const std::string& text) override
    {
        found = found || broken;
        return !found && MemoryStore::SaveSetting(section, key, text);
    }
    bool unreadable() const override { return found; }
    bool canBeRead() override
    {
        ++rereads;
        found = broken;
        return !broken;
    }
};

class TestUnreadableStore : public QObject {
    Q_OBJECT
private slots:
    void sessionWhileUnreadable_leavesTheStoreAndCountsOnItsFiguresOnceReadable();
    void setupSavedWhileUnreadable_isStoredOnceReadable();
    void close_writesNothingUntilTheStoreReads_data();
    void close_writesNothingUntilTheStoreReads();

private:
    using T = ConnectionProbe;
};

namespace {

const std::map<std::string, std::string> userFigures = {
    {"TimeAllowance", "36000"}, {"TimeEllapsed", "1000"}, {"LastDay", "0"}, {"DayFlag", "0"}, {"CurrentMonth", "6"}};

struct Run {
    Rig rig;
    UnreadableStore store;
    UsageMeter meter{rig.window, store, rig.probe, rig.clock, rig.alerts};

    Run()
    {
        store.values = userFigures;
        meter.ChkDayMonth(); // the start's load
        meter.GetSettings();
    }
    // One tick a second with the link steadily up or down.
    void ticks(int count, std::int16_t online)
    {
        rig.probe.steady = online;
        for (int i = 0; i < count; ++i) {
            meter.Timer1_Timer();
            rig.clock.advance(1000);
        }
    }
};

} // namespace

void TestUnreadableStore::sessionWhileUnreadable_leavesTheStoreAndCountsOnItsFiguresOnceReadable()
{
    Run r;
    // Connected at 0 ms, timed from 1000 ms; the last running tick at 100 s
    // counts 99 s, and the checkpoints at 30, 60 and 90 s fail.
    r.ticks(101, T::True);
    r.ticks(1, T::False);
    r.ticks(40, T::False);
    QCOMPARE(r.store.values, userFigures);
    QVERIFY(r.store.saves.empty());
    QVERIFY2(r.store.rereads >= 1, "the store is asked again, as a failed save is retried");

    r.store.broken = false;
    r.ticks(30, T::False);
    // The store's figures, as a start takes them, plus the session.
    QCOMPARE(r.store.values.at("TimeEllapsed"), std::string("1099"));
    QCOMPARE(r.store.values.at("TimeAllowance"), std::string("36000"));
    QCOMPARE(r.store.values.at("CurrentMonth"), std::string("6"));
    QCOMPARE(r.meter.state().Elapsed, 1099);
    QCOMPARE(r.meter.state().Allowance, 36000);
    QCOMPARE(r.rig.window.time, std::string("09:41:41"));
    QCOMPARE(r.rig.window.caption, std::string("09:41:41 Online time left"));

    // From then on saves go through as ever.
    r.meter.Form_Unload();
    QCOMPARE(r.store.values.at("TimeEllapsed"), std::string("1099"));
    QCOMPARE(r.store.values.at("TimeAllowance"), std::string("36000"));
}

void TestUnreadableStore::setupSavedWhileUnreadable_isStoredOnceReadable()
{
    Run r;
    r.rig.window.fields[0] = "20";
    r.rig.window.fields[1] = "3";
    r.rig.window.fields[2] = "0";
    r.meter.CmdSave_Click();
    r.ticks(101, T::True);
    r.ticks(1, T::False);
    QCOMPARE(r.store.values, userFigures);

    // What the user entered stands, with the session after it on top.
    r.store.broken = false;
    r.ticks(40, T::False);
    QCOMPARE(r.store.values.at("TimeAllowance"), std::string("72000"));
    QCOMPARE(r.store.values.at("TimeEllapsed"), std::string("10899"));
    QCOMPARE(r.store.values.at("LastDay"), std::string("0"));
    QCOMPARE(r.meter.state().Elapsed, 10899);
    QCOMPARE(r.meter.state().Allowance, 72000);
}

void TestUnreadableStore::close_writesNothingUntilTheStoreReads_data()
{
    QTest::addColumn<bool>("healedAtClose");
    QTest::addColumn<std::string>("storedUsed");
    QTest::newRow("still unreadable") << false << std::string("1000");
    // The close's own retry finds it readable: its figures plus the 19 s so far.
    QTest::newRow("readable at the close") << true << std::string("1019");
}

void TestUnreadableStore::close_writesNothingUntilTheStoreReads()
{
    QFETCH(bool, healedAtClose);
    QFETCH(std::string, storedUsed);
    Run r;
    r.ticks(21, T::True);
    r.store.broken = !healedAtClose;
    if (healedAtClose) {
        // Healed between two retries: nothing is written before the close.
        QVERIFY(r.store.saves.empty());
    }
    r.meter.Form_Unload();
    QCOMPARE(r.store.values.at("TimeEllapsed"), storedUsed);
    QCOMPARE(r.store.values.at("TimeAllowance"), std::string("36000"));
    if (!healedAtClose)
        QVERIFY(r.store.saves.empty());
}

QTEST_GUILESS_MAIN(TestUnreadableStore)
#include "tst_UnreadableStore.moc"

#include "Fakes.h"
#include "QtSettingsStore.h"
#include "UsageMeter.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// The time added to a period in the real settings file: in a section of its
// own beside the five keys, as Qt's own INI reader and writer take it.
class TestAddedTimeStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void additions_roundTripThroughQSettings();

private:
    void letQSettingsSeeTheSave();
    QTemporaryDir dir_;
    qint64 stamp_ = 1'000'000'000;
};

void TestAddedTimeStore::initTestCase()
{
    QVERIFY(dir_.isValid());
    qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toLocal8Bit());
}

// QSettings reads a file again only when its size or time changed.
void TestAddedTimeStore::letQSettingsSeeTheSave()
{
    QFile file(QtSettingsStore::location());
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(++stamp_), QFileDevice::FileModificationTime));
}

// Whatever a run adds is what Qt reads in [AddedTime], the five keys as they
// were; whatever Qt writes there is what the next run counts.
void TestAddedTimeStore::additions_roundTripThroughQSettings()
{
    QtSettingsStore store;
    QVERIFY(store.SaveSetting("Settings", "TimeAllowance", "54000"));
    QVERIFY(store.SaveSetting("Settings", "TimeEllapsed", "600"));
    QVERIFY(store.SaveSetting("Settings", "CurrentMonth", "6"));
    QVERIFY(store.SaveSetting("Settings", "LastDay", "0"));
    QVERIFY(store.SaveSetting("Settings", "DayFlag", "0"));
    QRandomGenerator random(43); // a fixed seed: the same additions every run
    std::int64_t expected = 0;
    for (int round = 0; round < 60; ++round) {
        Rig rig;
        rig.clock.date = {15, 6, 2025};
        UsageMeter meter(rig.window, store, rig.probe, rig.clock, rig.alerts);
        meter.ChkDayMonth();
        meter.GetSettings();
        QCOMPARE(std::int64_t{meter.state().Added}, expected);
        const std::int64_t seconds = random.bounded(-20000, 40000);
        const AddedTime::Outcome o = meter.addTime(seconds);
        if (seconds != 0 && expected + seconds >= 0)
            expected += seconds;
        QCOMPARE(std::int64_t{o.added}, expected);

        letQSettingsSeeTheSave();
        QSettings qt(QtSettingsStore::location(), QSettings::IniFormat);
        if (expected != 0 || round > 0) {
            QCOMPARE(qt.value("AddedTime/Period").toString(), QStringLiteral("2025-06-01"));
            QCOMPARE(qt.value("AddedTime/Seconds").toString().toLongLong(), expected);
        }
        QCOMPARE(qt.value("Settings/TimeAllowance").toString(), QStringLiteral("54000"));
        QCOMPARE(qt.value("Settings/TimeEllapsed").toString(), QStringLiteral("600"));
        // Qt's writer in its turn, now and then: a figure of its own choosing.
        if (round % 5 == 4) {
            expected = random.bounded(0, 100000);
            qt.setValue("AddedTime/Seconds", QString::number(expected));
            qt.sync();
        }
    }
}

QTEST_APPLESS_MAIN(TestAddedTimeStore)
#include "tst_AddedTimeStore.moc"

#include "QtSettingsStore.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Saves into a real settings file that holds lines the INI reader rejects.
class TestSettingsFileJunk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void saveIntoJunk_succeedsAndKeepsTheOtherKeys_data();
    void saveIntoJunk_succeedsAndKeepsTheOtherKeys();

private:
    QTemporaryDir dir_;
    qint64 stamp_ = 1'000'000'000;
};

void TestSettingsFileJunk::initTestCase()
{
    QVERIFY(dir_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
}

void TestSettingsFileJunk::saveIntoJunk_succeedsAndKeepsTheOtherKeys_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("line without equals") << QByteArray("junk line\n[Settings]\nTimeAllowance=7200\n");
    QTest::newRow("unclosed group") << QByteArray("[Settings\nTimeAllowance=7200\n");
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf[Settings]\nTimeAllowance=7200\n");
    QTest::newRow("value ending in a lone backslash") << QByteArray("[Settings]\nTimeAllowance=7200\\\n");
    QTest::newRow("binary") << QByteArray("\x01\xfe\x7f\n[Settings]\nTimeAllowance=7200\n", 35);
}

void TestSettingsFileJunk::saveIntoJunk_succeedsAndKeepsTheOtherKeys()
{
    QFETCH(QByteArray, content);
    QFile file(QtSettingsStore::location());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
    QVERIFY(file.flush());
    // QSettings reads a file again only when its size or time changed.
    QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(++stamp_), QFileDevice::FileModificationTime));
    file.close();

    QtSettingsStore store;
    QVERIFY(store.SaveSetting("Settings", "DayFlag", "1"));
    QCOMPARE(store.GetSetting("Settings", "DayFlag", "0"), std::string("1"));
    QCOMPARE(store.GetSetting("Settings", "TimeAllowance", "54000"), std::string("7200"));
}

QTEST_GUILESS_MAIN(TestSettingsFileJunk)
#include "tst_SettingsFileJunk.moc"

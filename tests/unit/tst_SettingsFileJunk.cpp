#include "IniText.h"
#include "QtIniReading.h"
#include "QtSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// Saves into a real settings file that holds lines the INI reader rejects.
class TestSettingsFileJunk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void saveIntoJunk_succeedsAndKeepsTheOtherKeys_data();
    void saveIntoJunk_succeedsAndKeepsTheOtherKeys();
    void withValue_readsBackAndKeepsEveryOtherKey_data();
    void withValue_readsBackAndKeepsEveryOtherKey();

private:
    void checkQtReading(const QByteArray& file, const QByteArray& written, const QString& section, const QString& key,
                        const QString& text);

    QTemporaryDir dir_;
    QString copies_;
};

void TestSettingsFileJunk::initTestCase()
{
    QVERIFY(dir_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
    copies_ = dir_.filePath(QStringLiteral("qt-copies"));
    QVERIFY(QDir().mkpath(copies_));
}

// Qt's own INI reader, which shares no fault with the store's, finds the
// written key as written and every other key as it found it before.
void TestSettingsFileJunk::checkQtReading(const QByteArray& file, const QByteArray& written, const QString& section,
                                          const QString& key, const QString& text)
{
    QVERIFY(qtReadsLineByLine(file));
    auto before = qtIniReading(file, copies_);
    QVERIFY(qtNamesApart(before));
    auto after = qtIniReading(written, copies_);
    const QString name = qtIniName(section, key);
    QCOMPARE(after[name], QVariant(text));
    before.erase(name);
    after.erase(name);
    QCOMPARE(after, before);
}

void TestSettingsFileJunk::saveIntoJunk_succeedsAndKeepsTheOtherKeys_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("line without equals") << QByteArray("junk line\n[Settings]\nTimeAllowance=7200\n");
    QTest::newRow("unclosed group") << QByteArray("[Settings\nTimeAllowance=7200\n");
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf[Settings]\nTimeAllowance=7200\n");
    QTest::newRow("value ending in a lone backslash") << QByteArray("[Settings]\nTimeAllowance=7200\\\n");
    QTest::newRow("binary") << QByteArray("\x01\xfe\x7f\n[Settings]\nTimeAllowance=7200\n", 35);
    // A comment runs to its line's end: its backslash joins no next line.
    QTest::newRow("comment ending in a backslash") << QByteArray("[Settings]\n;note \\\nTimeAllowance=7200\n");
    QTest::newRow("value's comment ending in a backslash")
        << QByteArray("[Settings]\nLastDay=3 ;note\\\nTimeAllowance=7200\n");
    // Found by the fuzzer: the key behind such a comment was taken for a part
    // of it, so the save put a second line for it before the one Qt reads.
    QTest::newRow("saved key behind a comment ending in a backslash")
        << QByteArray("[Settings]\nTimeAllowance=7200\n;note \\\nDayFlag=0\n");
    // Found by the fuzzer: behind a backslash, "\n\r" is one line end, so
    // the last line goes on into whatever follows it.
    QTest::newRow("last value ending in a backslash, LF and CR")
        << QByteArray("[Settings]\nTimeAllowance=7200\\\n\r");
    // The last line's backslash escapes nothing; text put after it would
    // make it continue, which keeps the blanks before it in the value.
    QTest::newRow("last value ending in blanks and a lone backslash")
        << QByteArray("[Settings]\nTimeAllowance=7200 \t\\");
    // A "\n" put right after a lone "\r" makes one line end of the two.
    QTest::newRow("last value ending in a backslash and a lone CR")
        << QByteArray("[Settings]\nTimeAllowance=7200\\\r");
    QTest::newRow("last section line ending in a backslash and a lone CR")
        << QByteArray("[Settings]\nTimeAllowance=7200\n[Settings]\\\r");
}

void TestSettingsFileJunk::saveIntoJunk_succeedsAndKeepsTheOtherKeys()
{
    QFETCH(QByteArray, content);
    QFile file(QtSettingsStore::location());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
    QVERIFY(file.flush());
    file.close();

    QtSettingsStore store;
    QVERIFY(store.SaveSetting("Settings", "DayFlag", "1"));
    QCOMPARE(store.GetSetting("Settings", "DayFlag", "0"), std::string("1"));
    QCOMPARE(store.GetSetting("Settings", "TimeAllowance", "54000"), std::string("7200"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    checkQtReading(content, file.readAll(), "Settings", "DayFlag", "1");
}

// The writer on its own, for files no settings section of the store reaches:
// the written key reads back as written, no key appears or goes, and every
// other one reads as before.
void TestSettingsFileJunk::withValue_readsBackAndKeepsEveryOtherKey_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("new section behind a value ending in blanks and a lone backslash")
        << QByteArray("[Other]\nA=1\n[Third]\nB=x\t\\") << "Settings" << "DayFlag" << "1";
    QTest::newRow("new section behind a section line ending in a backslash and a lone CR")
        << QByteArray("[Other]\nA=1\n[Third]\\\r") << "Settings" << "DayFlag" << "1";
    QTest::newRow("new section behind a value ending in a backslash and a lone CR")
        << QByteArray("[Other]\nA=1\\\r") << "Settings" << "DayFlag" << "1";
    QTest::newRow("new key behind a value ending in a backslash, CRLF file")
        << QByteArray("[Settings]\r\nA=1 \\") << "Settings" << "DayFlag" << "1";
    QTest::newRow("new key behind a lone CR after a header with a backslash")
        << QByteArray("[Other]\nA=1\n[Settings]\\\r") << "Settings" << "DayFlag" << "a;b,\\";
}

void TestSettingsFileJunk::withValue_readsBackAndKeepsEveryOtherKey()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, text);
    const QByteArray written = IniText::withValue(file, section, key, text);
    QCOMPARE(IniText::value(written, section, key), std::optional<QString>(text));
    // In any order: the new line may go before one that ends the file.
    auto before = IniText::keys(file);
    before.emplace_back(section, key);
    auto after = IniText::keys(written);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    QCOMPARE(after, before);
    for (const auto& [s, k] : IniText::keys(file))
        QCOMPARE(IniText::value(written, s, k), IniText::value(file, s, k));
    checkQtReading(file, written, section, key, text);
}

QTEST_GUILESS_MAIN(TestSettingsFileJunk)
#include "tst_SettingsFileJunk.moc"

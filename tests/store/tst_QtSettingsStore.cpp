#include "QtSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The real QSettings file in a temporary config folder, from this process and
// from separate processes under two executable names.
class TestQtSettingsStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void keyNeverWritten_givesTheDefault();
    void savedText_comesBackUnchanged_data();
    void savedText_comesBackUnchanged();
    void save_touchesOnlyItsKey();
    void fileLivesUnderTheExecutableName();
    void withoutXdgConfigHome_fileIsInDotConfig();
    void laterProcess_readsWhatAnEarlierOneSaved();
    void renamedExecutable_keepsSeparateValues();
    void handEditedCommaList_readsBackAsTyped();
    void failedSave_isReportedWithFileAndReason();

private:
    struct Run {
        int exitCode;
        QString out;
        QString err;
    };
    Run tool(const QString& exe, const QStringList& args, const QProcessEnvironment& env) const;
    QProcessEnvironment env() const;

    QTemporaryDir dir_;
    QString config_;
};

void TestQtSettingsStore::initTestCase()
{
    QVERIFY(dir_.isValid());
    config_ = dir_.filePath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", config_.toLocal8Bit());
}

QProcessEnvironment TestQtSettingsStore::env() const
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("XDG_CONFIG_HOME"), config_);
    return e;
}

TestQtSettingsStore::Run TestQtSettingsStore::tool(const QString& exe, const QStringList& args,
                                                   const QProcessEnvironment& env) const
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(exe, args);
    if (!p.waitForFinished(30000))
        return {-1, {}, QStringLiteral("did not finish")};
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

void TestQtSettingsStore::keyNeverWritten_givesTheDefault()
{
    QtSettingsStore store;
    QCOMPARE(store.GetSetting("Settings", "TimeAllowance", "54000"), std::string("54000"));
    QCOMPARE(store.GetSetting("Settings", "NeverWritten", ""), std::string());
}

void TestQtSettingsStore::savedText_comesBackUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << "54000";
    QTest::newRow("fraction") << "3.6";
    QTest::newRow("leading zero") << "05";
    QTest::newRow("empty") << "";
    QTest::newRow("comma") << "2,5";
    QTest::newRow("blanks kept") << " 7 ";
    QTest::newRow("quote and equals") << "a=\"b\"";
    QTest::newRow("non-ASCII") << QString::fromUtf8("5\u00e9");
}

void TestQtSettingsStore::savedText_comesBackUnchanged()
{
    QFETCH(QString, text);
    QtSettingsStore store;
    QVERIFY(store.SaveSetting("Settings", "LastDay", text.toStdString()));
    QCOMPARE(QString::fromStdString(store.GetSetting("Settings", "LastDay", "0")), text);
    // And from the file itself, through a process with no cache of this one's.
    const QString copy = dir_.filePath(QStringLiteral("tst_QtSettingsStore"));
    if (!QFile::exists(copy))
        QVERIFY(QFile::copy(QFINDTESTDATA("store_tool"), copy));
    QCOMPARE(tool(copy, {"get", "LastDay", "absent"}, env()).out, text);
}

void TestQtSettingsStore::save_touchesOnlyItsKey()
{
    QtSettingsStore store;
    QVERIFY(store.SaveSetting("Settings", "TimeAllowance", "27000"));
    QVERIFY(store.SaveSetting("Settings", "TimeEllapsed", "720"));
    QVERIFY(store.SaveSetting("Settings", "TimeEllapsed", "721"));
    QCOMPARE(store.GetSetting("Settings", "TimeAllowance", "54000"), std::string("27000"));
    QCOMPARE(store.GetSetting("Settings", "TimeEllapsed", "0"), std::string("721"));
}

void TestQtSettingsStore::fileLivesUnderTheExecutableName()
{
    QCOMPARE(QtSettingsStore::applicationName(), QStringLiteral("tst_QtSettingsStore"));
    QCOMPARE(QtSettingsStore::location(), config_ + QStringLiteral("/tst_QtSettingsStore.conf"));
    QtSettingsStore store;
    QVERIFY(store.SaveSetting("Settings", "DayFlag", "1"));
    QFile file(QtSettingsStore::location());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY2(content.contains("[Settings]") && content.contains("DayFlag=1"), content.constData());
}

void TestQtSettingsStore::withoutXdgConfigHome_fileIsInDotConfig()
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.remove(QStringLiteral("XDG_CONFIG_HOME"));
    const QString home = dir_.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home));
    e.insert(QStringLiteral("HOME"), home);
    const Run where = tool(QFINDTESTDATA("store_tool"), {"where"}, e);
    QCOMPARE(where.out, home + QStringLiteral("/.config/store_tool.conf"));
}

void TestQtSettingsStore::laterProcess_readsWhatAnEarlierOneSaved()
{
    const QString exe = QFINDTESTDATA("store_tool");
    QCOMPARE(tool(exe, {"set", "TimeEllapsed", "3.6"}, env()).exitCode, 0);
    QCOMPARE(tool(exe, {"get", "TimeEllapsed", "0"}, env()).out, QStringLiteral("3.6"));
    QCOMPARE(tool(exe, {"get", "CurrentMonth", "0"}, env()).out, QStringLiteral("0"));
}

void TestQtSettingsStore::renamedExecutable_keepsSeparateValues()
{
    const QString exe = QFINDTESTDATA("store_tool");
    const QString renamed = dir_.filePath(QStringLiteral("othername"));
    QVERIFY(QFile::copy(exe, renamed));
    QVERIFY(QFile::setPermissions(renamed, QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner));

    QCOMPARE(tool(exe, {"set", "TimeAllowance", "36000"}, env()).exitCode, 0);
    QCOMPARE(tool(renamed, {"set", "TimeAllowance", "18000"}, env()).exitCode, 0);
    QCOMPARE(tool(exe, {"get", "TimeAllowance", "54000"}, env()).out, QStringLiteral("36000"));
    QCOMPARE(tool(renamed, {"get", "TimeAllowance", "54000"}, env()).out, QStringLiteral("18000"));
    QCOMPARE(tool(renamed, {"where"}, env()).out, config_ + QStringLiteral("/othername.conf"));
}

void TestQtSettingsStore::handEditedCommaList_readsBackAsTyped()
{
    QVERIFY(QDir().mkpath(config_));
    QFile file(config_ + QStringLiteral("/store_tool.conf"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Settings]\nTimeEllapsed=3,6\n");
    file.close();
    QCOMPARE(tool(QFINDTESTDATA("store_tool"), {"get", "TimeEllapsed", "0"}, env()).out, QStringLiteral("3,6"));
}

void TestQtSettingsStore::failedSave_isReportedWithFileAndReason()
{
    // A config folder that cannot exist, because a file stands in its way:
    // it fails for root too, unlike a folder without write permission.
    const QString blocker = dir_.filePath(QStringLiteral("blocker"));
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QProcessEnvironment e = env();
    e.insert(QStringLiteral("XDG_CONFIG_HOME"), blocker + QStringLiteral("/config"));

    const Run save = tool(QFINDTESTDATA("store_tool"), {"set", "TimeEllapsed", "720"}, e);
    QCOMPARE(save.exitCode, 1);
    QVERIFY2(save.err.contains(blocker + QStringLiteral("/config/store_tool.conf")), qPrintable(save.err));
    QVERIFY2(save.err.contains(QStringLiteral("TimeEllapsed")), qPrintable(save.err));
    QVERIFY2(save.err.contains(QStringLiteral("cannot create the folder")), qPrintable(save.err));
}

QTEST_GUILESS_MAIN(TestQtSettingsStore)
#include "tst_QtSettingsStore.moc"

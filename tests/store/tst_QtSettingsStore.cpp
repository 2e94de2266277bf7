#include "QtSettingsStore.h"

#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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
    void anyList_roundTripsThroughBothWriters();
    void fileLivesUnderTheExecutableName();
    void withoutXdgConfigHome_fileIsInDotConfig();
    void laterProcess_readsWhatAnEarlierOneSaved();
    void renamedExecutable_keepsSeparateValues();
    void handEditedCommaList_readsBackAsTyped();
    void failedSave_isReportedWithFileAndReason();
    void serialisedValue_isNeverDecoded_data();
    void serialisedValue_isNeverDecoded();
    void fileBeyondTheBound_isNeitherReadNorRewritten_data();
    void fileBeyondTheBound_isNeitherReadNorRewritten();
    void unreadableFile_isNeverWrittenOver_data();
    void unreadableFile_isNeverWrittenOver();

private:
    struct Run {
        int exitCode;
        QString out;
        QString err;
    };
    Run tool(const QString& exe, const QStringList& args, const QProcessEnvironment& env) const;
    QProcessEnvironment env() const;

    void letQSettingsSeeTheSave();

    QTemporaryDir dir_;
    QString config_;
    qint64 stamp_ = 1'000'000'000;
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

// QSettings keeps the files it has read and reads one again only when its size
// or time changed; a save of the same size within one tick of the kernel's file
// clock (a few ms) would leave it the earlier text, and its own write after
// that would put the earlier text back.
void TestQtSettingsStore::letQSettingsSeeTheSave()
{
    QFile file(QtSettingsStore::location());
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(++stamp_), QFileDevice::FileModificationTime));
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
    QTest::newRow("begins with @") << "@7200";
    QTest::newRow("control characters") << "1\t2\n3\\";
    QTest::newRow("semicolon") << "5;6";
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
    // Qt's own INI reader takes the text as written, and this store reads Qt's writing alike.
    letQSettingsSeeTheSave();
    QCOMPARE(QSettings(QtSettingsStore::location(), QSettings::IniFormat).value("Settings/LastDay").toString(), text);
    QSettings(QtSettingsStore::location(), QSettings::IniFormat).setValue("Settings/DayFlag", text);
    QCOMPARE(QString::fromStdString(store.GetSetting("Settings", "DayFlag", "absent")), text);
}

// Any list of names, written by this store or by Qt's, reads back as
// written by both; the figures' keys beside it stay as they were.
void TestQtSettingsStore::anyList_roundTripsThroughBothWriters()
{
    const QString alphabet = QString::fromUtf8(" ,\"\\;=@#a\u00e9\u4e2dZ0\t-");
    QRandomGenerator random(29); // a fixed seed: the same lists every run
    QtSettingsStore store;
    QVERIFY(store.SaveSetting("Settings", "TimeAllowance", "7,5"));
    QVERIFY(store.SaveSetting("Settings", "LastDay", " 3"));
    for (int round = 0; round < 300; ++round) {
        QStringList list;
        const int elements = random.bounded(5);
        for (int e = 0; e < elements; ++e) {
            QString name;
            for (int length = random.bounded(7); length > 0; --length)
                name += alphabet.at(random.bounded(alphabet.size()));
            list << name;
        }
        // One empty element is Qt's own empty text, not a list of one.
        if (list == QStringList{QString()})
            continue;
        std::vector<std::string> texts;
        for (const QString& t : list)
            texts.push_back(t.toStdString());

        QVERIFY(store.SaveList("Settings", "Connections", texts));
        QCOMPARE(store.GetList("Settings", "Connections"), std::optional(texts));
        letQSettingsSeeTheSave();
        QCOMPARE(QSettings(QtSettingsStore::location(), QSettings::IniFormat).value("Settings/Connections").toStringList(),
                 list);

        QSettings(QtSettingsStore::location(), QSettings::IniFormat).setValue("Settings/Connections", list);
        QCOMPARE(store.GetList("Settings", "Connections"), std::optional(texts));
    }
    QCOMPARE(store.GetSetting("Settings", "TimeAllowance", ""), std::string("7,5"));
    QCOMPARE(store.GetSetting("Settings", "LastDay", ""), std::string(" 3"));
    QCOMPARE(store.GetList("Settings", "NeverWritten"), std::optional<std::vector<std::string>>());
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

namespace {

// The settings file, found by a fuzzer, whose TimeAllowance is a serialised
// value that made Qt's own reader reserve 4.8 GB.
const QByteArray hugeBlob = QByteArray::fromBase64(
    "W1NldHRpbmdzXQo9MWU5OTkKRGF5RmxhZz0tMApDdXJyZW50TW9udGg9OTk5OTk5OTk5OQkJCQkJCQkJCQkJCQkJW1NldHRpbmdzXQpUaW1l"
    "QWxsb3dhbmNlPUBWYXJpYW50KFwwXDBcMAkJCQkJCQlcAwMDAwMJCQkDAwMDAwMDAwMDA3gyXDBAXAkJCQkwXDBceDUpClQJCQlpbWVcCQl4"
    "CQk1KQ==");

void writeFile(const QString& path, const QByteArray& content)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// None of the five values is ever anything but a number text, so a value in
// one of Qt's serialised forms is read as the text it is (no number), and a
// save elsewhere in the file leaves its line as it was.
void TestQtSettingsStore::serialisedValue_isNeverDecoded_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("read"); // how TimeAllowance as the store gives it begins
    const QByteArray head("[Settings]\nTimeEllapsed=5\n");
    QTest::newRow("the fuzzer's 4.8 GB blob") << hugeBlob << "@Variant(";
    QTest::newRow("@Variant of an int") << head + "TimeAllowance=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n"
                                         << "@Variant(";
    QTest::newRow("@ByteArray") << head + "TimeAllowance=@ByteArray(7200)\n" << "@ByteArray(7200)";
    QTest::newRow("@Rect") << head + "TimeAllowance=@Rect(1 2 3 4)\n" << "@Rect(1 2 3 4)";
    QTest::newRow("@Size") << head + "TimeAllowance=@Size(3 4)\n" << "@Size(3 4)";
    QTest::newRow("@Point") << head + "TimeAllowance=@Point(3 4)\n" << "@Point(3 4)";
    QTest::newRow("@DateTime") << head + "TimeAllowance=@DateTime(\\0\\0\\0\\x10)\n" << "@DateTime(";
    QTest::newRow("@StringList") << head + "TimeAllowance=@StringList(7200)\n" << "@StringList(7200)";
    QTest::newRow("@Invalid") << head + "TimeAllowance=@Invalid()\n" << "@Invalid()";
    QTest::newRow("@@, a text that begins with @") << head + "TimeAllowance=@@7200\n" << "@7200";
}

void TestQtSettingsStore::serialisedValue_isNeverDecoded()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, read);
    // Decoding would warn of unknown or invalid types.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    const QString path = QtSettingsStore::location();
    writeFile(path, file);
    QtSettingsStore store;
    const QString before = QString::fromStdString(store.GetSetting("Settings", "TimeAllowance", "54000"));
    QVERIFY2(before.startsWith(read), qPrintable(before));
    QVERIFY(store.SaveSetting("Settings", "DayFlag", "1"));
    QCOMPARE(QString::fromStdString(store.GetSetting("Settings", "TimeAllowance", "54000")), before);
    QCOMPARE(store.GetSetting("Settings", "DayFlag", "0"), std::string("1"));
    const QByteArray line = file.mid(file.indexOf("TimeAllowance="));
    QVERIFY(fileBytes(path).contains(line.left(line.indexOf('\n'))));
}

// A file far beyond what a settings file holds, or none at all under its
// name, is not read: every read fails, so the figures keep their values, and
// a save is refused and reported rather than writing over the user's file.
// The reads run in a process whose address space is bounded.
void TestQtSettingsStore::fileBeyondTheBound_isNeitherReadNorRewritten_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("3 GiB file") << "huge";
    QTest::newRow("a FIFO") << "fifo";
}

void TestQtSettingsStore::fileBeyondTheBound_isNeitherReadNorRewritten()
{
    QFETCH(QString, kind);
    const QString path = config_ + QStringLiteral("/store_tool.conf");
    QFile::remove(path);
    QVERIFY(QDir().mkpath(config_));
    if (kind == QLatin1String("huge")) {
        writeFile(path, "[Settings]\nTimeAllowance=7200\n");
        QVERIFY(QFile::resize(path, qint64(3) << 30)); // sparse: no disk
    } else {
        QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {path}), 0);
    }
    QProcess p;
    p.setProcessEnvironment(env());
#if !defined(__SANITIZE_ADDRESS__)
    p.setChildProcessModifier([] {
        const rlimit oneGiB{rlim_t(1) << 30, rlim_t(1) << 30};
        ::setrlimit(RLIMIT_AS, &oneGiB);
    });
#endif
    p.start(QFINDTESTDATA("store_tool"), {"get", "TimeAllowance", "54000"});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(p.readAllStandardOutput(), QByteArray()); // no number, not the default

    const Run save = tool(QFINDTESTDATA("store_tool"), {"set", "DayFlag", "1"}, env());
    QCOMPARE(save.exitCode, 1);
    QVERIFY2(save.err.contains(QStringLiteral("left as it is")), qPrintable(save.err));
    QVERIFY(QFileInfo(path).size() == (kind == QLatin1String("huge") ? qint64(3) << 30 : 0));
    QFile::remove(path);
}

// A file that is there but cannot be read holds the user's figures: it is
// not taken for a missing one, whose defaults a save would write over it.
// The reads and saves run in another process: as an unprivileged user where
// the test runs as root, for whom no permission is missing.
void TestQtSettingsStore::unreadableFile_isNeverWrittenOver_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("no read permission") << "mode";
    QTest::newRow("a folder in its place") << "folder";
}

void TestQtSettingsStore::unreadableFile_isNeverWrittenOver()
{
    QFETCH(QString, kind);
    const QString path = config_ + QStringLiteral("/store_tool.conf");
    const QByteArray figures = "[Settings]\nTimeAllowance=7200\nTimeEllapsed=3600\n";
    QFile::remove(path);
    QVERIFY(QDir().mkpath(config_));
    QCOMPARE(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    QCOMPARE(::chmod(QFile::encodeName(config_).constData(), 0777), 0);
    if (kind == QLatin1String("mode")) {
        writeFile(path, figures);
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    } else {
        QVERIFY(QDir().mkpath(path));
    }
    const auto asUser = [this](const QStringList& args) {
        QStringList command{QFINDTESTDATA("store_tool")};
        if (::geteuid() == 0)
            command = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                  QStringLiteral("--clear-groups")} + command;
        return tool(::geteuid() == 0 ? QStringLiteral("setpriv") : command.takeFirst(), command + args, env());
    };

    const Run get = asUser({"get", "TimeAllowance", "54000"});
    QCOMPARE(get.exitCode, 0);
    QCOMPARE(get.out, QString()); // no number, not the default
    const Run save = asUser({"set", "TimeEllapsed", "0"});
    QCOMPARE(save.exitCode, 1);
    QVERIFY2(save.err.contains(QStringLiteral("could not read ") + path), qPrintable(save.err));
    QCOMPARE(save.err.count(u'\n'), 1); // told once
    if (kind == QLatin1String("mode")) {
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                                                | QFileDevice::WriteOther));
        QCOMPARE(fileBytes(path), figures);
    } else {
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(QDir(path).isEmpty());
        QVERIFY(QDir(path).removeRecursively());
        writeFile(path, figures);
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                                                | QFileDevice::WriteOther));
    }

    // Readable again, it takes saves, and keeps what it held.
    QCOMPARE(asUser({"set", "DayFlag", "1"}).exitCode, 0);
    QCOMPARE(asUser({"get", "TimeEllapsed", "0"}).out, QStringLiteral("3600"));
    QCOMPARE(asUser({"get", "DayFlag", "0"}).out, QStringLiteral("1"));
    QFile::remove(path);
}

QTEST_GUILESS_MAIN(TestQtSettingsStore)
#include "tst_QtSettingsStore.moc"

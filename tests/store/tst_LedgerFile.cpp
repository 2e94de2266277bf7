#include "HistoryExport.h"
#include "LedgerRow.h"
#include "PosixLedgerFile.h"
#include "SessionLedger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

// The history's file on a real file system, the ledger that sets a broken
// one aside, and the export that only reads it.
class TestLedgerFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void append_makesTheFolderAndTheHeaderOnce();
    void readAll_refusesWhatIsNoPlainFile_data();
    void readAll_refusesWhatIsNoPlainFile();
    void appendCutShort_leavesWholeLines();
    void setAside_neverOverwritesAnEarlierOne();
    void ledger_setsABrokenFileAsideAndBeginsAnew_data();
    void ledger_setsABrokenFileAsideAndBeginsAnew();
    void export_printsThePeriodAndWritesNothing_data();
    void export_printsThePeriodAndWritesNothing();
    void export_ofABrokenFile_failsAndLeavesIt();
    void defaultPath_followsTheStateFolderAndTheStoresName();

private:
    // Neither state nor vadizi exists after init(), so a test that does not make them leaves that
    // to append.
    QString path() const { return dir_->path() + QStringLiteral("/state/vadizi/history.csv"); }
    std::unique_ptr<QTemporaryDir> dir_;
};

namespace {

struct FixedClock : LedgerClock {
    std::string localTime() override { return "2026-06-16T10:00:00+02:00"; }
};

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

QStringList asides(const QString& path)
{
    // QDir::AllEntries takes in folders and QDir::System pipes; without them the aside of a folder
    // or a pipe would not be listed.
    return QDir(QFileInfo(path).path()).entryList({QStringLiteral("history.csv.broken-*")}, QDir::AllEntries | QDir::System);
}

// What a file prints, and the exit code.
std::pair<int, QByteArray> exportOf(const QString& path, const HistoryRequest& request)
{
    PosixLedgerFile file(path.toStdString());
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int code = runHistoryExport(request, file, out, err);
    // Writing left the position at the end, and C requires repositioning before a stream turns
    // from writing to reading.
    std::rewind(out);
    QByteArray text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        text.append(buffer, static_cast<qsizetype>(n));
    std::fclose(out);
    std::fclose(err);
    return {code, text};
}

// The three rows make one consistent history: 3600 seconds used in June, which the rollover takes
// from 3600 to 0, then 60 in July, from 0 to 60.
const QByteArray header = QByteArray(Ledger::Header) + '\n';
const QByteArray june = "2026-06-01,session,2026-06-16T10:00:00+02:00,2026-06-16T11:00:00+02:00,3600,ppp0,dropped,0,3600\n";
const QByteArray rollover = "2026-07-01,rollover,2026-07-01T08:00:00+02:00,2026-07-01T08:00:00+02:00,0,,,3600,0\n";
// The connection is Home, "fast": its comma needs the field quoted and its own quotes are doubled,
// so both rules of CSV quoting are tried.
const QByteArray july = "2026-07-01,session,2026-07-02T10:00:00+02:00,2026-07-02T10:01:00+02:00,60,\"Home, \"\"fast\"\"\",open,0,60\n";

} // namespace

void TestLedgerFile::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestLedgerFile::append_makesTheFolderAndTheHeaderOnce()
{
    PosixLedgerFile file(path().toStdString());
    std::string error;
    QVERIFY2(file.append("a\n", "h\n", error), error.c_str());
    QVERIFY2(file.append("b\n", "h\n", error), error.c_str());
    QCOMPARE(readFile(path()), QByteArray("h\na\nb\n"));
    QCOMPARE(QFileInfo(path()).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    std::string text;
    QCOMPARE(file.readAll(text, 100, error), LedgerFile::Read::Ok);
    QCOMPARE(text, std::string("h\na\nb\n"));
    // A reader that holds the start reads on from where it stopped.
    QCOMPARE(file.readFrom(4, text, 100, error), LedgerFile::Read::Ok);
    QCOMPARE(text, std::string("b\n"));
    QCOMPARE(file.readFrom(6, text, 100, error), LedgerFile::Read::Ok);
    QCOMPARE(text, std::string());
    QVERIFY2(file.replace("new\n", error), error.c_str());
    QCOMPARE(file.readFrom(6, text, 100, error), LedgerFile::Read::Failed);
    QCOMPARE(readFile(path()), QByteArray("new\n"));
    QVERIFY(!QFile::exists(path() + ".new"));
}

void TestLedgerFile::readAll_refusesWhatIsNoPlainFile_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("missing") << "missing";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a pipe nobody writes") << "fifo";
    QTest::newRow("over the limit") << "large";
    // As a file-sync service holds one: busy for the moment, not broken.
    QTest::newRow("under another's lease") << "leased";
}

void TestLedgerFile::readAll_refusesWhatIsNoPlainFile()
{
    QFETCH(QString, what);
    QDir().mkpath(QFileInfo(path()).path());
    if (what == "folder")
        QVERIFY(QDir().mkpath(path()));
    else if (what == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
    else if (what == "large")
        writeFile(path(), QByteArray(101, 'x'));
    int leased = -1;
    if (what == "leased") {
        writeFile(path(), QByteArray(Ledger::Header) + '\n');
        // The lease's break is told by SIGIO, which would end this test.
        std::signal(SIGIO, SIG_IGN);
        leased = ::open(QFile::encodeName(path()).constData(), O_RDONLY);
        QVERIFY(leased >= 0);
        QVERIFY2(::fcntl(leased, F_SETLEASE, F_WRLCK) == 0, std::strerror(errno));
    }
    PosixLedgerFile file(path().toStdString());
    std::string text;
    std::string error;
    const LedgerFile::Read got = file.readAll(text, 100, error);
    if (leased >= 0) {
        ::fcntl(leased, F_SETLEASE, F_UNLCK);
        ::close(leased);
    }
    QCOMPARE(got, what == "missing"  ? LedgerFile::Read::Missing
                  : what == "leased" ? LedgerFile::Read::Busy
                                     : LedgerFile::Read::Failed);
    QVERIFY(text.empty());
    QCOMPARE(error.empty(), what == "missing");
}

// A file size limit stands in for a full disk: the write stops part way.
void TestLedgerFile::appendCutShort_leavesWholeLines()
{
    PosixLedgerFile file(path().toStdString());
    std::string error;
    QVERIFY(file.append(june.toStdString(), header.toStdString(), error));
    const qint64 size = QFileInfo(path()).size();

    // By default SIGXFSZ ends the process; ignored, it lets the write past the limit fail with
    // EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Room for 10 bytes more: the july row is longer, so only its beginning fits.
    small.rlim_cur = static_cast<rlim_t>(size + 10);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is only kept here and checked once the old limit is back, since a failed check
    // leaves the function and would leave the limit on the later tests.
    const bool appended = file.append(july.toStdString(), header.toStdString(), error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);

    QVERIFY(!appended);
    QVERIFY2(QString::fromStdString(error).contains("history.csv"), error.c_str());
    // The 10 bytes that did fit must be gone again, or the next row would be joined to them.
    QCOMPARE(readFile(path()), header + june);
    QVERIFY(file.append(july.toStdString(), header.toStdString(), error));
    QVERIFY(Ledger::read(readFile(path()).toStdString()).ok);
}

void TestLedgerFile::setAside_neverOverwritesAnEarlierOne()
{
    PosixLedgerFile file(path().toStdString());
    std::string error;
    writeFile(path(), "first");
    const std::string a = file.setAside(error);
    writeFile(path(), "second");
    const std::string b = file.setAside(error);
    QVERIFY(!a.empty() && !b.empty() && a != b);
    QCOMPARE(readFile(QString::fromStdString(a)), QByteArray("first"));
    QCOMPARE(readFile(QString::fromStdString(b)), QByteArray("second"));
    QVERIFY(!QFile::exists(path()));
}

void TestLedgerFile::ledger_setsABrokenFileAsideAndBeginsAnew_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("garbage") << "garbage";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a pipe") << "fifo";
    QTest::newRow("over the limit") << "large";
}

void TestLedgerFile::ledger_setsABrokenFileAsideAndBeginsAnew()
{
    QFETCH(QString, what);
    QByteArray kept;
    if (what == "folder") {
        QVERIFY(QDir().mkpath(path()));
    } else if (what == "fifo") {
        QDir().mkpath(QFileInfo(path()).path());
        QCOMPARE(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
    } else if (what == "large") {
        // june is 96 bytes. The division rounds down, so one row more always passes the limit: a
        // limit of 960 would give 11 rows, 1056 bytes.
        kept = header + june.repeated(static_cast<qsizetype>(Ledger::MaxFileBytes / static_cast<std::size_t>(june.size()) + 1));
        writeFile(path(), kept);
    } else {
        // The bad row ends in a newline, so it is a whole line that is wrong, not the torn tail of
        // a write cut short.
        kept = header + june + "2026-06-01,session,???\n";
        writeFile(path(), kept);
    }
    PosixLedgerFile file(path().toStdString());
    FixedClock clock;
    std::vector<std::string> reports;
    SessionLedger ledger(file, clock, [] { return std::string("ppp0"); },
                         [&](const std::string& text) { reports.push_back(text); });
    ledger.loaded(120, 0);
    ledger.sessionStarted(120);
    ledger.sessionEnded(5, SessionLog::SessionEnd::Dropped);

    QCOMPARE(reports.size(), std::size_t{1});
    const QStringList aside = asides(path());
    QCOMPARE(aside.size(), 1);
    QVERIFY(QString::fromStdString(reports[0]).contains(aside[0]));
    const QString asidePath = QFileInfo(path()).path() + '/' + aside[0];
    // kept is empty for the folder and the pipe; reading the pipe here would wait for a writer.
    if (!kept.isEmpty())
        QCOMPARE(readFile(asidePath), kept);
    const Ledger::ReadResult read = Ledger::read(readFile(path()).toStdString());
    QVERIFY(read.ok);
    QCOMPARE(read.rows.size(), std::size_t{2});
    // The 120 seconds loaded plus the session's 5 are carried into the new file, though the old
    // one could not be read.
    QCOMPARE(Ledger::periods(read.rows).back().used, std::int64_t{125});
}

void TestLedgerFile::export_printsThePeriodAndWritesNothing_data()
{
    QTest::addColumn<bool>("json");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QByteArray>("expected");
    // The period printed is the latest in the file, 2026-07-01, so the june row is left out.
    QTest::newRow("csv, this period") << false << false << header + rollover + july;
    QTest::newRow("csv, all") << false << true << header + june + rollover + july;
    QTest::newRow("json, this period")
        << true << false
        << QByteArray("{\"period\":\"2026-07-01\",\"kind\":\"rollover\",\"start\":\"2026-07-01T08:00:00+02:00\",\"end\":\"2026-07-01T08:00:00+02:00\",\"seconds\":0,\"connection\":\"\",\"ended\":\"\",\"used_before\":3600,\"used_after\":0}\n"
                      "{\"period\":\"2026-07-01\",\"kind\":\"session\",\"start\":\"2026-07-02T10:00:00+02:00\",\"end\":\"2026-07-02T10:01:00+02:00\",\"seconds\":60,\"connection\":\"Home, \\\"fast\\\"\",\"ended\":\"open\",\"used_before\":0,\"used_after\":60}\n");
}

void TestLedgerFile::export_printsThePeriodAndWritesNothing()
{
    QFETCH(bool, json);
    QFETCH(bool, all);
    QFETCH(QByteArray, expected);
    // A torn last line and superseded checkpoint lines, as a running program leaves them.
    const QByteArray earlier = QByteArray(july).replace(",60,", ",30,").replace(",0,60\n", ",0,30\n").replace("10:01:00", "10:00:30");
    // earlier is july's own session at 30 seconds, with the same start, so the line after it
    // replaces it. june.left(30) stops after "2026-06-16T" with no newline. Neither may reach the
    // output, and neither makes the file count as broken.
    const QByteArray text = header + june + rollover + earlier + july + june.left(30);
    writeFile(path(), text);
    const QDateTime modified = QFileInfo(path()).lastModified();
    const auto [code, out] = exportOf(path(), {json, all});
    QCOMPARE(code, 0);
    QCOMPARE(out, expected);
    QCOMPARE(readFile(path()), text);
    QCOMPARE(QFileInfo(path()).lastModified(), modified);
    QCOMPARE(QDir(QFileInfo(path()).path()).entryList(QDir::Files).size(), 1);

    QFile::remove(path());
    const auto [noFile, nothing] = exportOf(path(), {json, all});
    // No history yet is a success: CSV still prints its header, JSON nothing, and the file is not
    // created.
    QCOMPARE(noFile, 0);
    QCOMPARE(nothing, json ? QByteArray() : header);
    QVERIFY(!QFile::exists(path()));
}

void TestLedgerFile::export_ofABrokenFile_failsAndLeavesIt()
{
    const QByteArray text = header + "not,a,row\n";
    writeFile(path(), text);
    const auto [code, out] = exportOf(path(), {});
    QCOMPARE(code, 1);
    QVERIFY(out.isEmpty());
    QCOMPARE(readFile(path()), text);
    QVERIFY(asides(path()).isEmpty());

    // Output that cannot be written is a failure too.
    writeFile(path(), header + june);
    PosixLedgerFile file(path().toStdString());
    // Writes to /dev/full fail with ENOSPC. Output this short stays in the stream's buffer until a
    // flush, so the export has to flush before it settles its exit code.
    std::FILE* full = std::fopen("/dev/full", "w");
    QVERIFY(full);
    std::FILE* err = std::tmpfile();
    QCOMPARE(runHistoryExport({}, file, full, err), 1);
    std::fclose(full);
    std::fclose(err);
}

void TestLedgerFile::defaultPath_followsTheStateFolderAndTheStoresName()
{
    qputenv("XDG_STATE_HOME", "/srv/state");
    QCOMPARE(PosixLedgerFile::defaultPath("vadizi"), std::string("/srv/state/vadizi/history.csv"));
    QCOMPARE(PosixLedgerFile::defaultPath("work"), std::string("/srv/state/work/history.csv"));
    qputenv("XDG_STATE_HOME", "relative/state");
    qputenv("HOME", "/home/u");
    QCOMPARE(PosixLedgerFile::defaultPath("vadizi"), std::string("/home/u/.local/state/vadizi/history.csv"));
    qunsetenv("XDG_STATE_HOME");
}

QTEST_GUILESS_MAIN(TestLedgerFile)
#include "tst_LedgerFile.moc"

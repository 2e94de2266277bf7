#include "PppdHangUp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

// Which pid a pid file may lead to: a run folder and a process table of the
// test's own, so that every lie a file can tell is tried.
class TestPppdHangUp : public QObject {
    Q_OBJECT
private slots:
    void owner_data();
    void owner();
    void manyStrayFiles_areWalkedWithinBounds();
};

namespace {

// QTemporaryDir deletes its folder when the Tree goes out of scope, so a row cannot see files left
// by the row before.
struct Tree {
    QTemporaryDir dir;
    QString run() const { return dir.path() + "/run"; }
    QString proc() const { return dir.path() + "/proc"; }
    Tree()
    {
        QDir().mkpath(run());
        QDir().mkpath(proc());
    }
    void write(const QString& path, const QByteArray& text, int mode = 0644)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        // Set explicitly because the umask trims the mode of a newly created file; the 0666 row
        // needs its write bits for group and others to be really there.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)) == 0);
    }
    // A process with `comm`, holding `target` as descriptor 3 (its fdinfo `info`).
    void process(int pid, const QByteArray& comm, const QByteArray& target, const QByteArray& info = {})
    {
        const QString p = proc() + "/" + QString::number(pid);
        write(p + "/comm", comm);
        QDir().mkpath(p + "/fd");
        // Entries under fd are symbolic links, as in the real /proc. The target need not exist, so
        // this works on a machine without /dev/ppp.
        QVERIFY(::symlink(target.constData(), QFile::encodeName(p + "/fd/3").constData()) == 0);
        write(p + "/fdinfo/3", info);
    }
    PppdHangUp dialer() const { return PppdHangUp({run().toStdString(), proc().toStdString()}); }
};

} // namespace

void TestPppdHangUp::owner_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("comm");
    QTest::addColumn<QByteArray>("holds");
    QTest::addColumn<QByteArray>("fdinfo");
    QTest::addColumn<int>("owner"); // 0: none
    const QByteArray ppp = "/dev/ppp", tun = "/dev/net/tun";
    const QByteArray onPpp0 = "pos:\t0\nflags:\t02\niff:\tppp0\n";
    QTest::newRow("pppd's own file") << "ppp0.pid" << QByteArray("4242\n") << 0644 << QByteArray("pppd\n") << ppp << QByteArray() << 4242;
    QTest::newRow("no line break") << "ppp0.pid" << QByteArray("4242") << 0644 << QByteArray("pppd\n") << ppp << QByteArray() << 4242;
    QTest::newRow("linkname file naming the link") << "ppp-isp.pid" << QByteArray("4242\nppp0\n") << 0644 << QByteArray("pppd\n") << ppp << QByteArray() << 4242;
    // The file name does not say ppp0, so the second line has to; ppp1 there means that the pid
    // belongs to another link.
    QTest::newRow("linkname file of another link") << "ppp-isp.pid" << QByteArray("4242\nppp1\n") << 0644 << QByteArray("pppd\n") << ppp << QByteArray() << 0;
    QTest::newRow("linkname file without a link") << "ppp-isp.pid" << QByteArray("4242\n") << 0644 << QByteArray("pppd\n") << ppp << QByteArray() << 0;
    // Holding /dev/net/tun does not tell which link it serves, so the iff line in fdinfo has to
    // name ppp0. The /dev/ppp rows pass with an empty fdinfo.
    QTest::newRow("a tun device on the link") << "ppp0.pid" << QByteArray("4242\n") << 0644 << QByteArray("pppd\n") << tun << onPpp0 << 4242;
    // ppp01 begins with ppp0, so comparing only the start of the name would wrongly match.
    QTest::newRow("a tun device on another link") << "ppp0.pid" << QByteArray("4242\n") << 0644 << QByteArray("pppd\n") << tun << QByteArray("iff:\tppp01\n") << 0;
    QTest::newRow("a pid reused by a shell") << "ppp0.pid" << QByteArray("4242\n") << 0644 << QByteArray("bash\n") << ppp << QByteArray() << 0;
    QTest::newRow("a pppd holding no link") << "ppp0.pid" << QByteArray("4242\n") << 0644 << QByteArray("pppd\n") << QByteArray("/dev/null") << QByteArray() << 0;
    // Only 4242 is in the process table, so 4343 has no folder there.
    QTest::newRow("a process gone") << "ppp0.pid" << QByteArray("4343\n") << 0644 << QByteArray("pppd\n") << ppp << QByteArray() << 0;
    QTest::newRow("a file anyone may write") << "ppp0.pid" << QByteArray("4242\n") << 0666 << QByteArray("pppd\n") << ppp << QByteArray() << 0;
    QTest::newRow("init") << "ppp0.pid" << QByteArray("1\n") << 0644 << QByteArray("pppd\n") << ppp << QByteArray() << 0;
    // To kill(), 0 means the caller's own process group, not a process.
    QTest::newRow("a process group") << "ppp0.pid" << QByteArray("0\n") << 0644 << QByteArray("pppd\n") << ppp << QByteArray() << 0;
    // Dropping the sign would give 4242, a process that passes the other checks, so the sign
    // itself must rule the text out.
    QTest::newRow("negative") << "ppp0.pid" << QByteArray("-4242\n") << 0644 << QByteArray("pppd\n") << ppp << QByteArray() << 0;
    // Twenty nines exceed even an unsigned 64-bit integer, so this tries a number that overflows
    // while being read.
    QTest::newRow("digits past any pid") << "ppp0.pid" << QByteArray("99999999999999999999\n") << 0644 << QByteArray("pppd\n") << ppp << QByteArray() << 0;
    QTest::newRow("a word") << "ppp0.pid" << QByteArray("pppd\n") << 0644 << QByteArray("pppd\n") << ppp << QByteArray() << 0;
    // The first line alone would be accepted; the 4096 bytes after it are what get the file
    // refused.
    QTest::newRow("a long file") << "ppp0.pid" << QByteArray("4242\n") + QByteArray(4096, 'x') << 0644 << QByteArray("pppd\n") << ppp << QByteArray() << 0;
    QTest::newRow("empty") << "ppp0.pid" << QByteArray() << 0644 << QByteArray("pppd\n") << ppp << QByteArray() << 0;
}

void TestPppdHangUp::owner()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, text);
    QFETCH(int, mode);
    QFETCH(QByteArray, comm);
    QFETCH(QByteArray, holds);
    QFETCH(QByteArray, fdinfo);
    QFETCH(int, owner);
    Tree t;
    t.write(t.run() + "/" + file, text, mode);
    t.process(4242, comm, holds, fdinfo);
    std::string why;
    const auto pid = t.dialer().owner("ppp0", why);
    QCOMPARE(pid.value_or(0), owner);
    // hangUp is called only where no owner was found, and must then report that nobody was asked.
    // 4242 is an invented number that a real process on the test machine may happen to have.
    if (!pid)
        QVERIFY(!t.dialer().hangUp("ppp0").asked);
}

void TestPppdHangUp::manyStrayFiles_areWalkedWithinBounds()
{
    Tree t;
    // Twice as many entries as the walk takes: the folder's own order (not
    // the names') decides which of them it reaches.
    constexpr int Strays = 8192;
    for (int i = 0; i < Strays; ++i)
        t.write(t.run() + QString("/ppp-stray%1.pid").arg(i), "4242\nppp9\n");
    t.write(t.run() + "/ppp-isp.pid", "4242\nppp0\n");
    // A pid file reached through a link is not pppd's own.
    QVERIFY(::symlink(QFile::encodeName(t.run() + "/ppp-isp.pid").constData(),
                      QFile::encodeName(t.run() + "/ppp1.pid").constData()) == 0);
    std::vector<std::string> order;
    {
        const std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(QFile::encodeName(t.run()).constData()), ::closedir);
        QVERIFY(d);
        while (const dirent* e = ::readdir(d.get()))
            order.emplace_back(e->d_name);
    }
    QCOMPARE(order.size(), std::size_t(Strays + 4));
    // A rewrite keeps a file's place in the folder. The first stray the walk
    // meets names ppp0, the last names ppp2: the first is found, the last
    // lies past the bound.
    const auto isStray = [](const std::string& n) { return n.rfind("ppp-stray", 0) == 0; };
    const auto near = std::find_if(order.begin(), order.end(), isStray);
    const auto far = std::find_if(order.rbegin(), order.rend(), isStray);
    QVERIFY(near != order.end() && std::distance(order.begin(), near) < 16);
    QVERIFY(far != order.rend() && std::distance(order.rbegin(), far) < 16);
    t.write(t.run() + "/" + QString::fromStdString(*near), "4242\nppp0\n");
    t.write(t.run() + "/" + QString::fromStdString(*far), "4242\nppp2\n");
    t.process(4242, "pppd\n", "/dev/ppp");
    std::string why;
    QCOMPARE(t.dialer().owner("ppp0", why).value_or(0), 4242);
    QCOMPARE(t.dialer().owner("ppp2", why).value_or(0), 0);
    QCOMPARE(t.dialer().owner("ppp1", why).value_or(0), 0);
    // A name that would lead out of the run folder is no interface.
    QCOMPARE(t.dialer().owner("../run/ppp-isp", why).value_or(0), 0);

    // A chosen link name's file is opened by its path, wherever the walk
    // would have stopped: its pppd is counted and can be hung up.
    const std::string farName = far->substr(4, far->size() - 8);
    QCOMPARE(t.dialer().owner("ppp2", why, {"no such name", farName}).value_or(0), 4242);
    const auto named = t.dialer().linkNames({farName});
    QVERIFY(std::count(named.begin(), named.end(), std::make_pair(std::string("ppp2"), farName)) == 1);
    const auto walked = t.dialer().linkNames();
    QVERIFY(std::none_of(walked.begin(), walked.end(), [](const auto& n) { return n.first == "ppp2"; }));
}

QTEST_APPLESS_MAIN(TestPppdHangUp)
#include "tst_PppdHangUp.moc"

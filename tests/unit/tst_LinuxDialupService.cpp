#include "DialupProbe.h"
#include "Fakes.h"
#include "LinuxDialupService.h"

#include <QByteArray>
#include <QList>
#include <QTest>

// <net/if.h> before the kernel's headers, which then leave its names alone.
#include <net/if.h>

#include <linux/if_arp.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <vector>

using Listing = DialupService::Listing;
// Lets Listing be the type of a test column, for addColumn and QFETCH.
Q_DECLARE_METATYPE(Listing)

namespace {

// A link counts as connected only with both flags set; rows below give each flag alone and expect
// no connection.
constexpr unsigned UpRunning = IFF_UP | IFF_RUNNING;

// Builds header, payload and then zero bytes up to a multiple of four, because the next message in
// a datagram must start aligned. The stated length leaves that padding out: link(3, ...) has 26
// payload bytes, so it states 42 and takes up 44. A non-zero lengthOverride states a false length
// while the real bytes stay as they are; 0 stands for the computed length, so a stated length of 0
// cannot be asked for.
QByteArray message(std::uint16_t type, const QByteArray& payload, std::uint32_t lengthOverride = 0)
{
    nlmsghdr header{};
    header.nlmsg_len = lengthOverride ? lengthOverride : NLMSG_LENGTH(payload.size());
    header.nlmsg_type = type;
    header.nlmsg_flags = NLM_F_MULTI;
    header.nlmsg_seq = 1;
    QByteArray bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes += payload;
    bytes.append(NLMSG_ALIGN(bytes.size()) - bytes.size(), '\0');
    return bytes;
}

// A link as the kernel reports it, with its name attribute, whose odd length
// makes the next message start on padding.
QByteArray link(int index, unsigned short type, unsigned flags)
{
    ifinfomsg info{};
    info.ifi_family = AF_UNSPEC;
    info.ifi_index = index;
    info.ifi_type = type;
    info.ifi_flags = flags;
    QByteArray payload(reinterpret_cast<const char*>(&info), sizeof info);
    const QByteArray name = "link" + QByteArray::number(index);
    rtattr attribute{};
    attribute.rta_type = IFLA_IFNAME;
    // The length counts the attribute's own 4-byte header, the name and its closing NUL: for
    // "link3", 4 + 5 + 1 = 10.
    attribute.rta_len = RTA_LENGTH(name.size() + 1);
    payload += QByteArray(reinterpret_cast<const char*>(&attribute), sizeof attribute);
    payload += name;
    payload += '\0';
    return message(RTM_NEWLINK, payload);
}

// The payload is a single int, which serves both NLMSG_DONE and NLMSG_ERROR here: 0 for success, a
// negated errno value for a failure.
QByteArray status(std::uint16_t type, int code)
{
    return message(type, QByteArray(reinterpret_cast<const char*>(&code), sizeof code));
}

QByteArray done(int code = 0) { return status(NLMSG_DONE, code); }

// The far end of a socket handed to the service in the kernel's place: it
// holds the reply datagrams ready, then ends the stream so that a service
// waiting for more reads an end instead of hanging.
class FakeKernel {
public:
    // The replies are queued before the service has sent its request, so no second thread is
    // needed. SOCK_SEQPACKET keeps each send a datagram of its own. Only the writing half is shut
    // down, which leaves request() able to read. If the pair or a send fails, ready() returns
    // false.
    explicit FakeKernel(const QList<QByteArray>& datagrams)
    {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
            return;
        serviceEnd_ = ends[0];
        kernelEnd_ = ends[1];
        for (const QByteArray& d : datagrams)
            if (::send(kernelEnd_, d.constData(), d.size(), 0) != d.size())
                sendFailed_ = true;
        ::shutdown(kernelEnd_, SHUT_WR);
    }
    // Leaves the service's end alone: closing it here too could hit a descriptor number that has
    // been reused since.
    ~FakeKernel()
    {
        if (kernelEnd_ >= 0)
            ::close(kernelEnd_);
    }
    FakeKernel(const FakeKernel&) = delete;
    FakeKernel& operator=(const FakeKernel&) = delete;

    bool ready() const { return serviceEnd_ >= 0 && !sendFailed_; }
    int serviceEnd() const { return serviceEnd_; }
    // With the far end gone, a send from the service fails. Resetting the number keeps the
    // destructor from closing it a second time.
    void hangUp()
    {
        ::close(kernelEnd_);
        kernelEnd_ = -1;
    }
    // Does not wait: if the service sent nothing, the result is an empty array and the test fails
    // instead of hanging.
    QByteArray request() const
    {
        char buffer[256];
        const ssize_t got = ::recv(kernelEnd_, buffer, sizeof buffer, MSG_DONTWAIT);
        return got < 0 ? QByteArray() : QByteArray(buffer, int(got));
    }

private:
    int serviceEnd_ = -1;
    int kernelEnd_ = -1;
    bool sendFailed_ = false;
};

// EBADF is the error for a number that names no open descriptor, so any other failure still counts
// as open.
bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

// No listener can be made: the service is left to dump at every query.
int noWatch()
{
    errno = EACCES;
    return -1;
}

// The listener's far end: each call of `open` makes a new pair of sockets,
// through which the test plays the kernel's link notifications.
class FakeWatch {
public:
    ~FakeWatch()
    {
        for (int fd : kernelEnds_)
            ::close(fd);
    }
    int open()
    {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
            return -1;
        kernelEnds_.push_back(ends[1]);
        serviceEnds_.push_back(ends[0]);
        return ends[0];
    }
    // Whether a notification waits unread at the service's end.
    bool waiting() const
    {
        char c;
        return !serviceEnds_.empty() && ::recv(serviceEnds_.back(), &c, 1, MSG_DONTWAIT | MSG_PEEK) > 0;
    }
    int opened() const { return int(kernelEnds_.size()); }
    bool notify()
    {
        const QByteArray news = link(4, ARPHRD_PPP, 0);
        return !kernelEnds_.empty()
               && ::send(kernelEnds_.back(), news.constData(), news.size(), MSG_DONTWAIT) == news.size();
    }
    void end() { ::shutdown(kernelEnds_.back(), SHUT_WR); }

private:
    std::vector<int> kernelEnds_;
    std::vector<int> serviceEnds_; // the service closes these
};

} // namespace

class TestLinuxDialupService : public QObject {
    Q_OBJECT
private slots:
    void reply_data();
    void reply();
    void socketCannotBeMade_fails();
    void sendFails_fails();
    void failingListing_oneMessagePerCall_data();
    void failingListing_oneMessagePerCall();
    void dumpsOnlyAfterNews_data();
    void dumpsOnlyAfterNews();
    void managedLinks_leftOut_data();
    void managedLinks_leftOut();
};

void TestLinuxDialupService::reply_data()
{
    QTest::addColumn<QList<QByteArray>>("datagrams");
    QTest::addColumn<Listing>("listing");
    QTest::addColumn<bool>("connected");

    const auto ok = Listing::Ok;
    const auto failed = Listing::Failed;
    QTest::newRow("no links") << QList<QByteArray>{done()} << ok << false;
    QTest::newRow("ppp up and running")
        << QList<QByteArray>{link(1, ARPHRD_LOOPBACK, UpRunning) + link(3, ARPHRD_PPP, UpRunning) + done()}
        << ok << true;
    QTest::newRow("ppp up, not running")
        << QList<QByteArray>{link(3, ARPHRD_PPP, IFF_UP | IFF_POINTOPOINT) + done()} << ok << false;
    QTest::newRow("ppp running, not up")
        << QList<QByteArray>{link(3, ARPHRD_PPP, IFF_RUNNING) + done()} << ok << false;
    QTest::newRow("only other types up")
        << QList<QByteArray>{link(1, ARPHRD_LOOPBACK, UpRunning) + link(2, ARPHRD_ETHER, UpRunning)
                             + link(3, ARPHRD_NONE, UpRunning) + link(4, ARPHRD_PPP + 1, UpRunning) + done()}
        << ok << false;
    // A link that is down is no active connection: the lowest of those up decides.
    QTest::newRow("lowest ppp listed last, down")
        << QList<QByteArray>{link(7, ARPHRD_PPP, UpRunning) + link(5, ARPHRD_PPP, IFF_UP) + done()}
        << ok << true;
    QTest::newRow("lowest ppp listed last, up")
        << QList<QByteArray>{link(7, ARPHRD_PPP, IFF_UP) + link(5, ARPHRD_PPP, UpRunning) + done()}
        << ok << true;
    QTest::newRow("second ppp up, first down")
        << QList<QByteArray>{link(4, ARPHRD_PPP, 0) + link(6, ARPHRD_PPP, UpRunning) + done()} << ok << true;
    QTest::newRow("over several datagrams")
        << QList<QByteArray>{link(1, ARPHRD_LOOPBACK, UpRunning) + message(NLMSG_NOOP, {}),
                             link(9, ARPHRD_PPP, IFF_UP), link(8, ARPHRD_PPP, UpRunning), done()}
        << ok << true;

    QTest::newRow("error reply") << QList<QByteArray>{status(NLMSG_ERROR, -EPERM)} << failed << false;
    QTest::newRow("error after links")
        << QList<QByteArray>{link(3, ARPHRD_PPP, UpRunning), status(NLMSG_ERROR, -EINVAL)} << failed << false;
    QTest::newRow("done reports a failure")
        << QList<QByteArray>{link(3, ARPHRD_PPP, UpRunning) + done(-EMSGSIZE)} << failed << false;
    QTest::newRow("done without its status")
        << QList<QByteArray>{link(3, ARPHRD_PPP, UpRunning) + message(NLMSG_DONE, {})} << failed << false;
    QTest::newRow("length below a header")
        << QList<QByteArray>{message(RTM_NEWLINK, QByteArray(16, '\0'), 8)} << failed << false;
    QTest::newRow("length beyond the datagram")
        << QList<QByteArray>{link(3, ARPHRD_PPP, UpRunning) + message(RTM_NEWLINK, QByteArray(16, '\0'), 400)}
        << failed << false;
    QTest::newRow("link without its whole header")
        << QList<QByteArray>{message(RTM_NEWLINK, QByteArray(8, '\0')) + done()} << failed << false;
    QTest::newRow("datagram shorter than a header") << QList<QByteArray>{QByteArray(8, '\0')} << failed << false;
    QTest::newRow("ends without done") << QList<QByteArray>{link(3, ARPHRD_PPP, UpRunning)} << failed << false;
    QTest::newRow("ends at once") << QList<QByteArray>{} << failed << false;
    QTest::newRow("message a link dump never sends")
        << QList<QByteArray>{message(RTM_NEWADDR, QByteArray(16, '\0')) + done()} << failed << false;
    QTest::newRow("datagram larger than any the kernel sends")
        << QList<QByteArray>{message(RTM_NEWLINK, QByteArray(40000, '\0')) + done()} << failed << false;
}

// Makes one query without a listener, then looks at it from the kernel's end: the request must
// have been a link dump, and the service must have closed its socket whether the listing succeeded
// or failed.
void TestLinuxDialupService::reply()
{
    QFETCH(QList<QByteArray>, datagrams);
    QFETCH(Listing, listing);
    QFETCH(bool, connected);

    FakeKernel kernel(datagrams);
    QVERIFY(kernel.ready());
    LinuxDialupService service([&] { return kernel.serviceEnd(); }, noWatch);

    const DialupService::Answer answer = service.query();
    QCOMPARE(answer.listing, listing);
    QCOMPARE(answer.firstConnected, connected);

    const QByteArray request = kernel.request();
    // 16 bytes of netlink header and 16 of ifinfomsg, 32 in all.
    QCOMPARE(request.size(), int(NLMSG_LENGTH(sizeof(ifinfomsg))));
    nlmsghdr header;
    // Copied out, since the array's bytes need not be aligned for an nlmsghdr.
    std::memcpy(&header, request.constData(), sizeof header);
    QCOMPARE(header.nlmsg_type, std::uint16_t(RTM_GETLINK));
    QCOMPARE(header.nlmsg_flags, std::uint16_t(NLM_F_REQUEST | NLM_F_DUMP));

    // Four queries a second would run out of descriptors within minutes.
    QVERIFY(!isOpen(kernel.serviceEnd()));
}

void TestLinuxDialupService::socketCannotBeMade_fails()
{
    LinuxDialupService service(
        [] {
            errno = EMFILE;
            return -1;
        },
        noWatch);
    QCOMPARE(service.query().listing, Listing::Failed);
}

// A good reply is already queued when the far end closes, and it stays readable. A service that
// ignored the failed send would read it and answer Ok, so Failed can only come from noticing the
// send. The socket must be closed on this path too.
void TestLinuxDialupService::sendFails_fails()
{
    FakeKernel kernel({done()});
    QVERIFY(kernel.ready());
    kernel.hangUp();
    LinuxDialupService service([&] { return kernel.serviceEnd(); }, noWatch);
    QCOMPARE(service.query().listing, Listing::Failed);
    QVERIFY(!isOpen(kernel.serviceEnd()));
}

void TestLinuxDialupService::failingListing_oneMessagePerCall_data()
{
    QTest::addColumn<bool>("noSocket");
    QTest::addColumn<QList<QByteArray>>("datagrams");
    QTest::newRow("no socket") << true << QList<QByteArray>{};
    QTest::newRow("error reply") << false << QList<QByteArray>{status(NLMSG_ERROR, -ENOBUFS)};
    // The second message states 3 bytes, less than a header, so the up link before it must not
    // rescue the listing.
    QTest::newRow("malformed reply")
        << false << QList<QByteArray>{link(2, ARPHRD_PPP, UpRunning) + message(RTM_NEWLINK, {}, 3)};
}

void TestLinuxDialupService::failingListing_oneMessagePerCall()
{
    QFETCH(bool, noSocket);
    QFETCH(QList<QByteArray>, datagrams);

    // The service keeps its real listener here: with it in place as well, a
    // failed listing is never kept as the answer.
    std::vector<std::unique_ptr<FakeKernel>> kernels;
    // Each dump uses up one socket pair, so every attempt gets a new FakeKernel; the vector keeps
    // them alive for as long as the service may use them.
    LinuxDialupService service([&]() -> int {
        if (noSocket) {
            errno = ENFILE;
            return -1;
        }
        kernels.push_back(std::make_unique<FakeKernel>(datagrams));
        return kernels.back()->serviceEnd();
    });
    RecordingDialog dialog;
    DialupProbe probe(service, dialog);

    // The count must equal the call number: a repeated failure is shown again each time, and never
    // twice within one call.
    for (int call = 1; call <= 3; ++call) {
        QCOMPARE(int(probe.ChkOnline()), 0);
        QCOMPARE(int(dialog.shown.size()), call);
        QCOMPARE(dialog.shown.back().text, std::string("Contact the system administrator"));
        QCOMPARE(dialog.shown.back().title, std::string("Error"));
        QCOMPARE(dialog.shown.back().style, 16);
    }
}

void TestLinuxDialupService::dumpsOnlyAfterNews_data()
{
    // `news`: what the listener hears before each query, one character a
    // query: a digit, that many notifications; 'e', its end; 'w' and 'E',
    // one notification and the end, each followed by the event loop's word
    // that the listener is readable. `dumps`: what each dump in turn answers
    // ('1' connected, '0' not, 'F' failed). `dumped`: which queries dumped
    // ('d') or answered from the last dump ('.'). `watched`: an event loop
    // watches the listener, so only its word makes a query read it;
    // `unread`: a notification is left waiting at the end; 'b', a burst of
    // as many notifications as a link flapping among many sends.
    QTest::addColumn<bool>("watched");
    QTest::addColumn<bool>("unread");
    QTest::addColumn<bool>("listener");
    QTest::addColumn<QString>("news");
    QTest::addColumn<QString>("dumps");
    QTest::addColumn<QString>("dumped");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("listeners");

    QTest::newRow("nothing heard: the first dump holds") << false << false << true << "000" << "1" << "d.." << "111" << 1;
    QTest::newRow("a notification: a new dump") << false << false << true << "010" << "10" << "dd." << "100" << 1;
    QTest::newRow("many notifications: one dump") << false << false << true << "090" << "01" << "dd." << "011" << 1;
    QTest::newRow("listener ends: dump, then listen afresh")
        << false << false << true << "0e00" << "011" << "ddd." << "0111" << 2;
    QTest::newRow("failed dump is not kept") << false << false << true << "0000" << "FF1" << "ddd." << "FF11" << 1;
    QTest::newRow("no listener: a dump every time") << false << false << false << "000" << "101" << "ddd" << "101" << 0;
    QTest::newRow("watched: news waits for the loop's word")
        << true << true << true << "0100" << "10" << "d..." << "1111" << 1;
    QTest::newRow("watched: the loop's word brings a dump")
        << true << false << true << "0w00" << "10" << "dd.." << "1000" << 1;
    QTest::newRow("watched: news gathered before the word, one dump with it")
        << true << false << true << "0900w0" << "01" << "d...d." << "000011" << 1;
    QTest::newRow("watched: a burst gathered before the word, one dump for all of it")
        << true << false << true << "0bw00" << "01" << "d.d.." << "00111" << 1;
    QTest::newRow("a burst: one dump for all of it") << false << false << true << "0b00" << "01" << "dd.." << "0111" << 1;
    QTest::newRow("watched: the listener ends, the new one is read until watched again")
        << true << false << true << "0E00" << "011" << "ddd." << "0111" << 2;
    QTest::newRow("watched, no listener: a dump every time")
        << true << false << false << "000" << "101" << "ddd" << "101" << 0;
}

void TestLinuxDialupService::dumpsOnlyAfterNews()
{
    QFETCH(bool, watched);
    QFETCH(bool, unread);
    QFETCH(bool, listener);
    QFETCH(QString, news);
    QFETCH(QString, dumps);
    QFETCH(QString, dumped);
    QFETCH(QString, answers);
    QFETCH(int, listeners);

    std::vector<std::unique_ptr<FakeKernel>> kernels;
    FakeWatch watch;
    LinuxDialupService service(
        [&]() -> int {
            const int n = int(kernels.size());
            if (n >= dumps.size())
                return -1;
            const QChar a = dumps.at(n);
            kernels.push_back(std::make_unique<FakeKernel>(
                a == QLatin1Char('F') ? QList<QByteArray>{status(NLMSG_ERROR, -EBUSY)}
                                      : QList<QByteArray>{link(3, ARPHRD_PPP, a == QLatin1Char('1') ? UpRunning : 0)
                                                          + done()}));
            return kernels.back()->serviceEnd();
        },
        [&] { return listener ? watch.open() : noWatch(); });

    QString seenDumps, seenAnswers;
    for (int q = 0; q < news.size(); ++q) {
        const QChar n = news.at(q);
        if (n == QLatin1Char('e') || n == QLatin1Char('E'))
            watch.end();
        else if (n == QLatin1Char('w'))
            QVERIFY(watch.notify());
        else if (n == QLatin1Char('b'))
            for (int i = 0; i < 150; ++i)
                QVERIFY(watch.notify());
        else
            for (int i = 0; i < n.digitValue(); ++i)
                QVERIFY(watch.notify());
        if (n == QLatin1Char('w') || n == QLatin1Char('E'))
            service.listenerReadable();
        const std::size_t before = kernels.size();
        const DialupService::Answer a = service.query();
        service.watchListener(watched); // as the loop's owner says after each query
        seenDumps += kernels.size() > before ? QLatin1Char('d') : QLatin1Char('.');
        seenAnswers += a.listing != Listing::Ok ? QLatin1Char('F') : a.firstConnected ? QLatin1Char('1') : QLatin1Char('0');
    }
    QCOMPARE(seenDumps, dumped);
    QCOMPARE(seenAnswers, answers);
    QCOMPARE(watch.opened(), listeners);
    QCOMPARE(watch.waiting(), unread);
}

void TestLinuxDialupService::managedLinks_leftOut_data()
{
    // Links are named "link<index>" in the dump; `managed` says which a
    // connection manager runs.
    QTest::addColumn<QByteArray>("dump");
    QTest::addColumn<QStringList>("managed");
    QTest::addColumn<bool>("connected");

    const QByteArray downThenUp = link(3, ARPHRD_PPP, IFF_UP) + link(5, ARPHRD_PPP, UpRunning) + done();
    QTest::newRow("nothing managed: the lowest up decides") << downThenUp << QStringList{} << true;
    QTest::newRow("the lowest managed: the next decides") << downThenUp << QStringList{"link3"} << true;
    QTest::newRow("the one up managed: none of the rest is up") << downThenUp << QStringList{"link5"} << false;
    QTest::newRow("both managed") << downThenUp << QStringList{"link5", "link3"} << false;
    QTest::newRow("a managed name of another type changes nothing")
        << link(2, ARPHRD_ETHER, UpRunning) + link(4, ARPHRD_PPP, UpRunning) + done() << QStringList{"link2"} << true;
    QTest::newRow("a prefix of the name is another name")
        << link(12, ARPHRD_PPP, UpRunning) + done() << QStringList{"link1"} << true;
}

void TestLinuxDialupService::managedLinks_leftOut()
{
    QFETCH(QByteArray, dump);
    QFETCH(QStringList, managed);
    QFETCH(bool, connected);

    std::vector<std::string> names;
    for (const QString& m : managed)
        names.push_back(m.toStdString());
    std::vector<std::unique_ptr<FakeKernel>> kernels;
    FakeWatch watch;
    LinuxDialupService service(
        [&] {
            kernels.push_back(std::make_unique<FakeKernel>(QList<QByteArray>{dump}));
            return kernels.back()->serviceEnd();
        },
        [&] { return watch.open(); });

    const DialupService::Answer answer = service.queryUnmanaged(names, {});
    QCOMPARE(answer.listing, Listing::Ok);
    QCOMPARE(answer.firstConnected, connected);
    // The dump is kept whole: a change of what the manager runs needs no new one.
    QVERIFY(service.tellsOfChanges());
    QCOMPARE(service.queryUnmanaged({}, {}).listing, Listing::Ok);
    QCOMPARE(service.queryUnmanaged(names, {}).firstConnected, connected);
    QCOMPARE(int(kernels.size()), 1);
}

// The moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLinuxDialupService)
#include "tst_LinuxDialupService.moc"

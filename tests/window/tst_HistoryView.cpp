#include "HistoryChart.h"
#include "HistoryView.h"
#include "LedgerFakes.h"
#include "PosixLedgerFile.h"
#include "SessionLedger.h"
#include "WindowRig.h"

#include <QComboBox>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>

// The history window over a file of rows, and the window's way to it.
class TestHistoryView : public QObject {
    Q_OBJECT
private slots:
    void currentPeriod_showsItsDaysForecastAndRows();
    void earlierPeriod_isChosenFromTheSelector();
    void shownView_followsTheLedger();
    void followedView_readsOnlyWhatIsNewAndShowsWhatAFreshOneShows();
    void brokenFile_isToldNotDrawn_data();
    void brokenFile_isToldNotDrawn();
    void ctrlH_asksForTheHistory();
    void realWindow_writesSetupAndRolloverRowsToTheRealFile();
};

namespace {

// The last two fields are the used seconds before and after the row, and each row starts where the
// one above ended: 0 + 3600, 3600 - 600 = 3000, 3000 + 1800 = 4800. The quoted field holds a
// comma, which must not split it.
const std::string june =
    "2026-06-01,session,2026-06-03T20:00:00+02:00,2026-06-03T21:00:00+02:00,3600,ppp0,dropped,0,3600\n"
    "2026-06-01,setup,2026-06-04T10:00:00+02:00,2026-06-04T10:00:00+02:00,-600,,,3600,3000\n"
    "2026-06-01,session,2026-06-29T20:00:00+02:00,2026-06-29T20:30:00+02:00,1800,\"Home, fast\",closed,3000,4800\n";
// Carries on from june: the rollover starts at its 4800 and ends at 0, so the two are joined in
// that order.
const std::string july =
    "2026-07-01,rollover,2026-07-01T08:00:00+02:00,2026-07-01T08:00:00+02:00,0,,,4800,0\n"
    "2026-07-01,session,2026-07-02T20:00:00+02:00,2026-07-02T20:01:00+02:00,60,ppp0,killed,0,60\n";

struct View {
    MemoryLedgerFile file;
    HistoryView view{file, [] { return HistoryView::Now{108000, 60, 0, {10, 7, 2026}}; }};
    explicit View(const std::string& text)
    {
        file.exists = true;
        file.text = text;
        view.reload();
    }
    QComboBox* periods() { return view.findChild<QComboBox*>(QStringLiteral("Periods")); }
    QTableView* table() { return view.findChild<QTableView*>(QStringLiteral("Sessions")); }
    int rowCount() { return table()->model()->rowCount(); }
    QString cell(int row, int column) { return table()->model()->index(row, column).data().toString(); }
    QString outlook() { return view.findChild<QLabel*>(QStringLiteral("Outlook"))->text(); }
    const LedgerDays& days() { return view.findChild<HistoryChart*>()->days(); }
};

} // namespace

void TestHistoryView::currentPeriod_showsItsDaysForecastAndRows()
{
    View v(std::string(Ledger::Header) + "\n" + june + july);
    QCOMPARE(v.periods()->count(), 2);
    QVERIFY(v.periods()->itemText(0).contains(QStringLiteral("2026-07-01")));
    QCOMPARE(v.rowCount(), 2);
    QCOMPARE(v.cell(1, 2), QStringLiteral("0:01:00"));
    QCOMPARE(v.cell(1, 4), QStringLiteral("killed"));
    // The 10th of a 31-day month: 22 days left, today included, for 29:59:00.
    QCOMPARE(v.outlook(), QStringLiteral("Days left: 22   Daily budget: 01:21:46"));
    QCOMPARE(v.days().online.size(), std::size_t{31});
    QCOMPARE(v.days().online[1], std::int64_t{60});
    QCOMPARE(v.days().pace[30], std::int64_t{108000});
    v.view.resize(500, 400);
    v.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v.view));
    QVERIFY(!v.view.grab().isNull());
}

void TestHistoryView::earlierPeriod_isChosenFromTheSelector()
{
    View v(std::string(Ledger::Header) + "\n" + june + july);
    v.periods()->setCurrentIndex(1);
    QCOMPARE(v.rowCount(), 3);
    QCOMPARE(v.cell(1, 2), QStringLiteral("-0:10:00"));
    QCOMPARE(v.cell(2, 3), QStringLiteral("Home, fast"));
    QCOMPARE(v.outlook(), QStringLiteral("Used in this period: 1:20:00"));
    QCOMPARE(v.days().first.month, std::int16_t{6});
    QCOMPARE(v.days().online.size(), std::size_t{30});
    QCOMPARE(v.days().online[28], std::int64_t{1800});
    QCOMPARE(v.days().usedBy[29], std::int64_t{4800});
    v.periods()->setCurrentIndex(0);
    QCOMPARE(v.rowCount(), 2);
}

// A view left open while the count writes: each row shows as it comes, the
// period chosen and the rows scrolled to stay; a hidden view reads nothing.
void TestHistoryView::shownView_followsTheLedger()
{
    std::string text = std::string(Ledger::Header) + "\n" + june + july;
    for (int n = 0; n < 60; ++n)
        text += "2026-07-01,session,2026-07-03T" + std::to_string(10 + n / 6) + ":" + std::to_string(10 + n % 6 * 5)
                + ":00+02:00,2026-07-03T23:00:00+02:00,1,ppp0,dropped,0,1\n";
    View v(text);
    ObservedLedgerFile writes(v.file);
    writes.onWritten([&v, &writes] { v.view.followLedger(writes.lastWriteAppended()); });
    HandLedgerClock wall;
    wall.day = 10;
    wall.month = 7;
    SessionLedger ledger(writes, wall, [] { return std::string("ppp0"); }, {});
    v.view.resize(600, 480);
    v.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v.view));
    QCOMPARE(v.rowCount(), 62);
    QScrollBar* bar = v.table()->verticalScrollBar();
    QVERIFY(bar->maximum() > 10);
    bar->setValue(10);

    ledger.sessionStarted(120);
    QTRY_COMPARE(v.rowCount(), 63);
    QCOMPARE(v.cell(62, 4), QStringLiteral("open"));
    QCOMPARE(bar->value(), 10);
    wall.seconds = 30;
    ledger.sessionCheckpoint(30);
    QTRY_COMPARE(v.cell(62, 2), QStringLiteral("0:00:30"));
    QCOMPARE(v.rowCount(), 63);

    v.periods()->setCurrentIndex(1);
    QCOMPARE(v.rowCount(), 3);
    ledger.periodStarted(150, 0);
    QTRY_COMPARE(v.periods()->count(), 3);
    QCOMPARE(v.periods()->currentIndex(), 2);
    QCOMPARE(v.rowCount(), 3);

    v.periods()->setCurrentIndex(0);
    QCOMPARE(v.rowCount(), 1);
    v.view.hide();
    ledger.usedTimeSet(0, 600);
    QTest::qWait(50);
    QCOMPARE(v.rowCount(), 1);
    v.view.show();
    QCOMPARE(v.rowCount(), 2);
}

namespace {

// Every cell of the table and the outlook, as the user reads them.
QStringList shown(View& v)
{
    QStringList cells{v.outlook(), QString::number(v.periods()->count())};
    for (int r = 0; r < v.rowCount(); ++r)
        for (int c = 0; c < v.table()->model()->columnCount(); ++c)
            cells << v.cell(r, c);
    return cells;
}

} // namespace

// A long period followed through a session's checkpoints, its end, a setup
// change, a new period and a compaction: each append costs the bytes it
// added, not the file, and the view shows what a view opened afresh on the
// same file shows.
void TestHistoryView::followedView_readsOnlyWhatIsNewAndShowsWhatAFreshOneShows()
{
    std::string text = std::string(Ledger::Header) + "\n" + june + july;
    for (int n = 0; n < 2000; ++n)
        text += "2026-07-01,session,2026-07-0" + std::to_string(3 + n / 500) + "T1" + std::to_string(n / 60 % 10) + ":"
                + std::to_string(10 + n % 60 / 2) + ":0" + std::to_string(n % 2) + "+02:00,2026-07-03T23:00:00+02:00,"
                + std::to_string(n % 40) + ",ppp0,dropped,0," + std::to_string(n % 40) + "\n";
    View v(text);
    ObservedLedgerFile writes(v.file);
    writes.onWritten([&v, &writes] { v.view.followLedger(writes.lastWriteAppended()); });
    HandLedgerClock wall;
    wall.day = 10;
    wall.month = 7;
    SessionLedger ledger(writes, wall, [] { return std::string("ppp0"); }, {});
    ledger.open();
    const int opened = v.file.wholeReads;
    v.view.resize(600, 480);
    v.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v.view));
    QCOMPARE(v.file.wholeReads, opened + 1);
    // The chart's days too, which the followed view keeps row by row.
    const auto same = [&v] {
        View fresh(v.file.text);
        return shown(fresh) == shown(v) && fresh.days() == v.days();
    };
    const auto step = [&v](const std::function<void()>& write, const char* what) {
        const std::size_t length = v.file.text.size();
        const std::size_t readBefore = v.file.bytesRead;
        const int wholeBefore = v.file.wholeReads;
        write();
        QTest::qWait(0);
        QCoreApplication::processEvents();
        const std::size_t added = v.file.text.size() - length;
        if (v.file.wholeReads != wholeBefore || v.file.bytesRead - readBefore > added + 1)
            return QStringLiteral("%1: read %2 bytes, %3 whole, for %4 added")
                .arg(QLatin1String(what)).arg(v.file.bytesRead - readBefore).arg(v.file.wholeReads - wholeBefore).arg(added);
        return QString();
    };
    QCOMPARE(step([&] { ledger.sessionStarted(120); }, "start"), QString());
    QVERIFY(same());
    for (int secs = 30; secs <= 90; secs += 30) {
        wall.seconds = secs;
        QCOMPARE(step([&] { ledger.sessionCheckpoint(secs); }, "checkpoint"), QString());
    }
    QVERIFY(same());
    QCOMPARE(v.cell(v.rowCount() - 1, 2), QStringLiteral("0:01:30"));
    QCOMPARE(step([&] { ledger.sessionEnded(100, SessionLog::SessionEnd::Dropped); }, "end"), QString());
    QCOMPARE(step([&] { ledger.usedTimeSet(220, 300); }, "setup"), QString());
    QVERIFY(same());
    QCOMPARE(step([&] { ledger.periodStarted(300, 0); }, "rollover"), QString());
    QVERIFY(same());
    QCOMPARE(v.periods()->count(), 3);

    // Written anew, as a compaction writes it: read whole.
    const int whole = v.file.wholeReads;
    std::string error;
    QVERIFY(writes.replace(Ledger::fileText(Ledger::read(v.file.text).rows), error));
    QTRY_COMPARE(v.file.wholeReads, whole + 1);
    QVERIFY(same());
}

void TestHistoryView::brokenFile_isToldNotDrawn_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("unreadable");
    QTest::newRow("garbage") << QByteArray("period,kind\n\x01\x02") << false;
    QTest::newRow("unreadable") << QByteArray() << true;
}

void TestHistoryView::brokenFile_isToldNotDrawn()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, unreadable);
    MemoryLedgerFile file;
    file.exists = true;
    file.text = text.toStdString();
    file.failRead = unreadable;
    HistoryView view(file, [] { return HistoryView::Now{54000, 0, 0, {10, 7, 2026}}; });
    view.reload();
    QVERIFY(view.findChild<QLabel*>(QStringLiteral("Outlook"))->text().startsWith(QStringLiteral("The history cannot be read")));
    QCOMPARE(view.findChild<QTableView*>()->model()->rowCount(), 0);
    QCOMPARE(view.periodCount(), 1);
    QCOMPARE(file.text, text.toStdString());
    QVERIFY(file.asides.empty());
}

void TestHistoryView::ctrlH_asksForTheHistory()
{
    WindowRig::resetStore();
    WindowRig rig;
    FrmMain& window = rig.start();
    const QList<QWidget*> before = window.findChildren<QWidget*>();
    QSignalSpy asked(&window, &FrmMain::historyRequested);
    QVERIFY(rig.restoreActive());
    QTest::keyClick(&window, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(asked.count(), 1);
    // The same children as before show that the window only sends the signal and builds no history
    // view itself.
    QCOMPARE(window.findChildren<QWidget*>(), before);
}

// The real window and the real file: a new month at start, then a used
// time entered in the setup panel.
void TestHistoryView::realWindow_writesSetupAndRolloverRowsToTheRealFile()
{
    QTemporaryDir state;
    QVERIFY(state.isValid());
    PosixLedgerFile file((state.path() + QStringLiteral("/vadizi/history.csv")).toStdString());
    // Not the hand clock that the window goes by, so the dates in the rows are left out of the
    // checks below.
    PosixLedgerClock clock;
    std::vector<std::string> reports;
    SessionLedger ledger(file, clock, {}, [&](const std::string& text) { reports.push_back(text); });
    // The hand clock says June; the store last saw May.
    WindowRig::resetStore({{"TimeAllowance", "36000"}, {"TimeEllapsed", "1800"}, {"CurrentMonth", "5"}});
    WindowRig rig;
    // Gets the ledger by pointer, so it is declared after it and destroyed before it.
    FrmMain window(rig.store, rig.probe, rig.clock, rig.alerts, QStringLiteral("."), nullptr, &ledger);
    // Only the start and the clicks below may write rows, so no tick may come in between.
    window.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("CmdSetup")), Qt::LeftButton);
    // Must follow the click on CmdSetup, since opening the panel fills the fields from the store.
    // 2.5 h are 9000 s.
    window.findChild<QLineEdit*>(QStringLiteral("TxtTTime(1)"))->setText(QStringLiteral("2.5"));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
    QCOMPARE(WindowRig::stored("TimeEllapsed").value_or(""), std::string("9000"));

    std::string text;
    std::string error;
    QCOMPARE(file.readAll(text, Ledger::MaxFileBytes, error), LedgerFile::Read::Ok);
    const Ledger::ReadResult read = Ledger::read(text);
    QVERIFY2(read.ok, read.error.c_str());
    QCOMPARE(read.rows.size(), std::size_t{2});
    QVERIFY(read.rows[0].kind == LedgerRow::Kind::Rollover);
    QCOMPARE(read.rows[0].usedBefore, std::int64_t{1800});
    QVERIFY(read.rows[1].kind == LedgerRow::Kind::Setup);
    // 0 and not 1800, because the rollover had cleared the used time before the setup row was
    // written.
    QCOMPARE(read.rows[1].usedBefore, std::int64_t{0});
    QCOMPARE(read.rows[1].usedAfter, std::int64_t{9000});
    QCOMPARE(Ledger::periods(read.rows).back().used, std::int64_t{9000});
    QVERIFY(reports.empty());
}

VADIZI_WINDOW_TEST_MAIN(TestHistoryView)
#include "tst_HistoryView.moc"

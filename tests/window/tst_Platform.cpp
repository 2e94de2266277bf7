/*
 * Runs three platform services against the real Qt and the operating system: a modal message box,
 * today's date and the delivery of process signals. The message box and signal tests depend on a
 * running event loop, one to close the box from inside and the other to receive the signal. Each
 * test builds its service on the stack, so rows share no service object.
 */
#include "QtMessageDialog.h"
#include "SignalRelay.h"
#include "SystemClock.h"

#include <QApplication>
#include <QDate>
#include <QAbstractButton>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <csignal>

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void messageIsAModalStopBox_data();
    void messageIsAModalStopBox();
    void clockGivesTodaysDate();
    void signalsArriveOnTheEventLoop_data();
    void signalsArriveOnTheEventLoop();
};

// Over the window while it is open; a window of its own while the window is
// minimized, which a window manager never hides with its owner.
void TestPlatform::messageIsAModalStopBox_data()
{
    QTest::addColumn<bool>("minimized");
    QTest::newRow("window open") << false;
    QTest::newRow("window minimized") << true;
}

void TestPlatform::messageIsAModalStopBox()
{
    QFETCH(bool, minimized);
    QWidget window;
    if (minimized)
        window.showMinimized();
    else
        window.show();
    QtMessageDialog dialog;
    dialog.setParentWindow(&window);
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    QWidget* parent = nullptr;
    Qt::WindowType type = Qt::Widget;
    QTimer closer;
    // show() holds the test while the box is open, so the box is examined from this timer. The
    // values are copied to locals because they are compared after the box has closed, and the
    // click on OK lets show() return.
    connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A tick may come before the box is up. The timer repeats, so the next tick, 20 ms later,
        // looks again.
        if (!box)
            return;
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        buttons = static_cast<int>(box->buttons().size());
        parent = box->parentWidget();
        type = box->windowType();
        box->button(QMessageBox::Ok)->click();
    });
    closer.start(20);
    dialog.show("Contact the system administrator", "Dial-up", MessageDialog::StopIcon);
    QCOMPARE(text, QStringLiteral("Contact the system administrator"));
    QCOMPARE(title, QStringLiteral("Dial-up"));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
    QCOMPARE(parent, minimized ? nullptr : &window);
    QCOMPARE(type, minimized ? Qt::Window : Qt::Dialog);
}

void TestPlatform::clockGivesTodaysDate()
{
    SystemClock clock;
    QDate before, after;
    CalendarDate today;
    do { // a midnight between the readings tries again
        before = QDate::currentDate();
        today = clock.today();
        after = QDate::currentDate();
    } while (before != after);
    QCOMPARE(int(today.day), before.day());
    QCOMPARE(int(today.month), before.month());
}

void TestPlatform::signalsArriveOnTheEventLoop_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void TestPlatform::signalsArriveOnTheEventLoop()
{
    QFETCH(int, number);
    SignalRelay relay;
    // The spy has to listen before the signal is raised. wait() counts emissions made while it
    // waits, so a relay that emitted inside raise() itself would fail here.
    QSignalSpy received(&relay, &SignalRelay::received);
    std::raise(number); // would end the test program if it were not relayed
    QVERIFY(received.wait());
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toInt(), number);
}

QTEST_MAIN(TestPlatform)
#include "tst_Platform.moc"

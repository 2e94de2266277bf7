/*
 * A DialupProbe is driven with a scripted service in place of the real one and a dialog that
 * records its messages. Each test sets the service's answers, calls ChkOnline() and checks three
 * things: the value returned, the number of messages shown and the number of queries made. Two of
 * the tests also call the probe again from inside an open message, where a second message must not
 * appear.
 */
#include "DialupProbe.h"
#include "Fakes.h"

#include <QTest>

#include <deque>
#include <functional>

using Listing = DialupService::Listing;
Q_DECLARE_METATYPE(Listing)

namespace {

// Answers from a queue; when the queue runs dry it repeats `steady`.
struct ScriptedService : DialupService {
    // Used up from the front, one for each query, before `steady` takes over.
    std::deque<Answer> answers;
    Answer steady{Listing::Ok, false};
    int queries = 0;

    Answer query() override
    {
        // Counted before the early return, so repeats of `steady` count as well.
        ++queries;
        if (answers.empty())
            return steady;
        // Copied out first, because pop_front() destroys the element.
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
};

// While its message is open it runs `whileOpen`, as the timer does from the
// nested event loop of a real modal message.
struct ReentrantDialog : RecordingDialog {
    std::function<void()> whileOpen;
    void show(const std::string& text, const std::string& title, int style) override
    {
        // Recorded before the hook runs, so a nested call finds this message already counted. The
        // hook runs before show() returns, while the outer ChkOnline() is still waiting.
        RecordingDialog::show(text, title, style);
        if (whileOpen)
            whileOpen();
    }
};

// A failed QCOMPARE leaves only this helper: the test is marked failed, but its caller carries on.
void verifyAdministratorMessage(const RecordingDialog::Shown& shown)
{
    QCOMPARE(shown.text, std::string("Contact the system administrator"));
    QCOMPARE(shown.title, std::string("Error"));
    QCOMPARE(shown.style, 16);
}

} // namespace

class TestDialupProbe : public QObject {
    Q_OBJECT
private slots:
    void answer_data();
    void answer();
    void asksAfreshAndTellsEachFailingCall();
    void callWhileMessageOpen_doesNotStackAMessage_data();
    void callWhileMessageOpen_doesNotStackAMessage();
    void unavailableService_toldOnceThenQuietFalse();
};

void TestDialupProbe::answer_data()
{
    QTest::addColumn<Listing>("listing");
    QTest::addColumn<bool>("firstConnected");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("message");
    // -1 is the answer for connected and 0 for everything else, so a caller must not test for 1.
    QTest::newRow("first connected") << Listing::Ok << true << -1 << false;
    QTest::newRow("none, or first not connected") << Listing::Ok << false << 0 << false;
    QTest::newRow("listing failed") << Listing::Failed << false << 0 << true;
    // A failed listing outweighs the connected flag that comes with it: the answer is 0 and the
    // message is shown.
    QTest::newRow("listing failed, stray connected flag") << Listing::Failed << true << 0 << true;
    QTest::newRow("no service") << Listing::Unavailable << false << 0 << true;
}

void TestDialupProbe::answer()
{
    QFETCH(Listing, listing);
    QFETCH(bool, firstConnected);
    QFETCH(int, expected);
    QFETCH(bool, message);

    ScriptedService service;
    service.steady = {listing, firstConnected};
    RecordingDialog dialog;
    DialupProbe probe(service, dialog);

    const std::int16_t got = probe.ChkOnline();
    QCOMPARE(int(got), expected);
    QCOMPARE(service.queries, 1);
    QCOMPARE(int(dialog.shown.size()), message ? 1 : 0);
    if (message)
        verifyAdministratorMessage(dialog.shown.front());
}

void TestDialupProbe::asksAfreshAndTellsEachFailingCall()
{
    ScriptedService service;
    service.answers = {{Listing::Ok, true},     {Listing::Ok, false},  {Listing::Failed, false},
                       {Listing::Failed, false}, {Listing::Ok, true},   {Listing::Failed, false}};
    RecordingDialog dialog;
    DialupProbe probe(service, dialog);

    QList<int> results;
    QList<int> messagesAfter;
    for (int i = 0; i < 6; ++i) {
        results.push_back(probe.ChkOnline());
        messagesAfter.push_back(int(dialog.shown.size()));
    }
    QCOMPARE(results, (QList<int>{-1, 0, 0, 0, -1, 0}));
    // The third and fourth calls both fail and the count goes 1, 2: a failure is told again even
    // with no success in between.
    QCOMPARE(messagesAfter, (QList<int>{0, 0, 1, 2, 2, 3}));
    QCOMPARE(service.queries, 6);
    for (const auto& shown : dialog.shown)
        verifyAdministratorMessage(shown);
}

void TestDialupProbe::callWhileMessageOpen_doesNotStackAMessage_data()
{
    // These columns describe the first nested call only; the outer call and the second nested one
    // get the failing `steady` answer.
    QTest::addColumn<Listing>("nestedListing");
    QTest::addColumn<bool>("nestedConnected");
    QTest::addColumn<int>("nestedExpected");
    QTest::newRow("still failing") << Listing::Failed << false << 0;
    QTest::newRow("connected by then") << Listing::Ok << true << -1;
}

void TestDialupProbe::callWhileMessageOpen_doesNotStackAMessage()
{
    QFETCH(Listing, nestedListing);
    QFETCH(bool, nestedConnected);
    QFETCH(int, nestedExpected);

    ScriptedService service;
    service.steady = {Listing::Failed, false};
    ReentrantDialog dialog;
    DialupProbe probe(service, dialog);

    QList<int> nested;
    int depth = 0;
    dialog.whileOpen = [&] {
        // With a working probe the hook runs once. Otherwise the fourth entry stops the recursion,
        // and the message count below fails instead of the stack overflowing.
        if (++depth > 3) // a probe that does stack messages would recurse without end
            return;
        service.answers = {{nestedListing, nestedConnected}};
        nested.push_back(probe.ChkOnline());
        nested.push_back(probe.ChkOnline()); // the queue is dry: failing again
    };

    QCOMPARE(int(probe.ChkOnline()), 0);
    QCOMPARE(int(dialog.shown.size()), 1);
    // The nested calls still give fresh answers: in the "connected by then" row they return -1 and
    // then 0, although the outer call has yet to return.
    QCOMPARE(nested, (QList<int>{nestedExpected, 0}));
    // One query for the outer call and two for the nested ones: an open message silences only
    // further messages, not the asking.
    QCOMPARE(service.queries, 3);

    // Once the user has closed it, the next failing call has its own message.
    dialog.whileOpen = nullptr;
    QCOMPARE(int(probe.ChkOnline()), 0);
    QCOMPARE(int(dialog.shown.size()), 2);
    verifyAdministratorMessage(dialog.shown.back());
}

// Unlike a failed listing, a missing service is told once in the probe's life, and later calls
// return 0 without a message.
void TestDialupProbe::unavailableService_toldOnceThenQuietFalse()
{
    ScriptedService service;
    service.steady = {Listing::Unavailable, false};
    ReentrantDialog dialog;
    DialupProbe probe(service, dialog);
    // Neither of the probe's answers, so the check below fails if the hook never ran.
    int nested = -99;
    dialog.whileOpen = [&] { nested = probe.ChkOnline(); };

    for (int i = 0; i < 5; ++i)
        QCOMPARE(int(probe.ChkOnline()), 0);
    QCOMPARE(nested, 0);
    QCOMPARE(int(dialog.shown.size()), 1);
    verifyAdministratorMessage(dialog.shown.front());
    // Five calls from the loop and one from inside the single message: the service is still asked
    // after its absence has been told.
    QCOMPARE(service.queries, 6);
}

QTEST_GUILESS_MAIN(TestDialupProbe)
#include "tst_DialupProbe.moc"

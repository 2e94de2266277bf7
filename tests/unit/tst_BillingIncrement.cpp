#include "BillingIncrement.h"

#include <QTest>

#include <limits>

// Lets a test table column hold the optional and QFETCH take it out again by type. It has to stand
// at global scope, ahead of the first use as a column.
Q_DECLARE_METATYPE(std::optional<BillingIncrement>)

// The operator's rule for what a session of so many seconds costs.
class TestBillingIncrement : public QObject {
    Q_OBJECT
private slots:
    void charge_data();
    void charge();
    void chargeNeverFallsBelowTheSecondsNorJumpsMoreThanAStep();
    void parse_data();
    void parse();
    void textReadsBackAsTheSameIncrement();
};

void TestBillingIncrement::charge_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("secs");
    QTest::addColumn<int>("charged");
    const int max = std::numeric_limits<std::int32_t>::max();
    QTest::newRow("1/1 counts the seconds") << 1 << 1 << 61 << 61;
    QTest::newRow("1/1, no second yet") << 1 << 1 << 0 << 0;
    QTest::newRow("60/60, first second") << 60 << 60 << 1 << 60;
    QTest::newRow("60/60, five seconds") << 60 << 60 << 5 << 60;
    QTest::newRow("60/60, a whole minute") << 60 << 60 << 60 << 60;
    QTest::newRow("60/60, one second into the second minute") << 60 << 60 << 61 << 120;
    QTest::newRow("60/60, no second yet: begun, so the first increment") << 60 << 60 << 0 << 60;
    QTest::newRow("1/60, no second yet") << 1 << 60 << 0 << 1;
    QTest::newRow("30/6, no second yet") << 30 << 6 << 0 << 30;
    QTest::newRow("60/6, 61 s") << 60 << 6 << 61 << 66;
    QTest::newRow("60/6, 66 s") << 60 << 6 << 66 << 66;
    QTest::newRow("60/6, 67 s") << 60 << 6 << 67 << 72;
    QTest::newRow("30/6, 30 s") << 30 << 6 << 30 << 30;
    QTest::newRow("30/6, 31 s") << 30 << 6 << 31 << 36;
    QTest::newRow("60/1, 1 s") << 60 << 1 << 1 << 60;
    QTest::newRow("60/1, 61 s") << 60 << 1 << 61 << 61;
    QTest::newRow("a counter stepped back is left alone") << 60 << 60 << -5 << -5;
    QTest::newRow("rounding up past the edge stops there") << 3600 << 3600 << max - 10 << max;
    QTest::newRow("the edge itself under 1/1") << 1 << 1 << max << max;
}

void TestBillingIncrement::charge()
{
    QFETCH(int, first);
    QFETCH(int, next);
    QFETCH(int, secs);
    QFETCH(int, charged);
    QCOMPARE(BillingIncrement({first, next}).charge(secs), charged);
}

// Over every scheme of the options dialog: a session never costs less than
// it lasted, never more than one increment beyond it, and never less for
// lasting longer.
void TestBillingIncrement::chargeNeverFallsBelowTheSecondsNorJumpsMoreThanAStep()
{
    // 1/60 and 3600/7 are the lopsided pairs, where one number is far larger than the other. The
    // 8000 seconds below run well past a first part of 3600, so its steps of 7 are reached too.
    const BillingIncrement schemes[] = {{1, 1}, {60, 60}, {60, 6}, {30, 6}, {60, 1}, {30, 30}, {1, 60}, {3600, 7}};
    for (const BillingIncrement& b : schemes) {
        std::int32_t before = 0;
        for (std::int32_t secs = 1; secs <= 8000; ++secs) {
            const std::int32_t c = b.charge(secs);
            const QByteArray where = QByteArray::fromStdString(b.text()) + " at " + QByteArray::number(secs);
            QVERIFY2(c >= secs, where);
            // The larger number is the limit because either part can cause the jump: under 60/6
            // one second costs 60, under 1/60 two seconds cost 61. The comparison is strict, as a
            // full extra increment would mean one step too many.
            QVERIFY2(c < secs + std::max(b.first, b.next), where);
            QVERIFY2(c >= before, where);
            before = c;
        }
    }
}

void TestBillingIncrement::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<BillingIncrement>>("increment");
    // An empty optional is the expected answer for refused text. Both numbers must lie between 1
    // and 3600, so a zero or 3601 on either side is no increment.
    const std::optional<BillingIncrement> none;
    QTest::newRow("60/6") << "60/6" << std::optional<BillingIncrement>({60, 6});
    QTest::newRow("blanks around the numbers") << " 60 / 6\t" << std::optional<BillingIncrement>({60, 6});
    QTest::newRow("the largest") << "3600/3600" << std::optional<BillingIncrement>({3600, 3600});
    QTest::newRow("leading zeros") << "060/06" << std::optional<BillingIncrement>({60, 6});
    QTest::newRow("zero first") << "0/6" << none;
    QTest::newRow("zero next") << "60/0" << none;
    QTest::newRow("beyond an hour") << "3601/1" << none;
    QTest::newRow("one number") << "60" << none;
    QTest::newRow("three numbers") << "60/6/1" << none;
    QTest::newRow("a sign") << "+60/-6" << none;
    QTest::newRow("a fraction") << "1.5/1" << none;
    QTest::newRow("empty") << "" << none;
    QTest::newRow("empty halves") << "/" << none;
    // Twenty digits do not fit even a 64-bit integer, so the text must be refused rather than wrap
    // round to some figure within range.
    QTest::newRow("digits past any figure") << "99999999999999999999/1" << none;
    QTest::newRow("blanks inside a number") << "6 0/6" << none;
}

void TestBillingIncrement::parse()
{
    QFETCH(QString, text);
    QFETCH(std::optional<BillingIncrement>, increment);
    // Comparing the optionals checks both whether the text was accepted and, if so, both numbers.
    QCOMPARE(BillingIncrement::parse(text.toStdString()), increment);
}

void TestBillingIncrement::textReadsBackAsTheSameIncrement()
{
    for (std::int32_t first = 1; first <= BillingIncrement::Most; first += 7)
        for (const std::int32_t next : {1, 6, 59, 60, 61, 999, 1000, 3599, 3600}) {
            const BillingIncrement b{first, next};
            QCOMPARE(BillingIncrement::parse(b.text()), std::optional<BillingIncrement>(b));
        }
}

QTEST_APPLESS_MAIN(TestBillingIncrement)
#include "tst_BillingIncrement.moc"

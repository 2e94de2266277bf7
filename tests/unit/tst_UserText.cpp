#include "Forecast.h"
#include "UserText.h"

#include <QTest>

#include <map>
#include <string>
#include <utility>

// The rules' texts in another language: a translation may reorder or repeat
// the values of its source, and a text it lacks stays English.
class TestUserText : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { UserText::install(nullptr); }
    void arg_data();
    void arg();
    void args_data();
    void args();
    void forecastFollowsTheCatalogue();
};

namespace {

// A catalogue of a few texts, in a made-up language that puts the month first.
std::string lookUp(const char* context, const char* source)
{
    static const std::map<std::pair<std::string, std::string>, std::string> texts{
        {{"Usage", "d MMM"}, "MMMM/dd"},
        {{"Usage", "1 MMM"}, "'the first of' MMMM"},
        {{"Usage", "Runs out at this pace: %1"}, "Out: %1"},
        {{"Usage", "Runs out at this pace: not this period"}, "Lasts the period"},
        {{"Usage", "Daily budget: %1 for %2 days"}, "%2 days of %1, %1 a day"},
    };
    const auto at = texts.find({context, source});
    return at == texts.end() ? std::string() : at->second;
}

} // namespace

void TestUserText::arg_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("want");
    QTest::newRow("the one marker") << "Usage: %1" << "vadizi" << "Usage: vadizi";
    QTest::newRow("the lowest first") << "%2 then %1" << "a" << "%2 then a";
    QTest::newRow("each of it") << "%1 and %1" << "x" << "x and x";
    QTest::newRow("a value holding a marker") << "%1 %2" << "%2" << "%2 %2";
    QTest::newRow("none") << "no marker, 100%" << "x" << "no marker, 100%";
    QTest::newRow("a lone percent at the end") << "50%" << "x" << "50%";
}

void TestUserText::arg()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(QString, want);
    QCOMPARE(QString::fromStdString(UserText::arg(text.toStdString(), value.toStdString())), want);
}

void TestUserText::args_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("want");
    QTest::newRow("in order") << "%1 (%2)" << "a" << "b" << "a (b)";
    QTest::newRow("reordered and repeated") << "%2: %1, %2" << "a" << "b" << "b: a, b";
    // A path or a stored text may hold a marker: it is a value, never filled in.
    QTest::newRow("a first value holding the second's marker") << "%1 (%2)" << "/tmp/a%2b" << "err" << "/tmp/a%2b (err)";
    QTest::newRow("a second value holding the first's marker") << "%1: %2" << "key" << "20h%1" << "key: 20h%1";
    QTest::newRow("a marker beyond the values") << "%1 %3" << "a" << "b" << "a %3";
    QTest::newRow("a lone percent") << "100% %1" << "a" << "b" << "100% a";
}

void TestUserText::args()
{
    QFETCH(QString, text);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, want);
    const std::string a = first.toStdString(), b = second.toStdString();
    QCOMPARE(QString::fromStdString(UserText::args(text.toStdString(), {a, b})), want);
}

void TestUserText::forecastFollowsTheCatalogue()
{
    // 10 of a 20-hour allowance used by 10 January: out on the 20th, 22 days left.
    const Forecast f = makeForecast(72000, 36000, 0, {10, 1, 2027});
    const std::string english = f.text();
    QCOMPARE(QString::fromStdString(english),
             QStringLiteral("Runs out at this pace: 20 Jan\nDaily budget: 00:27:16 for 22 days"));
    UserText::install(lookUp);
    QCOMPARE(QString::fromStdString(f.text()), QStringLiteral("Out: January/20\n22 days of 00:27:16, 00:27:16 a day"));
    // Each case a sentence of its own: the first of a month, and none in the period.
    QCOMPARE(QString::fromStdString(makeForecast(72000, 21177, 15, {20, 1, 2027}).text()).section('\n', 0, 0),
             QStringLiteral("Out: the first of February"));
    QCOMPARE(QString::fromStdString(makeForecast(72000, 3600, 0, {10, 1, 2027}).text()).section('\n', 0, 0),
             QStringLiteral("Lasts the period"));
    QCOMPARE(QString::fromStdString(UserText::usage("Time Exceeded")), QStringLiteral("Time Exceeded"));
    UserText::install(nullptr);
    QCOMPARE(f.text(), english);
}

QTEST_APPLESS_MAIN(TestUserText)
#include "tst_UserText.moc"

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
    void forecastFollowsTheCatalogue();
};

namespace {

// A catalogue of a few texts, in a made-up language that puts the month first.
std::string lookUp(const char* context, const char* source)
{
    static const std::map<std::pair<std::string, std::string>, std::string> texts{
        {{"Usage", "%1 %2"}, "%2/%1"},
        {{"Usage", "Jan"}, "jan"},
        {{"Usage", "Runs out at this pace: %1"}, "Out: %1"},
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

void TestUserText::forecastFollowsTheCatalogue()
{
    // 10 of a 20-hour allowance used by 10 January: out on the 20th, 22 days left.
    const Forecast f = makeForecast(72000, 36000, 0, {10, 1, 2027});
    const std::string english = f.text();
    QCOMPARE(QString::fromStdString(english),
             QStringLiteral("Runs out at this pace: 20 Jan\nDaily budget: 00:27:16 for 22 days"));
    UserText::install(lookUp);
    QCOMPARE(QString::fromStdString(f.text()), QStringLiteral("Out: jan/20\n22 days of 00:27:16, 00:27:16 a day"));
    QCOMPARE(QString::fromStdString(UserText::usage("Time Exceeded")), QStringLiteral("Time Exceeded"));
    UserText::install(nullptr);
    QCOMPARE(f.text(), english);
}

QTEST_APPLESS_MAIN(TestUserText)
#include "tst_UserText.moc"

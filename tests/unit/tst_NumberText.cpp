/*
 * Checks the conversions between numbers and text: strict reading of whole stored values, lenient
 * reading of a typed field, and writing of products, tenths and times. Each direction has a table
 * of rows, and one test chains writing and reading to see that seconds survive the trip. The
 * decimal sign is passed in as an argument, and the results must not depend on the C locale. For
 * that reason initTestCase tries to switch the whole run to a comma locale before the tables are
 * run.
 */
#include "CommaLocale.h"
#include "NumberText.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace NumberText;

class TestNumberText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void textsIgnoreACommaCLocale();
    void readStoredWhole_data();
    void readStoredWhole();
    void readStoredSixteenBit_data();
    void readStoredSixteenBit();
    void readField_data();
    void readField();
    void product_data();
    void product();
    void productReadsBackAsTheSameSeconds();
    void tenths_data();
    void tenths();
    void timeText_data();
    void timeText();
    void clampStopsAtTheEdges();
};

// Every table runs under a comma C locale when one can be had: a Qt program
// sets the C locale from the environment, and the texts must not follow it.
void TestNumberText::initTestCase()
{
    // Static so that the folder lasts for the whole run; a plain local would be deleted on return,
    // before the tests that use the locale.
    static QTemporaryDir folder;
    // If no such locale can be had, the tables still run under the locale in force, and only the
    // test made for the comma locale is skipped.
    if (provideCommaLocale(folder.path().toStdString()))
        std::setlocale(LC_ALL, CommaLocaleName);
}

// Under a comma locale, C functions such as printf would write 3,6. The sign must come from the
// function or its argument instead, as the point and the comma passed to tenths show.
void TestNumberText::textsIgnoreACommaCLocale()
{
    if (!hasCommaLocale())
        QSKIP("no comma locale could be loaded (localedef and the locales sources missing)");
    QCOMPARE(QString::fromStdString(NumberText::product(3.6)), QStringLiteral("3.6"));
    QCOMPARE(QString::fromStdString(NumberText::product(0.5)), QStringLiteral("0.5"));
    QCOMPARE(QString::fromStdString(NumberText::tenths(1.5, ".")), QStringLiteral("1.5"));
    QCOMPARE(QString::fromStdString(NumberText::tenths(16.66, ",")), QStringLiteral("16,7"));
}

// The whole text must be a number, apart from blanks around it, and it is rounded to the nearest
// integer with halves going to the even neighbour. Where `ok` is false, `value` is not looked at.
void TestNumberText::readStoredWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "54000" << "." << true << 54000;
    QTest::newRow("negative") << "-61" << "." << true << -61;
    QTest::newRow("plus sign") << "+7" << "." << true << 7;
    QTest::newRow("blanks around") << "  720 \t" << "." << true << 720;
    QTest::newRow("3.6 rounds up") << "3.6" << "." << true << 4;
    // Halves go to the even side: 2.5 gives 2 and 3.5 gives 4, where rounding halves up would give
    // 3 and 4.
    QTest::newRow("2.5 to even") << "2.5" << "." << true << 2;
    QTest::newRow("3.5 to even") << "3.5" << "." << true << 4;
    QTest::newRow("-2.5 to even") << "-2.5" << "." << true << -2;
    // A comma locale accepts both signs, but a point locale refuses the comma.
    QTest::newRow("point written, comma locale") << "3.6" << "," << true << 4;
    QTest::newRow("comma written, comma locale") << "3,6" << "," << true << 4;
    QTest::newRow("comma in point locale") << "3,6" << "." << false << 0;
    QTest::newRow("lone fraction") << ".5" << "." << true << 0;
    QTest::newRow("trailing point") << "5." << "." << true << 5;
    QTest::newRow("exponent") << "1e3" << "." << true << 1000;
    QTest::newRow("empty") << "" << "." << false << 0;
    QTest::newRow("blank only") << "   " << "." << false << 0;
    QTest::newRow("lone point") << "." << "." << false << 0;
    QTest::newRow("lone sign") << "-" << "." << false << 0;
    QTest::newRow("word") << "abc" << "." << false << 0;
    QTest::newRow("number then word") << "12abc" << "." << false << 0;
    QTest::newRow("two points") << "1.2.3" << "." << false << 0;
    QTest::newRow("inner blank") << "1 2" << "." << false << 0;
    QTest::newRow("nan") << "nan" << "." << false << 0;
    QTest::newRow("inf") << "inf" << "." << false << 0;
    QTest::newRow("int32 max") << "2147483647" << "." << true << 2147483647;
    // The range is checked after rounding: 2147483647.5 goes to the even 2147483648, one past the
    // largest int32.
    QTest::newRow("int32 max plus half rounds out") << "2147483647.5" << "." << false << 0;
    QTest::newRow("int32 min") << "-2147483648" << "." << true << std::numeric_limits<int>::min();
    QTest::newRow("beyond int32") << "2147483648" << "." << false << 0;
    QTest::newRow("beyond double") << "1e999" << "." << false << 0;
    QTest::newRow("very long digits") << QString(5000, QLatin1Char('9')) << "." << false << 0;
    // Too small for a double is not an error and reads as 0, unlike "1e999" above, which is
    // refused for being too large.
    QTest::newRow("below the smallest double reads 0") << "1e-400" << "." << true << 0;
    QTest::newRow("negative, below the smallest double") << "-1e-400" << "." << true << 0;
    QTest::newRow("below the smallest double, plain digits")
        << QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1") << "." << true << 0;
}

void TestNumberText::readStoredWhole()
{
    QFETCH(QString, text);
    QFETCH(QString, decimal);
    QFETCH(bool, ok);
    QFETCH(int, value);
    const auto got = readInt32(text.toStdString(), decimal.toStdString());
    QCOMPARE(got.has_value(), ok);
    // Reading the value of an empty optional would be undefined.
    if (ok)
        QCOMPARE(*got, value);
}

// Same reading with a narrower range: 27.6 rounds to 28, while 40000 fits an int32 but not 16 bits
// and must be refused, not wrapped.
void TestNumberText::readStoredSixteenBit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("day") << "15" << true << 15;
    QTest::newRow("27.6") << "27.6" << true << 28;
    QTest::newRow("32767") << "32767" << true << 32767;
    QTest::newRow("40000 out of range") << "40000" << false << 0;
    QTest::newRow("-32769 out of range") << "-32769" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void TestNumberText::readStoredSixteenBit()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    const auto got = readInt16(text.toStdString(), ".");
    QCOMPARE(got.has_value(), ok);
    if (ok)
        QCOMPARE(int(*got), value);
}

// Unlike readInt32, this reads the longest leading number and ignores the rest, so "12ab" gives 12
// and a text without a number gives 0. There is no failure to report, hence no `ok` column.
void TestNumberText::readField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<double>("value");
    QTest::newRow("1.5") << "1.5" << "." << 1.5;
    QTest::newRow("1..5 stops at the second point") << "1..5" << "." << 1.0;
    QTest::newRow(".5") << ".5" << "." << 0.5;
    QTest::newRow("5.") << "5." << "." << 5.0;
    QTest::newRow("lone point") << "." << "." << 0.0;
    QTest::newRow("empty") << "" << "." << 0.0;
    QTest::newRow("no leading number") << "abc" << "." << 0.0;
    QTest::newRow("leading spaces") << "  7.5" << "." << 7.5;
    QTest::newRow("leading tab, as a stored text reads it") << "\t999" << "." << 999.0;
    QTest::newRow("trailing junk") << "12ab" << "." << 12.0;
    QTest::newRow("negative") << "-3" << "." << -3.0;
    QTest::newRow("exponent") << "1e2" << "." << 100.0;
    // An exponent without digits is not part of the number, so reading stops before the "e".
    QTest::newRow("exponent without digits") << "2e" << "." << 2.0;
    QTest::newRow("comma locale takes the comma") << "1,5" << "," << 1.5;
    QTest::newRow("comma locale takes the point") << "1.5" << "," << 1.5;
    QTest::newRow("point locale stops at a comma") << "1,5" << "." << 1.0;
    // Overflow is held at the largest finite double, where readInt32 refuses the text.
    QTest::newRow("huge reads as the largest double") << "9e999" << "." << std::numeric_limits<double>::max();
    QTest::newRow("below the smallest double reads 0") << "1e-400" << "." << 0.0;
    QTest::newRow("below the smallest double, plain digits")
        << QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1") << "." << 0.0;
    QTest::newRow("huge digits after zeros") << QStringLiteral("0000") + QString(400, QLatin1Char('9')) << "."
                                             << std::numeric_limits<double>::max();
}

void TestNumberText::readField()
{
    QFETCH(QString, text);
    QFETCH(QString, decimal);
    QFETCH(double, value);
    // Qualified because inside the class the plain name means this slot. readInt32 needs no
    // prefix, as no slot shares its name.
    QCOMPARE(NumberText::readField(text.toStdString(), decimal.toStdString()), value);
}

// The text is plain decimal without an exponent, with a point and no trailing zeros.
void TestNumberText::product_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow(".001 h") << .001 * 3600 << "3.6";
    // In binary, 1.11 * 3600 lands just above 3996, and that tiny excess must not appear in the
    // text.
    QTest::newRow("1.11 h") << 1.11 * 3600 << "3996";
    QTest::newRow("15 h") << 15.0 * 3600 << "54000";
    QTest::newRow("7.5 h") << 7.5 * 3600 << "27000";
    QTest::newRow("zero") << 0.0 << "0";
    // A negative zero must lose its sign.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("negative") << -2.5 * 3600 << "-9000";
    QTest::newRow("tiny, no exponent") << 1e-7 << "0.0000001";
    QTest::newRow("huge, no exponent") << 1e16 << "10000000000000000";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "inf";
}

void TestNumberText::product()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(NumberText::product(value)), text);
}

// Writes with a point and reads with a comma as the decimal sign, which readInt32 must accept.
// Adding 0.1 again and again builds up small binary errors, so the values are seldom exact
// multiples of 360. nearbyint rounds halves to even by default, the same rule as readInt32.
void TestNumberText::productReadsBackAsTheSameSeconds()
{
    for (double hours = 0; hours < 100; hours += 0.1) {
        const double secs = hours * 3600;
        const auto back = readInt32(NumberText::product(secs), ",");
        QVERIFY(back.has_value());
        QCOMPARE(*back, int(std::nearbyint(secs)));
    }
}

void TestNumberText::tenths_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("text");
    QTest::newRow("15") << 15.0 << "." << "15.0";
    QTest::newRow("1.5") << 1.5 << "." << "1.5";
    // The divisor is a double; whole-number division would give 16 and hide the rounding of 16.67
    // to 16.7.
    QTest::newRow("16.666") << 60000 / 3600.0 << "." << "16.7";
    QTest::newRow("100") << 100.0 << "." << "100.0";
    QTest::newRow("zero") << 0.0 << "." << "0.0";
    // -0.01 rounds to zero at one decimal, and the minus must go with it.
    QTest::newRow("tiny negative shows no minus") << -0.01 << "." << "0.0";
    QTest::newRow("negative") << -2.0 << "." << "-2.0";
    QTest::newRow("comma locale") << 1.5 << "," << "1,5";
}

void TestNumberText::tenths()
{
    QFETCH(double, value);
    QFETCH(QString, decimal);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(NumberText::tenths(value, decimal.toStdString())), text);
}

// Each part is padded to at least two digits, with the minus sign outside the padding, so -1
// becomes "-01". Parts are not carried over: -61 minutes stays -61.
void TestNumberText::timeText_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("s");
    QTest::addColumn<QString>("text");
    QTest::newRow("15 h") << 15 << 0 << 0 << "15:00:00";
    QTest::newRow("100 h") << 100 << 0 << 0 << "100:00:00";
    QTest::newRow("negative parts") << -1 << -61 << -1 << "-01:-61:-01";
    // The magnitude 2147483648 does not fit an int, so negating the hour as an int would overflow.
    QTest::newRow("int32 min") << std::numeric_limits<int>::min() << 0 << 0 << "-2147483648:00:00";
}

void TestNumberText::timeText()
{
    QFETCH(int, h);
    QFETCH(int, m);
    QFETCH(int, s);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(NumberText::timeText(h, m, s)), text);
}

// 2 to the power of 40 lies far outside int32 on either side and must stop at the nearest limit; a
// plain cast would keep only the low 32 bits, which are 0. Values within the range pass unchanged.
void TestNumberText::clampStopsAtTheEdges()
{
    QCOMPARE(clampToInt32(std::int64_t{1} << 40), std::numeric_limits<std::int32_t>::max());
    QCOMPARE(clampToInt32(-(std::int64_t{1} << 40)), std::numeric_limits<std::int32_t>::min());
    QCOMPARE(clampToInt32(-5), -5);
}

// Runs without an application object, as these conversions need no event loop.
QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_NumberText.moc"

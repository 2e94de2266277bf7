#include "Fakes.h"
#include "UsageMeter.h"

#include <QTest>

#include <cstdlib>
#include <limits>

// Field texts whose seconds leave the double range.
class TestSetupPanelLimits : public QObject {
    Q_OBJECT
private slots:
    void secondsBeyondTheDoubleRange_storeTheLargestDouble_data();
    void secondsBeyondTheDoubleRange_storeTheLargestDouble();
};

void TestSetupPanelLimits::secondsBeyondTheDoubleRange_storeTheLargestDouble_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("stored");
    const double max = std::numeric_limits<double>::max();
    QTest::newRow("allowance beyond a double") << 0 << "9e999" << "TimeAllowance" << max;
    QTest::newRow("allowance whose seconds overflow") << 0 << "1e308" << "TimeAllowance" << max;
    QTest::newRow("used time whose seconds overflow") << 1 << "1e308" << "TimeEllapsed" << max;
    QTest::newRow("negative used time is refused") << 1 << "-1e308" << "TimeEllapsed" << 5400.0;
}

void TestSetupPanelLimits::secondsBeyondTheDoubleRange_storeTheLargestDouble()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, key);
    QFETCH(double, stored);
    Rig rig;
    rig.store.values = {{"TimeAllowance", "54000"}, {"TimeEllapsed", "5400"}, {"CurrentMonth", "6"}};
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    meter.ChkDayMonth();
    meter.CmdSetup_Click();
    rig.window.fields[field] = typed.toStdString();
    meter.CmdSave_Click();

    const std::string text = rig.store.values[key.toStdString()];
    // An exponent, a decimal point or "inf" would fail here, so the maximum has to be written out
    // in all its 309 digits.
    QVERIFY2(text.find_first_not_of("-0123456789") == std::string::npos, text.c_str());
    QCOMPARE(std::strtod(text.c_str(), nullptr), stored);
    // Out of every figure's range, it leaves the loaded figures as they were.
    QCOMPARE(meter.state().Allowance, 54000);
    QCOMPARE(meter.state().Elapsed, 5400);
}

QTEST_APPLESS_MAIN(TestSetupPanelLimits)
#include "tst_SetupPanelLimits.moc"

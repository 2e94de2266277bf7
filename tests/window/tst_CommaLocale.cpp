/*
 * Runs the main window in a process whose locale writes decimals with a comma, and checks that
 * hours shown in the setup fields come back from the settings file as the right seconds. main()
 * sets the locale and a temporary config folder through the environment, then runs the tests. Each
 * data row resets the store, opens the setup panel, types over the fields, saves and reads back
 * what was stored.
 */
#include "CommaLocale.h"
#include "WindowRig.h"

#include <QLocale>

using Keys = QStringList;

// The whole process runs under a German environment, as a user's would:
// QLocale::system() and the C library both use a comma.
class TestCommaLocale : public QObject {
    Q_OBJECT
private slots:
    // Runs after each row, even a failed one, so the old window is gone before the next row
    // empties the settings file.
    void cleanup() { rig.window.reset(); }
    void theLocaleIsInPlace();
    void updateReadsTheCommaItShows_data();
    void updateReadsTheCommaItShows();

private:
    WindowRig rig;
};

void TestCommaLocale::theLocaleIsInPlace()
{
    QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
    // Without it only Qt's side of the locale would be under test.
    if (!hasCommaLocale())
        QSKIP(qPrintable(QStringLiteral("the C library could not load %1 (localedef and the locales package, "
                                        "tools/deps test)").arg(QLatin1String(CommaLocaleName))));
}

void TestCommaLocale::updateReadsTheCommaItShows_data()
{
    QTest::addColumn<Keys>("allowance"); // typed over the allowance field; nothing for untouched
    QTest::addColumn<Keys>("used");
    QTest::addColumn<QString>("storedAllowance");
    QTest::addColumn<QString>("storedUsed");
    QTest::newRow("untouched 1,5 keeps 1.5 h") << Keys{} << Keys{} << "54000" << "5400";
    QTest::newRow("a typed point reads too") << Keys{"2.5"} << Keys{} << "9000" << "5400";
    // With the comma dropped, 2,5 becomes 25, and 25 x 3600 = 90000; the point in the row above
    // gives 2.5 x 3600 = 9000.
    QTest::newRow("a typed comma is dropped") << Keys{"2,5"} << Keys{} << "90000" << "5400";
    QTest::newRow(".001 h is stored as 3.6") << Keys{} << Keys{".001"} << "54000" << "3.6";
}

void TestCommaLocale::updateReadsTheCommaItShows()
{
    QFETCH(Keys, allowance);
    QFETCH(Keys, used);
    QFETCH(QString, storedAllowance);
    QFETCH(QString, storedUsed);
    WindowRig::resetStore({{"TimeEllapsed", "5400"}, {"CurrentMonth", "6"}});
    rig.start(QLocale::system().decimalPoint());
    QVERIFY(rig.restoreActive());
    QTest::mouseClick(rig.element("CmdSetup"), Qt::LeftButton);
    // No TimeAllowance was stored, so this is the default: 54000 / 3600 = 15 hours.
    QCOMPARE(rig.field(0)->text(), QStringLiteral("15,0"));
    QCOMPARE(rig.field(1)->text(), QStringLiteral("1,5"));
    for (const QString& k : allowance)
        QTest::keyClicks(rig.field(0), k);
    rig.field(1)->setFocus();
    for (const QString& k : used)
        QTest::keyClicks(rig.field(1), k);
    QTest::mouseClick(rig.element("CmdSave"), Qt::LeftButton);
    QCOMPARE(QString::fromStdString(WindowRig::stored("TimeAllowance").value_or("")), storedAllowance);
    QCOMPARE(QString::fromStdString(WindowRig::stored("TimeEllapsed").value_or("")), storedUsed);
}

int main(int argc, char* argv[])
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return 2;
    provideCommaLocale(folder.path().toStdString());
    // The environment must be complete before QApplication is constructed, since that is when Qt
    // sets the C library's locale from it.
    qputenv("LC_ALL", CommaLocaleName);
    qputenv("LANG", CommaLocaleName);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
    QApplication app(argc, argv);
    TestCommaLocale test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_CommaLocale.moc"

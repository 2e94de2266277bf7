#include "CommaLocale.h"
#include "WindowRig.h"

#include <QClipboard>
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
    QVERIFY2(hasCommaLocale(), qPrintable(QStringLiteral("the C library could not load %1 (localedef and the "
                                                         "locales package, tools/deps test)")
                                              .arg(QLatin1String(CommaLocaleName))));
}

void TestCommaLocale::updateReadsTheCommaItShows_data()
{
    // Typed over the field (<Paste:text> pastes text); nothing for untouched.
    QTest::addColumn<Keys>("allowance");
    QTest::addColumn<Keys>("used");
    QTest::addColumn<QString>("storedAllowance");
    QTest::addColumn<QString>("storedUsed");
    QTest::newRow("untouched 7,5 and 1,6 keep their seconds") << Keys{} << Keys{} << "27000" << "5939";
    QTest::newRow("a typed point reads too") << Keys{"2.5"} << Keys{} << "9000" << "5939";
    QTest::newRow("a typed comma reads as it shows") << Keys{"2,5"} << Keys{} << "9000" << "5939";
    QTest::newRow("a pasted comma too") << Keys{} << Keys{"<Paste:0,25>"} << "27000" << "900";
    QTest::newRow(".001 h is stored as 3.6") << Keys{} << Keys{",001"} << "27000" << "3.6";
}

void TestCommaLocale::updateReadsTheCommaItShows()
{
    QFETCH(Keys, allowance);
    QFETCH(Keys, used);
    QFETCH(QString, storedAllowance);
    QFETCH(QString, storedUsed);
    WindowRig::resetStore({{"TimeAllowance", "27000"}, {"TimeEllapsed", "5939"}, {"CurrentMonth", "6"}});
    rig.start(QLocale::system().decimalPoint());
    QVERIFY(rig.restoreActive());
    QTest::mouseClick(rig.element("CmdSetup"), Qt::LeftButton);
    QCOMPARE(rig.field(0)->text(), QStringLiteral("7,5"));
    QCOMPARE(rig.field(1)->text(), QStringLiteral("1,6"));
    const auto type = [](QLineEdit* field, const Keys& keys) {
        field->setFocus();
        for (const QString& k : keys) {
            if (k.startsWith(QLatin1String("<Paste:"))) {
                QGuiApplication::clipboard()->setText(k.mid(7).chopped(1));
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClicks(field, k);
            }
        }
    };
    type(rig.field(0), allowance);
    type(rig.field(1), used);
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

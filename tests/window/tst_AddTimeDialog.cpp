#include "AddTimeDialog.h"
#include "Fakes.h"
#include "UsageMeter.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The dialog that adds bought hours to this period, as a keyboard user
// works it: the field named by its label, the Tab order, Enter and Escape,
// the locale's decimal mark, and a refused figure that keeps it open.
class TestAddTimeDialog : public QObject {
    Q_OBJECT
private slots:
    void keyboard_data();
    void keyboard();
    void tabOrder_andNames();
};

namespace {

struct Counted {
    Rig rig;
    UsageMeter meter{rig.window, rig.store, rig.probe, rig.clock, rig.alerts};
    Counted()
    {
        rig.clock.date = {15, 6, 2025};
        rig.store.values = {{"TimeAllowance", "54000"}, {"TimeEllapsed", "600"}, {"CurrentMonth", "6"}};
        meter.ChkDayMonth();
        meter.GetSettings();
    }
};

QLineEdit* field(QDialog& d) { return d.findChild<QLineEdit*>(); }

} // namespace

void TestAddTimeDialog::keyboard_data()
{
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("said");
    QTest::newRow("point, Enter") << "." << "2.5" << int(Qt::Key_Return) << true << 9000 << "";
    QTest::newRow("the locale's comma") << "," << "2,5" << int(Qt::Key_Enter) << true << 9000 << "";
    QTest::newRow("Escape adds nothing") << "." << "2.5" << int(Qt::Key_Escape) << true << 0 << "";
    QTest::newRow("a word stays open") << "." << "two" << int(Qt::Key_Return) << false << 0
                                       << "\"two\" is not a number of hours.";
    QTest::newRow("0 stays open") << "." << "0" << int(Qt::Key_Return) << false << 0 << "Adding 0 hours";
    QTest::newRow("nothing typed stays open") << "." << "" << int(Qt::Key_Return) << false << 0
                                              << "is not a number of hours";
    QTest::newRow("taken back with none added") << "." << "-1" << int(Qt::Key_Return) << false << 0
                                                << "cannot take away 1 hours: only 0.0 hours";
}

void TestAddTimeDialog::keyboard()
{
    QFETCH(QString, decimal);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(bool, closed);
    QFETCH(int, added);
    QFETCH(QString, said);
    Counted c;
    AddTimeDialog dialog(c.meter, decimal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(QApplication::focusWidget(), field(dialog));
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(dialog.isVisible(), !closed);
    QCOMPARE(c.meter.state().Added, added);
    QCOMPARE(c.rig.window.labTime(), added ? std::string("17:20:00") : std::string("14:50:00"));
    if (closed)
        return;
    QLabel* refusal = nullptr;
    for (QLabel* l : dialog.findChildren<QLabel*>())
        if (l->isVisible() && l->text().contains(said))
            refusal = l;
    QVERIFY2(refusal, qPrintable(said));
    QCOMPARE(field(dialog)->accessibleDescription(), refusal->text());
    // The focus stays on the figure, for a better one.
    QCOMPARE(QApplication::focusWidget(), field(dialog));
    QVERIFY(c.rig.store.saves.empty() || c.rig.store.values.count("Seconds") == 0);
}

void TestAddTimeDialog::tabOrder_andNames()
{
    Counted c;
    AddTimeDialog dialog(c.meter, ".");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add time"));
    QLineEdit* hours = field(dialog);
    // Named by its label for a screen reader, and reached by its access key.
    QLabel* label = nullptr;
    for (QLabel* l : dialog.findChildren<QLabel*>())
        if (l->buddy() == hours)
            label = l;
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Add to this &period:"));
    QStringList order;
    for (int i = 0; i < 3; ++i) {
        QWidget* w = QApplication::focusWidget();
        auto* button = qobject_cast<QPushButton*>(w);
        order << (w == hours ? QStringLiteral("hours") : button ? button->text().remove('&') : w->metaObject()->className());
        QTest::keyClick(w, Qt::Key_Tab);
    }
    QCOMPARE(order, (QStringList{"hours", "OK", "Cancel"}));
    QCOMPARE(QApplication::focusWidget(), hours);
    QTest::keyClick(hours, Qt::Key_P, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), hours);
}

QTEST_MAIN(TestAddTimeDialog)
#include "tst_AddTimeDialog.moc"

// The history window and the forecast in each language of the catalogue,
// with Qt's own locale data: dates in the locale's short form, the chart's
// hours with the locale's decimal mark and unit, the forecast's day as the
// language writes it (an ordinal first of the month, a month's case) in a
// whole sentence, and a table whose columns all fit without a sideways
// scroll; under C the stored forms of before.

#include "Catalogue.h"
#include "Forecast.h"
#include "HistoryView.h"
#include "LedgerFakes.h"
#include "LocaleText.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

class TestHistoryLanguages : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void historyWindow_data();
    void historyWindow();
    void forecast_data();
    void forecast();
};

namespace {

const std::string rows =
    "2026-07-01,rollover,2026-07-01T00:00:00+02:00,2026-07-01T00:00:00+02:00,0,,,0,0\n"
    "2026-07-01,setup,2026-07-01T08:00:00+02:00,2026-07-01T08:00:00+02:00,600,,,0,600\n"
    "2026-07-01,correction,2026-07-02T08:00:00+02:00,2026-07-02T08:00:00+02:00,60,,,600,660\n"
    "2026-07-01,session,2026-07-03T10:00:00+02:00,2026-07-04T09:59:59+02:00,86399,Mobile broadband (roaming),dropped,660,87059\n"
    "2026-07-01,session,2026-07-04T10:00:00+02:00,2026-07-04T11:00:00+02:00,3600,ppp0,closed,87059,90659\n"
    "2026-07-01,session,2026-07-05T10:00:00+02:00,2026-07-05T11:00:00+02:00,3600,ppp0,logged out,90659,94259\n"
    "2026-07-01,session,2026-07-06T10:00:00+02:00,2026-07-06T11:00:00+02:00,3600,ppp0,killed,94259,97859\n";

void speak(const QString& language)
{
    QLocale::setDefault(QLocale(language));
    Catalogue::load(QLocale(language), {QStringLiteral(VADIZI_QM_DIR)});
    Catalogue::install(*QCoreApplication::instance());
}

} // namespace

void TestHistoryLanguages::cleanup() { speak(QStringLiteral("C")); }

void TestHistoryLanguages::historyWindow_data()
{
    // The 3rd of July 2026 at 10:00 and the 1st, in each locale's short form;
    // the chart's 22.5 hours.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("hours");
    QTest::newRow("de") << "de" << R"(03\.07\.(20)?26 10:00)" << R"(01\.07\.(20)?26)" << "22,5 h";
    QTest::newRow("es") << "es" << R"(0?3/0?7/(20)?26,? 10:00)" << R"(0?1/0?7/(20)?26)" << "22,5 h";
    QTest::newRow("fr") << "fr" << R"(03/07/(20)?26 10:00)" << R"(01/07/(20)?26)" << "22,5\u00a0h";
    QTest::newRow("pt_BR") << "pt_BR" << R"(03/07/(20)?26 10:00)" << R"(01/07/(20)?26)" << "22,5 h";
    QTest::newRow("ru") << "ru" << R"(03\.07\.(20)?26 10:00)" << R"(01\.07\.(20)?26)" << "22,5 ч";
    QTest::newRow("C") << "C" << R"(2026-07-03 10:00)" << R"(2026-07-01)" << "22.5 h";
}

void TestHistoryLanguages::historyWindow()
{
    QFETCH(QString, language);
    QFETCH(QString, start);
    QFETCH(QString, first);
    QFETCH(QString, hours);
    speak(language);
    QCOMPARE(LocaleText::hours(81000), hours);

    MemoryLedgerFile file;
    file.exists = true;
    file.text = std::string(Ledger::Header) + "\n" + rows;
    HistoryView view{file, [] { return HistoryView::Now{108000, 97859, 0, {6, 7, 2026}}; }};
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* table = view.findChild<QTableView*>(QStringLiteral("Sessions"));
    QVERIFY(table);
    const QAbstractItemModel* model = table->model();
    const auto cell = [model](int r, int c) { return model->index(r, c).data().toString(); };
    QCOMPARE(model->rowCount(), 7);
    const QString started = cell(3, 0);
    QVERIFY2(QRegularExpression(QStringLiteral("^%1$").arg(start)).match(started).hasMatch(), qPrintable(started));
    // A session over midnight ends on another day: its date is written; one on its own day, the time alone.
    QVERIFY2(cell(3, 1).size() > cell(4, 1).size(), qPrintable(cell(3, 1)));
    QVERIFY2(cell(4, 1).contains(QStringLiteral("11:00")), qPrintable(cell(4, 1)));
    const QString period = view.findChild<QComboBox*>(QStringLiteral("Periods"))->itemText(0);
    QVERIFY2(QRegularExpression(first).match(period).hasMatch(), qPrintable(period));
    QVERIFY2(!period.contains(QStringLiteral("2026-07-01")) || language == QStringLiteral("C"), qPrintable(period));

    // Every column as wide as its texts need, none scrolled sideways.
    QTRY_VERIFY2(!table->horizontalScrollBar()->isVisible(),
                 qPrintable(QStringLiteral("%1 px of columns in a table of %2 px").arg(table->horizontalHeader()->length()).arg(table->viewport()->width())));
    const QFontMetrics fm(table->font());
    for (int c = 0; c < model->columnCount(); ++c)
        for (int r = 0; r < model->rowCount(); ++r)
            QVERIFY2(fm.horizontalAdvance(cell(r, c)) < table->columnWidth(c),
                     qPrintable(QStringLiteral("column %1 row %2 \"%3\" in %4 px")
                                    .arg(c).arg(r).arg(cell(r, c)).arg(table->columnWidth(c))));
}

void TestHistoryLanguages::forecast_data()
{
    // The allowance's day out, the 1st of February and the 5th of May, as
    // each language writes it in its sentence; then a pace that lasts.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("february");
    QTest::addColumn<QString>("may");
    QTest::newRow("de") << "de" << "1. Feb." << "5. Mai";
    QTest::newRow("es") << "es" << "1 feb" << "5 may";
    QTest::newRow("fr") << "fr" << "1er févr." << "5 mai";
    QTest::newRow("pt_BR") << "pt_BR" << "1º de fev." << "5 de mai.";
    QTest::newRow("ru") << "ru" << "1 февр." << "5 мая";
    QTest::newRow("C") << "C" << "1 Feb" << "5 May";
}

void TestHistoryLanguages::forecast()
{
    QFETCH(QString, language);
    QFETCH(QString, february);
    QFETCH(QString, may);
    speak(language);
    const auto line = [](const Forecast& f) { return QString::fromStdString(f.text()).section(QLatin1Char('\n'), 0, 0); };
    const QString runsFebruary = line(makeForecast(72000, 21177, 15, {20, 1, 2027}));
    const QString runsMay = line(makeForecast(72000, 18462, 15, {20, 4, 2027}));
    const QString lasts = line(makeForecast(72000, 3600, 0, {10, 1, 2027}));
    QVERIFY2(runsFebruary.contains(february), qPrintable(runsFebruary));
    QVERIFY2(runsMay.contains(may), qPrintable(runsMay));
    // Whole sentences: no colon left before a day that is missing; English as before.
    const QString english = QStringLiteral("Runs out at this pace: not this period");
    if (language == QStringLiteral("C"))
        QCOMPARE(lasts, english);
    else
        QVERIFY2(lasts != english && !lasts.contains(QLatin1Char(':')), qPrintable(lasts));
}

QTEST_MAIN(TestHistoryLanguages)
#include "tst_HistoryLanguages.moc"

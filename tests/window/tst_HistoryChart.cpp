#include "ChartColours.h"
#include "HistoryChart.h"
#include "HistoryView.h"
#include "LedgerFakes.h"

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QTest>

// The history chart for a user who cannot see it or sees it poorly: its
// colours from the palette, each at least 3:1 against its background; its
// days as text for a screen reader; the window closed by Escape and Ctrl+W.
class TestHistoryChart : public QObject {
    Q_OBJECT
private slots:
    void colours_followThePaletteAndStandOut_data();
    void colours_followThePaletteAndStandOut();
    void days_areReadAsText();
    void window_closesByKeyboard_data();
    void window_closesByKeyboard();
};

Q_DECLARE_METATYPE(QPalette)

namespace {

QPalette paletteOf(const char* base, const char* text, const char* highlight, const char* link, const char* mid)
{
    QPalette p = QApplication::style()->standardPalette();
    p.setColor(QPalette::Base, QColor(base));
    p.setColor(QPalette::Text, QColor(text));
    p.setColor(QPalette::Highlight, QColor(highlight));
    p.setColor(QPalette::Link, QColor(link));
    p.setColor(QPalette::Mid, QColor(mid));
    return p;
}

// Three days of a period, the second today; 2 h online on each.
LedgerDays threeDays()
{
    LedgerDays days;
    days.first = {2, 1, 2027};
    days.online = {7200, 7200, 0};
    days.usedBy = {7200, 14400, 14400};
    days.pace = {3600, 7200, 10800};
    return days;
}

} // namespace

void TestHistoryChart::colours_followThePaletteAndStandOut_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("the style's own") << QApplication::style()->standardPalette();
    // The amber the used line once had, 2.93:1 on white.
    QTest::newRow("light, pale link") << paletteOf("#ffffff", "#000000", "#2b5f8a", "#d9822b", "#c0c0c0");
    QTest::newRow("dark") << paletteOf("#1e1e1e", "#eeeeee", "#1d5a8a", "#2980b9", "#3a3a3a");
    QTest::newRow("high contrast") << paletteOf("#000000", "#ffffff", "#00ffff", "#ffff00", "#808080");
    QTest::newRow("grey base") << paletteOf("#7f7f7f", "#000000", "#808080", "#7a7a7a", "#858585");
}

void TestHistoryChart::colours_followThePaletteAndStandOut()
{
    QFETCH(QPalette, palette);
    const ChartColours::Set c = ChartColours::of(palette);
    QCOMPARE(c.background, palette.color(QPalette::Base));
    for (const auto& [what, colour] : {std::pair{"bars", c.bars}, {"pace", c.pace}, {"used", c.used},
                                       {"over", c.over}, {"text", c.text}})
        QVERIFY2(ChartColours::contrast(colour, c.background) >= 3.0,
                 qPrintable(QStringLiteral("%1 %2 on %3: %4:1").arg(what, colour.name(), c.background.name())
                                .arg(ChartColours::contrast(colour, c.background))));
    // A palette colour that already stands out is the one drawn.
    if (ChartColours::contrast(palette.color(QPalette::Highlight), c.background) >= 3.0)
        QCOMPARE(c.bars, palette.color(QPalette::Highlight));

    // What the chart paints: its background and a past day's bar, read back from its pixels.
    HistoryChart chart;
    chart.setPalette(palette);
    chart.resize(460, 200);
    chart.setDays(threeDays(), 1);
    const QImage image = chart.grab().toImage();
    QCOMPARE(image.pixelColor(2, 2), c.background);
    const int left = QFontMetrics(chart.font()).horizontalAdvance(QStringLiteral("000.0 h")) + 8;
    const double step = (460 - 8 - left) / 3.0;
    const int x = static_cast<int>(left + step * 0.5);
    const int bottom = 200 - (QFontMetrics(chart.font()).height() + 6) - 3;
    QCOMPARE(image.pixelColor(x, bottom).name(), c.bars.name());
}

void TestHistoryChart::days_areReadAsText()
{
    HistoryChart chart;
    chart.setDays(threeDays(), 1);
    QVERIFY(!chart.accessibleName().isEmpty());
    // To today, not the days still to come; under C, English and the C locale's dates.
    const QStringList lines = chart.accessibleDescription().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QLocale().toString(QDate(2027, 1, 2), QLocale::ShortFormat)
                           + QStringLiteral(": 2.0 h online, 2.0 h used by the day's end, against a pace of 1.0 h"));
    QVERIFY(lines[1].endsWith(QStringLiteral(": 2.0 h online, 4.0 h used by the day's end, against a pace of 2.0 h")));
    // A past period reads to its end.
    chart.setDays(threeDays(), -1);
    QCOMPARE(chart.accessibleDescription().count(QLatin1Char('\n')), 2);
}

void TestHistoryChart::window_closesByKeyboard_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
    QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
}

void TestHistoryChart::window_closesByKeyboard()
{
    QFETCH(QKeySequence, keys);
    MemoryLedgerFile file;
    HistoryView view(file, [] { return HistoryView::Now{54000, 0, 0, {4, 1, 2027}}; });
    view.show();
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    // The period choice is labelled, and its label's access key reaches it.
    auto* periods = view.findChild<QWidget*>(QStringLiteral("Periods"));
    QVERIFY(periods);
    QTest::keyClick(&view, Qt::Key_P, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), periods);
    QTest::keySequence(&view, keys);
    QTRY_VERIFY(!view.isVisible());
}

QTEST_MAIN(TestHistoryChart)
#include "tst_HistoryChart.moc"

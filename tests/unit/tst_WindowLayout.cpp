/*
 * Checks the layout table as plain data: no window and no application object is made. The first
 * cases walk Elements and compare its places, panel flags and tab orders with the client sizes and
 * the focus lists. The later ones pass rectangles through toPixels, first against fixed pixel rows
 * and then across a range of resolutions, where what must hold is one rectangle lying inside or
 * beside another. The cases share no state, so they can run in any order.
 */
#include "WindowLayout.h"
#include "WindowElements.h"

#include <QTest>

#include <set>

using namespace WindowLayout;

class TestWindowLayout : public QObject {
    Q_OBJECT
private slots:
    void everyElementLiesInTheClientArea();
    void theCompactStripHoldsExactlyTheNonPanelElements();
    void focusAndEnterWalkFieldsThenCancel();
    void twipsBecomePixelsByEdges_data();
    void twipsBecomePixelsByEdges();
    void labtitleStaysInsideShape1AtEveryDpi();
    void optionsButtonSitsInTheCreditPanelBesideTheCreditAtEveryDpi();
};

void TestWindowLayout::everyElementLiesInTheClientArea()
{
    for (const Element& e : Elements) {
        // A string_view carries no terminating NUL, so the name is copied by its length into a
        // QByteArray, which has one, for the failure message.
        const QByteArray name(e.name.data(), static_cast<qsizetype>(e.name.size()));
        QVERIFY2(e.twips.left >= 0 && e.twips.top >= 0, name);
        QVERIFY2(e.twips.right() <= ClientWidth && e.twips.bottom() <= ClientHeight, name);
        QVERIFY2(e.twips.width > 0 && e.twips.height > 0, name);
    }
}

// The panel's controls are hidden exactly at the compact height, so the
// flag must agree with what that height cuts off.
void TestWindowLayout::theCompactStripHoldsExactlyTheNonPanelElements()
{
    // A set compares without regard to the table's order, so reordering Elements does not fail
    // this case, while a fourth strip element does.
    std::set<std::string_view> strip;
    for (const Element& e : Elements) {
        const QByteArray name(e.name.data(), static_cast<qsizetype>(e.name.size()));
        if (e.setupPanel)
            QVERIFY2(e.twips.top >= CompactClientHeight, name);
        else
            QVERIFY2(e.twips.bottom() <= CompactClientHeight, name);
        if (!e.setupPanel)
            strip.insert(e.name);
    }
    QCOMPARE(strip, (std::set<std::string_view>{"CmdSetup", "LabTime", "LabState"}));
}

void TestWindowLayout::focusAndEnterWalkFieldsThenCancel()
{
    std::vector<std::string_view> walk;
    for (const Id id : focusOrder())
        walk.push_back(Elements[id].name);
    QCOMPARE(walk, (std::vector<std::string_view>{"TxtTTime(0)", "TxtTTime(1)", "TxtTTime(2)", "CmdCancel",
                                                  "CmdSave", "CmdSetup"}));
    // insert gives false in its second part for a number already there, so two elements with one
    // tab order fail. Elements marked NoTab share that value and are left out.
    std::set<int> orders;
    for (const Element& e : Elements)
        if (e.tabOrder != NoTab)
            QVERIFY2(orders.insert(e.tabOrder).second, e.name.data());
    // Ties a field's index to the number in its name: Fields[1] must be TxtTTime(1).
    for (std::size_t i = 0; i < Fields.size(); ++i)
        QCOMPARE(Elements[Fields[i]].name, std::string_view("TxtTTime(" + std::to_string(i) + ")"));
    // Enter goes the same way down the panel, and from the last field to Cancel, not Update.
    std::vector<std::string_view> enter;
    for (const Id id : EnterMovesTo)
        enter.push_back(Elements[id].name);
    QCOMPARE(enter, (std::vector<std::string_view>{"TxtTTime(1)", "TxtTTime(2)", "CmdCancel"}));
}

void TestWindowLayout::twipsBecomePixelsByEdges_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QRect>("pixels");
    // The id goes in as an int because a value's type must match its column's type.
    QTest::newRow("CmdSetup at 96") << int(CmdSetup) << 96.0 << QRect(5, 4, 24, 34);
    QTest::newRow("CmdSetup at 120") << int(CmdSetup) << 120.0 << QRect(6, 5, 30, 43);
    QTest::newRow("CmdSetup at 144") << int(CmdSetup) << 144.0 << QRect(8, 6, 36, 51);
    QTest::newRow("Line1 at 96, one pixel high") << int(Line1) << 96.0 << QRect(6, 50, 128, 1);
    QTest::newRow("CmdCancel at 120") << int(CmdCancel) << 120.0 << QRect(175, 93, 71, 26);
}

void TestWindowLayout::twipsBecomePixelsByEdges()
{
    // The fetched names and types must match the columns added in the _data function.
    QFETCH(int, id);
    QFETCH(double, dpi);
    QFETCH(QRect, pixels);
    // A twip is 1/1440 inch, so a pixel is 15 twips at 96 DPI, 12 at 120 and 10 at 144.
    const Rect p = toPixels(Elements[id].twips, dpi, dpi);
    QCOMPARE(QRect(p.left, p.top, p.width, p.height), pixels);
}

void TestWindowLayout::labtitleStaysInsideShape1AtEveryDpi()
{
    for (const double dpi : {72.0, 96.0, 120.0, 144.0, 168.0, 192.0}) {
        const Rect shape = toPixels(Elements[Shape1].twips, dpi, dpi);
        const Rect title = toPixels(Elements[Labtitle].twips, dpi, dpi);
        // The comparisons are strict, so a margin of the shape must remain on all four sides. An
        // equal edge fails.
        QVERIFY(title.left > shape.left && title.top > shape.top);
        QVERIFY(title.right() < shape.right() && title.bottom() < shape.bottom());
        // The setup height shows the whole client area.
        const Rect client = toPixels({0, 0, ClientWidth, ClientHeight}, dpi, dpi);
        QVERIFY(shape.bottom() <= client.bottom());
    }
}

void TestWindowLayout::optionsButtonSitsInTheCreditPanelBesideTheCreditAtEveryDpi()
{
    QVERIFY(CmdOptions.setupPanel);
    // CmdOptions is an object of its own here, not an index into Elements, so its flag and tab
    // order are checked directly.
    QCOMPARE(CmdOptions.tabOrder, NoTab);
    for (const double dpi : {72.0, 96.0, 120.0, 144.0, 168.0, 192.0}) {
        const Rect shape = toPixels(Elements[Shape1].twips, dpi, dpi);
        const Rect title = toPixels(Elements[Labtitle].twips, dpi, dpi);
        // For the size check below, 96 DPI gives 96 / 5 - 1 = 18.2, so a button 19 pixels wide
        // passes and one of 18 fails.
        const Rect button = toPixels(CmdOptions.twips, dpi, dpi);
        QVERIFY(button.left > shape.left && button.top > shape.top);
        QVERIFY(button.right() < shape.right() && button.bottom() < shape.bottom());
        // Equality passes: the button may touch the title's right edge but not overlap it.
        QVERIFY(button.left >= title.right());
        // Still a target for a click: a fifth of an inch each way, less the rounding.
        QVERIFY(button.width >= dpi / 5 - 1 && button.height >= dpi / 5 - 1);
    }
}

QTEST_APPLESS_MAIN(TestWindowLayout)
#include "tst_WindowLayout.moc"

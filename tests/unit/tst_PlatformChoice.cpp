/*
 * Checks how preferredQtPlatform picks a Qt platform list from the arguments, the platform already
 * requested and the display. The data slot fills a table, and the test slot turns each row into a
 * C-style argv and two nullable strings, calls the function once and compares the answer. An
 * answer without a value means the setting is left as it is; otherwise it is the list to use, with
 * xcb in front.
 */
#include "PlatformChoice.h"

#include <QTest>

#include <vector>

class TestPlatformChoice : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row, so
    // the two names must change together.
    void x11WhereverADisplayOffersIt_data();
    void x11WhereverADisplayOffersIt();
};

Q_DECLARE_METATYPE(std::optional<std::string>)

// A null column stands for an unset variable, "" for one set empty; the
// arguments are the whole argv.
void TestPlatformChoice::x11WhereverADisplayOffersIt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("requested");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<std::optional<std::string>>("expected");
    // Default-built, so isNull() is true, whereas QByteArray("") is empty but not null. The test
    // slot relies on that to tell nullptr from an empty string.
    const QByteArray unset;
    const std::optional<std::string> leftAlone;
    const QStringList none{"vadizi"};

    QTest::newRow("plain X11 session") << none << unset << QByteArray(":0") << std::optional<std::string>("xcb;wayland");
    QTest::newRow("set but empty") << none << QByteArray("") << QByteArray(":0")
                                   << std::optional<std::string>("xcb;wayland");
    QTest::newRow("session asks for wayland") << none << QByteArray("wayland") << QByteArray(":1")
                                              << std::optional<std::string>("xcb;wayland");
    // The requested list is kept whole behind the new front entry: wayland-egl;xcb becomes
    // xcb;wayland-egl;xcb, with xcb in it twice.
    QTest::newRow("wayland-egl first") << none << QByteArray("wayland-egl;xcb") << QByteArray(":1")
                                       << std::optional<std::string>("xcb;wayland-egl;xcb");
    QTest::newRow("xcb already first") << none << QByteArray("xcb;wayland") << QByteArray(":1") << leftAlone;
    QTest::newRow("offscreen stays") << none << QByteArray("offscreen") << QByteArray(":1") << leftAlone;
    // The first entry decides: it is eglfs, so the wayland behind it changes nothing.
    QTest::newRow("wayland only later in the list") << none << QByteArray("eglfs;wayland") << QByteArray(":1")
                                                    << leftAlone;
    QTest::newRow("pure wayland, no DISPLAY") << none << QByteArray("wayland") << unset << leftAlone;
    QTest::newRow("DISPLAY set empty") << none << QByteArray("wayland") << QByteArray("") << leftAlone;
    QTest::newRow("-platform wins") << QStringList{"vadizi", "-platform", "wayland"} << QByteArray("wayland") << QByteArray(":1")
                                    << leftAlone;
    QTest::newRow("--platform wins") << QStringList{"vadizi", "--platform", "wayland"} << unset << QByteArray(":1") << leftAlone;
    QTest::newRow("-platform as the program's own name is no argument")
        << QStringList{"-platform"} << QByteArray("wayland") << QByteArray(":1") << std::optional<std::string>("xcb;wayland");
    QTest::newRow("other arguments") << QStringList{"vadizi", "-style", "fusion"} << QByteArray("wayland") << QByteArray(":1")
                                     << std::optional<std::string>("xcb;wayland");
}

void TestPlatformChoice::x11WhereverADisplayOffersIt()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, requested);
    QFETCH(QByteArray, display);
    QFETCH(std::optional<std::string>, expected);

    // argv as main() gets it, the program's name first, a null after the last.
    std::vector<QByteArray> texts;
    for (const QString& a : arguments)
        texts.push_back(a.toUtf8());
    std::vector<char*> argv;
    // Pointers are taken only once texts is full, and texts has to outlive the call because argv
    // points into its buffers.
    for (QByteArray& t : texts)
        argv.push_back(t.data());
    // Counted before the null goes in, so the span ends at the last real argument.
    const std::size_t argc = argv.size();
    argv.push_back(nullptr);

    const auto chosen = preferredQtPlatform(std::span<char* const>(argv.data(), argc),
                                            requested.isNull() ? nullptr : requested.constData(),
                                            display.isNull() ? nullptr : display.constData());
    QCOMPARE(chosen, expected);
}

QTEST_GUILESS_MAIN(TestPlatformChoice)
#include "tst_PlatformChoice.moc"

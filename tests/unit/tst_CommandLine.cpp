#include "CommandLine.h"

#include <QTest>

Q_DECLARE_METATYPE(CommandLine::Mode)

// The program's arguments, read before any toolkit starts: ours, the
// toolkit's own passed through, and everything else refused.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void help_namesEveryOption();
};

void TestCommandLine::parse_data()
{
    using M = CommandLine::Mode;
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<M>("mode");
    QTest::addColumn<bool>("json");
    QTest::addColumn<bool>("watch");
    QTest::addColumn<bool>("allPeriods");

    QTest::newRow("none") << QStringList{} << M::Window << false << false << false;
    QTest::newRow("toolkit options") << QStringList{"-platform", "xcb", "--display=:1", "-reverse", "-session", "1a2b"}
                                     << M::Window << false << false << false;
    QTest::newRow("toolkit option with status") << QStringList{"-platform", "offscreen", "--status"} << M::Status
                                                << false << false << false;
    QTest::newRow("help") << QStringList{"--help"} << M::Help << false << false << false;
    QTest::newRow("-h") << QStringList{"-h"} << M::Help << false << false << false;
    QTest::newRow("version") << QStringList{"--version"} << M::Version << false << false << false;
    QTest::newRow("status") << QStringList{"--status"} << M::Status << false << false << false;
    QTest::newRow("status json") << QStringList{"--status=json"} << M::Status << true << false << false;
    QTest::newRow("watch after") << QStringList{"--status=json", "--watch"} << M::Status << true << true << false;
    QTest::newRow("watch before") << QStringList{"--watch", "--status"} << M::Status << false << true << false;
    QTest::newRow("history") << QStringList{"--history"} << M::History << false << false << false;
    QTest::newRow("history json, all") << QStringList{"--period=all", "--history=json"} << M::History << true
                                       << false << true;

    QTest::newRow("add-time") << QStringList{"--add-time=2.5"} << M::AddTime << false << false << false;
    QTest::newRow("add-time, a correction") << QStringList{"--add-time=-0,5"} << M::AddTime << false << false << false;

    const auto refused = [](const char* name, QStringList args) {
        QTest::newRow(name) << args << M::Error << false << false << false;
    };
    refused("unknown long", {"--bogus"});
    refused("unknown short", {"-x"});
    refused("unknown after a good one", {"--status", "--verbose"});
    refused("positional", {"somefile"});
    refused("lone dash", {"-"});
    refused("status, other form", {"--status=xml"});
    refused("status, empty form", {"--status="});
    refused("help with a value", {"--help=yes"});
    refused("watch with a value", {"--status", "--watch=2"});
    refused("watch alone", {"--watch"});
    refused("watch with history", {"--history", "--watch"});
    refused("period alone", {"--period=all"});
    refused("period, other value", {"--history", "--period=last"});
    refused("period without value", {"--history", "--period"});
    refused("two modes", {"--status", "--history"});
    refused("help and version", {"--help", "--version"});
    refused("toolkit option without its value", {"-platform"});
    refused("toolkit flag with a value", {"-reverse=1"});
    refused("triple dash", {"---platform", "xcb"});
    refused("add-time without hours", {"--add-time"});
    refused("add-time with empty hours", {"--add-time="});
    refused("add-time with status", {"--add-time=2", "--status"});
    refused("add-time twice", {"--add-time=2", "--history"});
    refused("add-time with watch", {"--add-time=2", "--watch"});
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, args);
    QFETCH(CommandLine::Mode, mode);
    QFETCH(bool, json);
    QFETCH(bool, watch);
    QFETCH(bool, allPeriods);

    std::vector<std::string> argv;
    for (const QString& a : args)
        argv.push_back(a.toStdString());
    const CommandLine c = parseCommandLine(argv);
    QCOMPARE(c.mode, mode);
    QCOMPARE(c.error.empty(), mode != CommandLine::Mode::Error);
    if (mode == CommandLine::Mode::Error)
        return;
    QCOMPARE(c.json, json);
    QCOMPARE(c.watch, watch);
    QCOMPARE(c.allPeriods, allPeriods);
    // The hours travel as given: what a number is, is the locale's to say.
    if (mode == CommandLine::Mode::AddTime)
        QCOMPARE(QString::fromStdString(c.hours), args.first().mid(11));
}

void TestCommandLine::help_namesEveryOption()
{
    const QString help = QString::fromStdString(helpText("vadizi"));
    QVERIFY(help.startsWith(QString::fromStdString(usageLine("vadizi")) + QLatin1Char('\n')));
    for (const char* option : {"--status[=json]", "--watch", "--history[=json]", "--period=all", "--add-time=HOURS", "--help", "--version"})
        QVERIFY2(help.contains(QLatin1String(option)), option);
    QVERIFY(help.contains(QLatin1String("33")));
}

// No application object is made, so parsing has to work without one.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_CommandLine.moc"

// The start-up load on a settings file of arbitrary bytes: the input becomes
// the real settings file of this executable, then the rollover check and the
// load run on it through the real store. The input's bytes also pick today.
// Beside it, the writer's round trip on the same bytes: whatever the file
// holds, reading back what withValue gives finds the text written for that
// key and every other key as it was, both through the store's own reader and
// through Qt's INI reader, which shares none of its faults.

#include "Fakes.h"
#include "FuzzSupport.h"
#include "IniText.h"
#include "NumberText.h"
#include "QtIniReading.h"
#include "QtSettingsStore.h"
#include "SettingsKeys.h"
#include "UsageMeter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <utility>
#include <set>
#include <string>

namespace {

QString settingsFile;
QString qtCopies; // where Qt's reader reads its copies

void writeSettingsFile(const char* data, qsizetype size)
{
    QFile file(settingsFile);
    const bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data, size) == size
                    && file.flush();
    if (!ok) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(settingsFile), qPrintable(file.errorString()));
        std::abort();
    }
}

// The real store, noting which saves it reported done.
struct NotingStore : SettingsStore {
    QtSettingsStore real;
    // By section and key: the clock's own keys sit in a section beside the figures'.
    std::map<std::pair<std::string, std::string>, std::string> stored;
    std::set<std::pair<std::string, std::string>> failed;

    std::string GetSetting(const std::string& section, const std::string& key, const std::string& def) override
    {
        return real.GetSetting(section, key, def);
    }
    bool SaveSetting(const std::string& section, const std::string& key, const std::string& text) override
    {
        const bool ok = real.SaveSetting(section, key, text);
        const std::pair<std::string, std::string> at{section, key};
        if (ok) {
            stored[at] = text;
            failed.erase(at);
        } else {
            stored.erase(at);
            failed.insert(at);
        }
        return ok;
    }
};

std::string readBack(const char* key, const char* def, const std::string& section = SettingsKeys::Section)
{
    return QtSettingsStore().GetSetting(section, key, def);
}

CalendarDate todayFrom(const std::uint8_t* data, std::size_t size)
{
    unsigned sum = 0;
    for (std::size_t i = 0; i < size; ++i)
        sum += data[i];
    return {static_cast<std::int16_t>(1 + sum % 31), static_cast<std::int16_t>(1 + sum / 31 % 12)};
}

// The key, section and text one input writes, picked by its bytes: the
// store's own keys and a few whose names or texts need escaping.
struct Write {
    QString section;
    QString key;
    QString text;
};

Write writeFor(const std::uint8_t* data, std::size_t size)
{
    static const char* const sections[] = {"Settings", "Settings", "Settings", "General", "Other %Sec"};
    static const char* const keys[] = {SettingsKeys::TimeAllowance, SettingsKeys::TimeEllapsed,
                                       SettingsKeys::LastDay,       SettingsKeys::DayFlag,
                                       SettingsKeys::CurrentMonth,  "Odd key=1"};
    static const char* const texts[] = {"0", "54000", "7.5", "", " padded ", "a;b,c", "@Variant(x)", "back\\slash\\",
                                        "two\nlines\r", "\"quoted\""};
    unsigned mix = 0;
    for (std::size_t i = 0; i < size; ++i)
        mix = mix * 31u + data[i];
    return {QString::fromLatin1(sections[mix % std::size(sections)]),
            QString::fromLatin1(keys[mix / 7u % std::size(keys)]),
            QString::fromLatin1(texts[mix / 61u % std::size(texts)])};
}

void checkRoundTrip(const QByteArray& file, const Write& w)
{
    const QByteArray written = IniText::withValue(file, w.section, w.key, w.text);
    FUZZ_CHECK(IniText::value(written, w.section, w.key) == w.text);
    auto expected = IniText::keys(file);
    const std::pair<QString, QString> target(w.section, w.key);
    if (std::find(expected.cbegin(), expected.cend(), target) == expected.cend())
        expected.push_back(target);
    auto found = IniText::keys(written);
    FUZZ_CHECK(std::is_permutation(found.cbegin(), found.cend(), expected.cbegin(), expected.cend()));
    for (const auto& [section, key] : expected)
        if (std::pair(section, key) != target)
            FUZZ_CHECK(IniText::value(written, section, key) == IniText::value(file, section, key));

    // Qt reads the written key as the text and the rest as it read them, on
    // every file it reads a line at a time as the store does and whose keys
    // it names apart.
    if (!qtReadsLineByLine(file))
        return;
    auto qtBefore = qtIniReading(file, qtCopies);
    if (!qtNamesApart(qtBefore))
        return;
    auto qtAfter = qtIniReading(written, qtCopies);
    const QString name = qtIniName(w.section, w.key);
    const auto got = qtAfter.find(name);
    FUZZ_CHECK(got != qtAfter.end() && got->second == QVariant(w.text));
    qtBefore.erase(name);
    qtAfter.erase(name);
    FUZZ_CHECK(qtAfter == qtBefore);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    (void)argc;
    // Every save syncs the file to disk; in memory that costs next to nothing,
    // which triples the executions.
    const QString shm = QStringLiteral("/dev/shm");
    const QString base = QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
    static QTemporaryDir config(base + QStringLiteral("/vadizi-fuzz-XXXXXX"));
    FUZZ_CHECK(config.isValid());
    static QTemporaryDir copies(base + QStringLiteral("/vadizi-fuzz-qt-XXXXXX"));
    FUZZ_CHECK(copies.isValid());
    qtCopies = copies.path();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // The store never decodes a value, so Qt Core is all it needs.
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    static QCoreApplication app(qtArgc, qtArgv);

    settingsFile = QtSettingsStore::location();
    FUZZ_CHECK(settingsFile == config.path() + u'/' + QtSettingsStore::applicationName() + QStringLiteral(".conf"));
    // Two files of one size in the same instant: each is read as it is.
    for (const char* value : {"1", "2"}) {
        const QByteArray file = QByteArray("[Settings]\nTimeAllowance=") + value + '\n';
        writeSettingsFile(file.constData(), file.size());
        FUZZ_CHECK(readBack(SettingsKeys::TimeAllowance, "") == value);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace SettingsKeys;
    checkRoundTrip(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), writeFor(data, size));
    writeSettingsFile(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    FakeWindow window;
    ScriptedProbe probe;
    HandClock clock;
    clock.date = todayFrom(data, size);
    RecordingAlerts alerts;
    NotingStore store;
    UsageMeter meter(window, store, probe, clock, alerts);
    meter.ChkDayMonth();
    meter.GetSettings();
    const UsageState& s = meter.state();

    FUZZ_CHECK(s.Balance >= 0);
    const bool exceeded = s.Elapsed >= s.Allowance;
    FUZZ_CHECK(window.state == (exceeded ? StatusText::Exceeded : StatusText::TimeLeft));
    FUZZ_CHECK(window.time == NumberText::timeText(s.Balance / 3600, s.Balance % 3600 / 60, s.Balance % 60));

    // The folder is writable, so no content of the file may fail a save.
    FUZZ_CHECK(store.failed.empty());
    for (const auto& [at, text] : store.stored)
        FUZZ_CHECK(readBack(at.second.c_str(), "\x01", at.first) == text);

    // The load took the figures the file holds now, the rollover's included;
    // a fresh meter starts from 0 where a text does not read.
    FUZZ_CHECK(s.Allowance == NumberText::readInt32(readBack(TimeAllowance, DefaultAllowance), ".").value_or(0));
    FUZZ_CHECK(s.Elapsed == NumberText::readInt32(readBack(TimeEllapsed, DefaultOther), ".").value_or(0));
    FUZZ_CHECK(s.AcctDay == NumberText::readInt16(readBack(LastDay, DefaultOther), ".").value_or(0));
    FUZZ_CHECK(s.ThisDay == clock.date.day && s.ThisMonth == clock.date.month);
    return 0;
}

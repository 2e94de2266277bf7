#pragma once

// A real FrmMain on the real settings file (under a temporary config
// folder), with a scripted probe, a hand clock and recording alerts.

#include "Fakes.h"
#include "FrmMain.h"
#include "QtSettingsStore.h"
#include "SettingsKeys.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Passes everything to the real store and notes the order of the saves of
// the figures (the section "Settings"; the clock's own section beside it is
// left out).
struct RecordingStore : SettingsStore {
    QtSettingsStore real;
    std::vector<std::string> savedKeys;

    std::string GetSetting(const std::string& section, const std::string& key, const std::string& def) override
    {
        return real.GetSetting(section, key, def);
    }
    bool SaveSetting(const std::string& section, const std::string& key, const std::string& text) override
    {
        if (section == "Settings")
            savedKeys.push_back(key);
        return real.SaveSetting(section, key, text);
    }
    std::optional<std::vector<std::string>> GetList(const std::string& section, const std::string& key) override
    {
        return real.GetList(section, key);
    }
    bool SaveList(const std::string& section, const std::string& key, const std::vector<std::string>& texts) override
    {
        savedKeys.push_back(key);
        return real.SaveList(section, key, texts);
    }
};

inline QStringList toList(const std::vector<std::string>& keys)
{
    QStringList list;
    for (const auto& k : keys)
        list << QString::fromStdString(k);
    return list;
}

struct WindowRig {
    RecordingStore store;
    ScriptedProbe probe;
    HandClock clock;
    RecordingAlerts alerts;
    std::unique_ptr<FrmMain> window;
    int timerRanAtStart = 0; // Timer1's interval if it was running when the window was made

    // Empties the settings file, then stores `values` (key, text).
    static void resetStore(const std::vector<std::pair<std::string, std::string>>& values = {})
    {
        QFile::remove(QtSettingsStore::location());
        QtSettingsStore real;
        for (const auto& [key, text] : values)
            real.SaveSetting(SettingsKeys::Section, key, text);
    }
    static std::optional<std::string> stored(const char* key)
    {
        const std::string absent = "<absent>";
        const std::string text = QtSettingsStore().GetSetting(SettingsKeys::Section, key, absent);
        return text == absent ? std::nullopt : std::optional<std::string>(text);
    }

    // Starts the window as main() does; the timer is stopped so that the
    // test hands out the ticks.
    FrmMain& start(const QString& decimal = QStringLiteral("."))
    {
        window = std::make_unique<FrmMain>(store, probe, clock, alerts, decimal);
        if (QTimer* timer = timer1()) {
            timerRanAtStart = timer->isActive() ? timer->interval() : 0;
            timer->stop();
        }
        window->showMinimized();
        return *window;
    }
    QTimer* timer1() const { return window->findChild<QTimer*>(QStringLiteral("Timer1")); }

    template <typename T = QWidget>
    T* element(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    QLineEdit* field(int i) const { return element<QLineEdit>(i == 0 ? "TxtTTime(0)" : i == 1 ? "TxtTTime(1)" : "TxtTTime(2)"); }
    QString caption() const { return window->windowTitle(); }

    // Restores the window and makes it the active one, so that focus and shortcuts work.
    bool restoreActive()
    {
        window->setWindowState(Qt::WindowNoState);
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
    QRect outerTwipsInPixels(int height) const { return window->pixels(QRect(0, 0, FrmMain::OuterWidth, height)); }
};

// A main that points the settings at a temporary folder before anything can
// read them, so no test touches the user's own settings.
#define VADIZI_WINDOW_TEST_MAIN(TestClass)                                                                             \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        QTemporaryDir config;                                                                                          \
        if (!config.isValid())                                                                                         \
            return 2;                                                                                                  \
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));                                                  \
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(config.path()));                                                  \
        QApplication app(argc, argv);                                                                                  \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

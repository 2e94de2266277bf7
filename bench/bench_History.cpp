// Usage: bench_History [REPEATS] | bench_History --write ROWS PATH
// The history window over a file of 0, 1 000, 10 000 and 40 000 rows in the
// current period, offscreen: the time from show() to its first whole paint,
// the heap it holds per row, and what following one checkpoint of a running
// session costs while it is shown. Prints key=value lines, medians of REPEATS.

#include "HistoryView.h"
#include "PosixLedgerFile.h"
#include "SessionLedger.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double ms(Steady::time_point a, Steady::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct FixedClock : LedgerClock {
    std::string day;
    int seconds = 0;
    std::string localTime() override
    {
        char t[32];
        std::snprintf(t, sizeof t, "%sT%02d:%02d:%02d+00:00", day.c_str(), 12 + seconds / 3600 % 10, seconds / 60 % 60,
                      seconds % 60);
        return t;
    }
};

std::string fileOf(std::size_t rows, const std::string& period, const std::string& day)
{
    std::string text = std::string(Ledger::Header) + "\n";
    LedgerRow opening;
    opening.period = period;
    opening.kind = LedgerRow::Kind::Rollover;
    opening.start = opening.end = period + "T00:00:00+00:00";
    text += Ledger::csvLine(opening);
    std::int64_t used = 0;
    for (std::size_t i = 1; i < rows; ++i) {
        LedgerRow r;
        r.period = period;
        char t[32];
        std::snprintf(t, sizeof t, "%sT%02zu:%02zu:%02zu+00:00", (i % 2 ? period : day).c_str(), i / 3600 % 12,
                      i / 60 % 60, i % 60);
        r.start = r.end = t;
        r.seconds = static_cast<std::int64_t>(i % 40);
        r.connection = "Mobile broadband";
        r.ended = LedgerRow::End::Dropped;
        r.usedBefore = used;
        used += r.seconds;
        r.usedAfter = used;
        text += Ledger::csvLine(r);
    }
    return text;
}

} // namespace

int main(int argc, char* argv[])
{
    // bench_History --write ROWS PATH: only the file, for a start to read.
    if (argc == 4 && std::string(argv[1]) == "--write") {
        const QDate today = QDate::currentDate();
        const std::string period = QDate(today.year(), today.month(), 1).toString(Qt::ISODate).toStdString();
        PosixLedgerFile file(argv[3]);
        std::string error;
        const std::string text = fileOf(static_cast<std::size_t>(std::atol(argv[2])), period,
                                        today.toString(Qt::ISODate).toStdString());
        if (!file.append(text.substr(text.find('\n') + 1), std::string(Ledger::Header) + "\n", error)) {
            std::fprintf(stderr, "bench_History: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const QDate today = QDate::currentDate();
    const std::string period = QDate(today.year(), today.month(), 1).toString(Qt::ISODate).toStdString();
    const std::string day = today.toString(Qt::ISODate).toStdString();
    const HistoryView::Now now{360000, 0, 0, {static_cast<std::int16_t>(today.day()), static_cast<std::int16_t>(today.month()),
                                              static_cast<std::int16_t>(today.year())}};

    for (const std::size_t rows : {std::size_t{0}, std::size_t{1000}, std::size_t{10000}, std::size_t{40000}}) {
        QTemporaryDir dir;
        const std::string path = dir.path().toStdString() + "/history.csv";
        PosixLedgerFile file(path);
        std::string error;
        if (rows > 0 && !file.replace(fileOf(rows, period, day), error)) {
            std::fprintf(stderr, "bench_History: %s\n", error.c_str());
            return 1;
        }
        std::vector<double> paint, heap, follow;
        for (int r = 0; r < repeats; ++r) {
            malloc_trim(0);
            const std::size_t before = mallinfo2().uordblks;
            auto view = std::make_unique<HistoryView>(file, [now] { return now; });
            view->resize(560, 460);
            const auto t0 = Steady::now();
            view->show();
            view->repaint();
            app.processEvents();
            paint.push_back(ms(t0, Steady::now()));
            heap.push_back(static_cast<double>(mallinfo2().uordblks - before));

            // A running session's checkpoints, each followed by the view.
            ObservedLedgerFile writes(file);
            writes.onWritten([&] { view->followLedger(writes.lastWriteAppended()); });
            FixedClock clock;
            clock.day = day;
            SessionLedger ledger(writes, clock, [] { return std::string("ppp0"); }, {});
            ledger.open();
            app.processEvents();
            ledger.sessionStarted(0);
            app.processEvents();
            std::vector<double> each;
            for (int k = 1; k <= 20; ++k) {
                clock.seconds = 30 * k;
                const auto c0 = Steady::now();
                ledger.sessionCheckpoint(30 * k);
                app.processEvents();
                view->repaint();
                each.push_back(std::chrono::duration<double, std::micro>(Steady::now() - c0).count());
            }
            follow.push_back(median(each));
            ledger.sessionEnded(600, SessionLog::SessionEnd::Dropped);
            view.reset();
            if (rows > 0)
                file.replace(fileOf(rows, period, day), error);
            else
                std::remove(path.c_str());
        }
        std::printf("history_paint_ms_%zu=%.2f\n", rows, median(paint));
        std::printf("history_heap_bytes_%zu=%.0f\n", rows, median(heap));
        std::printf("history_follow_us_%zu=%.1f\n", rows, median(follow));
    }
    return 0;
}

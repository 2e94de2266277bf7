// What the history costs the running program: a checkpoint's line appended
// and synced to the real file, beside the checkpoint's own save of the used
// time to the real settings file; and the reading of a full history (24
// periods of a month online every day), which start-up and --history pay.

#include "LedgerRow.h"
#include "PosixLedgerFile.h"
#include "QtSettingsStore.h"
#include "SettingsKeys.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

LedgerRow sessionRow(int day, std::int64_t secs)
{
    LedgerRow r;
    r.period = "2026-06-01";
    char when[32];
    std::snprintf(when, sizeof when, "2026-06-%02dT20:00:00+02:00", day % 28 + 1);
    r.start = r.end = when;
    r.seconds = secs;
    r.connection = "ppp0";
    r.ended = LedgerRow::End::Open;
    r.usedAfter = secs;
    return r;
}

void checkpointLine(benchmark::State& state)
{
    PosixLedgerFile file((scratch().path() + "/state/vadizi/history.csv").toStdString());
    const std::string line = Ledger::csvLine(sessionRow(1, 30));
    std::string error;
    for (auto _ : state)
        if (!file.append(line, std::string(Ledger::Header) + "\n", error))
            state.SkipWithError(error.c_str());
}

void checkpointSave(benchmark::State& state)
{
    QtSettingsStore store;
    int n = 0;
    for (auto _ : state)
        store.SaveSetting(SettingsKeys::Section, SettingsKeys::TimeEllapsed, std::to_string(++n));
}

void readFullHistory(benchmark::State& state)
{
    // 24 months of a session a day, each written again at every checkpoint
    // of a two-hour session: the most a start-up fold leaves plus one period.
    std::vector<LedgerRow> rows;
    std::string text = std::string(Ledger::Header) + "\n";
    for (int period = 0; period < 25; ++period)
        for (int day = 0; day < 30; ++day)
            for (int secs = 30; secs <= 7200; secs += period == 24 ? 30 : 7200)
                text += Ledger::csvLine(sessionRow(day, secs));
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) {
        const Ledger::ReadResult read = Ledger::read(text);
        benchmark::DoNotOptimize(read.rows.data());
    }
}

} // namespace

BENCHMARK(checkpointLine)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(checkpointSave)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(readFullHistory)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char* argv[])
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch().path()));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

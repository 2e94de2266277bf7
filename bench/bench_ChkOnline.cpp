// Run: build/release/bench/bench_ChkOnline --benchmark_repetitions=10
//      --benchmark_report_aggregates_only=true
// Each case runs with 2, 100 and 1000 PPP links up, besides loopback, in a
// network namespace of its own.

#include "BareDump.h"
#include "Fakes.h"
#include "NetworkNamespace.h"
#include "RunBenchmarks.h"
#include "SystemProbe.h"
#include "TunLink.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <vector>

namespace {

// The set outlives each case, so repetitions and neighbouring cases with the same count share it.
// haveLinks replaces it when the count differs.
std::vector<TunLink> links;

// On false the state already carries the error, so the caller has to return without entering its
// timing loop.
bool haveLinks(benchmark::State& state)
{
    const auto wanted = static_cast<std::size_t>(state.range(0));
    // With the cases in the order main registers them, the set is built for 1 link, then again for
    // 4 and for 64.
    if (links.size() == wanted)
        return true;
    try {
        // The names start from ppp0 each time, so the old links must be gone before new ones are
        // made.
        links.clear();
        for (std::size_t i = 0; i < wanted; ++i) {
            links.emplace_back("ppp" + std::to_string(i));
            links.back().setUp(true);
        }
        return true;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return false;
    }
}

void BareDump(benchmark::State& state)
{
    if (!haveLinks(state))
        return;
    for (auto _ : state) {
        if (!bare::dumpOnFreshSocket()) {
            state.SkipWithError("link dump failed");
            return;
        }
    }
    state.counters["links"] = double(links.size());
}

// Shows what the fresh socket of each call costs.
void DumpOnKeptSocket(benchmark::State& state)
{
    if (!haveLinks(state))
        return;
    // Opened outside the loop, so its cost stays out of the timing. If it fails, fd is -1, the
    // send in dump fails and the case is skipped.
    const int fd = bare::routeSocket();
    for (auto _ : state) {
        if (!bare::dump(fd)) {
            state.SkipWithError("link dump failed");
            // Leaves only the loop, so the socket is still closed below.
            break;
        }
    }
    ::close(fd);
    state.counters["links"] = double(links.size());
}

void ChkOnline(benchmark::State& state)
{
    if (!haveLinks(state))
        return;
    RecordingDialog dialog;
    const auto probe = makeSystemProbe(dialog);
    // This untimed call proves the link reads as up and keeps the cost of a first answer out of
    // the loop.
    if (probe->ChkOnline() != ConnectionProbe::True) {
        state.SkipWithError("the first PPP link does not read as connected");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(probe->ChkOnline());
    // The loop drops the answers, so a failed listing shows only through the text the dialog
    // recorded.
    if (!dialog.shown.empty())
        state.SkipWithError("the listing failed during the run");
    state.counters["links"] = double(links.size());
}

// Times `call` right after a plain tun link, not a dial-up one, flapped: what
// that change left cold, and for the probe the notification it must read.
template <class Call>
void afterEachFlap(benchmark::State& state, Call call)
{
    // The spare link alternates from up on the first pass to down on the second, so 400 iterations
    // time 200 changes each way. Making, flapping and removing it can throw or take long, and none
    // of that is timed.
    try {
        TunLink spare("spare", std::nullopt);
        bool up = false;
        for (auto _ : state) {
            state.PauseTiming();
            up = !up;
            spare.setUp(up);
            state.ResumeTiming();
            // A false means the call has already put its error into the state.
            if (!call())
                return;
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void BareDumpAfterChange(benchmark::State& state)
{
    if (!haveLinks(state))
        return;
    afterEachFlap(state, [&] {
        if (bare::dumpOnFreshSocket())
            return true;
        state.SkipWithError("link dump failed");
        return false;
    });
    state.counters["links"] = double(links.size());
}

// The call after a link changed, heard as the program hears it: a turn of
// the event loop finds the listener readable, the probe reads it and dumps
// afresh, and the tick's call that follows answers from that dump.
void ChkOnlineAfterChange(benchmark::State& state)
{
    if (!haveLinks(state))
        return;
    RecordingDialog dialog;
    const auto probe = makeSystemProbe(dialog);
    probe->ChkOnline();
    afterEachFlap(state, [&] {
        QCoreApplication::processEvents();
        if (probe->ChkOnline() == ConnectionProbe::True)
            return true;
        state.SkipWithError("the first PPP link does not read as connected");
        return false;
    });
    if (!dialog.shown.empty())
        state.SkipWithError("the listing failed during the run");
    state.counters["links"] = double(links.size());
}

// The call after a burst of changes (a plain tun link flapped `range(1)`
// times), heard in one turn of the event loop: one dump answers for all.
void ChkOnlineAfterBurst(benchmark::State& state)
{
    if (!haveLinks(state))
        return;
    RecordingDialog dialog;
    const auto probe = makeSystemProbe(dialog);
    probe->ChkOnline();
    try {
        TunLink spare("spare", std::nullopt);
        bool up = false;
        for (auto _ : state) {
            state.PauseTiming();
            for (std::int64_t k = 0; k < state.range(1); ++k) {
                up = !up;
                spare.setUp(up);
            }
            state.ResumeTiming();
            QCoreApplication::processEvents();
            if (probe->ChkOnline() != ConnectionProbe::True) {
                state.SkipWithError("the first PPP link does not read as connected");
                return;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    if (!dialog.shown.empty())
        state.SkipWithError("the listing failed during the run");
    state.counters["links"] = double(links.size());
}

} // namespace

int main(int argc, char** argv)
{
    const int status = runBenchmarks(argc, argv, "bench_ChkOnline", [] {
        for (const int n : {2, 100, 1000}) {
            benchmark::RegisterBenchmark("BareDump", BareDump)->Arg(n);
            benchmark::RegisterBenchmark("ChkOnline", ChkOnline)->Arg(n);
            benchmark::RegisterBenchmark("BareDumpAfterChange", BareDumpAfterChange)->Arg(n)->Iterations(400);
            benchmark::RegisterBenchmark("ChkOnlineAfterChange", ChkOnlineAfterChange)->Arg(n)->Iterations(400);
            benchmark::RegisterBenchmark("DumpOnKeptSocket", DumpOnKeptSocket)->Arg(n);
            benchmark::RegisterBenchmark("ChkOnlineAfterBurst", ChkOnlineAfterBurst)->Args({n, 200})->Iterations(100);
        }
    });
    links.clear();
    return status;
}

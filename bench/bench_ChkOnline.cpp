// Run: build/release/bench/bench_ChkOnline --benchmark_repetitions=10
//      --benchmark_report_aggregates_only=true
// Each case runs with 1, 4 and 64 PPP links up, besides loopback, in a
// network namespace of its own.

#include "BareDump.h"
#include "Fakes.h"
#include "NetworkNamespace.h"
#include "SystemProbe.h"
#include "TunLink.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <vector>

namespace {

std::vector<TunLink> links;

bool haveLinks(benchmark::State& state)
{
    const auto wanted = static_cast<std::size_t>(state.range(0));
    if (links.size() == wanted)
        return true;
    try {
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
    const int fd = bare::routeSocket();
    for (auto _ : state) {
        if (!bare::dump(fd)) {
            state.SkipWithError("link dump failed");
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
    if (probe->ChkOnline() != ConnectionProbe::True) {
        state.SkipWithError("the first PPP link does not read as connected");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(probe->ChkOnline());
    if (!dialog.shown.empty())
        state.SkipWithError("the listing failed during the run");
    state.counters["links"] = double(links.size());
}

} // namespace

int main(int argc, char** argv)
{
    const netns::Entry entry = netns::enterOwn();
    if (!entry.entered) {
        std::fprintf(stderr, "bench_ChkOnline needs a network namespace of its own: %s\n", entry.reason.c_str());
        return 1;
    }
    for (const int n : {1, 4, 64}) {
        benchmark::RegisterBenchmark("BareDump", BareDump)->Arg(n);
        benchmark::RegisterBenchmark("ChkOnline", ChkOnline)->Arg(n);
        benchmark::RegisterBenchmark("DumpOnKeptSocket", DumpOnKeptSocket)->Arg(n);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    links.clear();
    return 0;
}

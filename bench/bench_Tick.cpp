// Run: build/release/bench/bench_Tick --benchmark_repetitions=10
//      --benchmark_report_aggregates_only=true
// The once-a-second tick on the real kernel probe, with the window, store,
// clock and alerts as plain stand-ins, beside the bare link dump it is
// measured against. Four PPP links besides loopback, in a network namespace
// of its own; the first one is down for the offline tick and up and running
// for the online one. `allocs` counts heap allocations per tick.

#include "BareDump.h"
#include "Fakes.h"
#include "NetworkNamespace.h"
#include "RunBenchmarks.h"
#include "SystemProbe.h"
#include "TunLink.h"
#include "UsageMeter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

std::atomic<unsigned long> allocations{0};

} // namespace

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int LinkCount = 4;
std::vector<TunLink> links;

// Flash and beep calls counted, not recorded: the tick under test must not
// pay for a growing record.
struct CountingAlerts : Alerts {
    long flashes = 0;
    long beeps = 0;
    void flash(std::int32_t) override { ++flashes; }
    void beep(std::int32_t) override { ++beeps; }
};

// Keeps the latest text of each key and nothing else.
struct PlainStore : SettingsStore {
    std::map<std::string, std::string> values;
    std::string GetSetting(const std::string&, const std::string& key, const std::string& def) override
    {
        const auto it = values.find(key);
        return it == values.end() ? def : it->second;
    }
    bool SaveSetting(const std::string&, const std::string& key, const std::string& text) override
    {
        values[key] = text;
        return true;
    }
};

struct TickRig {
    FakeWindow window;
    PlainStore store;
    HandClock clock;
    CountingAlerts alerts;
    RecordingDialog dialog;
    std::unique_ptr<ConnectionProbe> probe = makeSystemProbe(dialog);
    UsageMeter meter{window, store, *probe, clock, alerts};

    explicit TickRig(std::map<std::string, std::string> values = {})
    {
        store.values = std::move(values);
        meter.ChkDayMonth();
        meter.GetSettings();
        meter.Form_Resize();
    }
};

bool setFirstLink(benchmark::State& state, bool up)
{
    try {
        if (links.empty())
            for (int i = 0; i < LinkCount; ++i) {
                links.emplace_back("ppp" + std::to_string(i));
                links.back().setUp(true);
            }
        links.front().setUp(up);
        if (!up)
            netns::waitForFlags(links.front().name(), IFF_UP, 0);
        return true;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return false;
    }
}

void BareDump(benchmark::State& state, bool firstLinkUp)
{
    if (!setFirstLink(state, firstLinkUp))
        return;
    for (auto _ : state)
        if (!bare::dumpOnFreshSocket()) {
            state.SkipWithError("link dump failed");
            return;
        }
}

void OfflineTick(benchmark::State& state)
{
    if (!setFirstLink(state, false))
        return;
    TickRig rig;
    const unsigned long before = allocations.load();
    for (auto _ : state) {
        rig.meter.Timer1_Timer();
        rig.clock.advance(1000);
    }
    const unsigned long allocated = allocations.load() - before;
    if (rig.meter.online() != 0 || !rig.dialog.shown.empty())
        state.SkipWithError("the tick did not stay offline");
    state.counters["allocs"] = benchmark::Counter(double(allocated), benchmark::Counter::kAvgIterations);
}

// From the second tick of a session on: the probe asked three times, the
// session clock read and the caption written anew each tick. `charged`: with
// a billing increment and the hang-up at the limit on, far from the limit.
void OnlineRunningTick(benchmark::State& state, bool charged)
{
    if (!setFirstLink(state, true))
        return;
    TickRig rig(charged ? std::map<std::string, std::string>{{"BillingIncrement", "60/6"}, {"HangUpAtLimit", "1"}}
                        : std::map<std::string, std::string>{});
    rig.meter.Timer1_Timer();
    if (rig.meter.online() != 1) {
        state.SkipWithError("the first PPP link does not read as connected");
        return;
    }
    const int captionsBefore = rig.window.captionSets;
    const unsigned long before = allocations.load();
    for (auto _ : state) {
        rig.clock.advance(1000);
        rig.meter.Timer1_Timer();
    }
    const unsigned long allocated = allocations.load() - before;
    if (rig.meter.online() != 1 || rig.window.captionSets - captionsBefore != static_cast<int>(state.iterations()))
        state.SkipWithError("the tick did not run one caption change a tick");
    state.counters["allocs"] = benchmark::Counter(double(allocated), benchmark::Counter::kAvgIterations);
}

} // namespace

int main(int argc, char** argv)
{
    const int status = runBenchmarks(argc, argv, "bench_Tick", [] {
        benchmark::RegisterBenchmark("BareDumpOffline", BareDump, false);
        benchmark::RegisterBenchmark("OfflineTick", OfflineTick);
        benchmark::RegisterBenchmark("BareDumpOnline", BareDump, true);
        benchmark::RegisterBenchmark("OnlineRunningTick", OnlineRunningTick, false);
        benchmark::RegisterBenchmark("OnlineRunningTickCharged", OnlineRunningTick, true);
    });
    links.clear();
    return status;
}

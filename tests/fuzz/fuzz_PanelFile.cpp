// The text a running window publishes for panels, as any process of the user
// could leave it in the runtime folder: whatever the reader takes, it reads
// back the same once written again, and the panel's line made from it is one
// line of well-formed text; a figure drawn from the bytes goes through the
// writer and the reader unchanged.

#include "FuzzSupport.h"
#include "PanelStatus.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

void checkLines(const PanelStatus& s)
{
    const std::string text = PanelRule::text(s);
    FUZZ_CHECK(text.find('\n') == std::string::npos);
    const std::string json = PanelRule::json(s);
    FUZZ_CHECK(json.front() == '{' && json.back() == '}');
    for (const char c : json)
        FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20);
    const int percentage = PanelRule::percentage(s);
    FUZZ_CHECK(percentage >= 0 && percentage <= 100);
    const int code = PanelRule::exitCode(s);
    FUZZ_CHECK(code == 0 || code == PanelRule::UrgentExitCode);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto read = PanelFile::read(text)) {
        FUZZ_CHECK(text.size() <= PanelFile::MaxBytes);
        checkLines(read->status);
        const auto again = PanelFile::read(PanelFile::write(read->status, read->pid, read->session));
        FUZZ_CHECK(again && again->status == read->status && again->session == read->session
                   && again->pid == read->pid);
        // Every second a reader works out of it is a line a window shows.
        if (read->session)
            for (const std::uint32_t later : {0u, 999u, 1000u, 0x7fffffffu, 0x80000000u})
                checkLines(read->at(read->session->startTick + later, CalendarDate{15, 6, 2025}));
    }

    // The bytes as figures and texts of a status a window could show.
    if (size < 17)
        return 0;
    PanelStatus s;
    std::int32_t allowance;
    std::int64_t used;
    std::memcpy(&allowance, data, sizeof allowance);
    std::memcpy(&used, data + 4, sizeof used);
    s.allowance = allowance;
    s.used = used;
    s.online = data[12] & 1;
    s.status = data[12] & 2 ? "Time Exceeded" : "Online time left";
    const std::size_t rest = size - 13;
    s.time = std::string(reinterpret_cast<const char*>(data) + 13, rest / 4);
    s.forecast = std::string(reinterpret_cast<const char*>(data) + 13 + rest / 4, rest - rest / 4);
    const std::int64_t pid = 1 + (static_cast<std::int64_t>(data[13]) << 8 | data[14]);
    // A session, as a window publishes one with each online line.
    std::optional<PanelSession> session;
    if (s.online)
        session = PanelSession{static_cast<std::uint32_t>(used), allowance, static_cast<std::int32_t>(used), 0, {}, std::nullopt};
    const std::string written = PanelFile::write(s, pid, session);
    const auto back = PanelFile::read(written);
    // A time text never holds a line break and is never empty, and the used
    // time is two 32-bit figures summed: a window writes no other, and the
    // reader refuses one.
    const bool writable = !s.time.empty() && s.time.find('\n') == std::string::npos
                          && written.size() <= PanelFile::MaxBytes && used >= 2 * std::int64_t{INT32_MIN}
                          && used <= 2 * std::int64_t{INT32_MAX};
    FUZZ_CHECK(back.has_value() == writable);
    if (back)
        FUZZ_CHECK(back->status == s && back->session == session && back->pid == pid);
    return 0;
}

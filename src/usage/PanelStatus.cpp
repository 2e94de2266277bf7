#include "PanelStatus.h"

#include "Forecast.h"
#include "NumberText.h"
#include "OverlayStore.h"
#include "SettingsKeys.h"
#include "UsageMeter.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string_view>
#include <utility>

namespace PanelRule {

// As the minimized caption reads, in the user's language; `status` travels
// in English, which the rules compare.
std::string text(const PanelStatus& s) { return s.time + " " + UserText::usage(s.status.c_str()); }

// Exceeded follows from the status text alone; the other classes come from the figures, nearest
// limit first. With an allowance of 54000, a used time of 50400 leaves a full hour and is no
// warning yet, 50401 is one, 53700 still is, and 53701 is critical. An allowance under an hour
// starts out as a warning or worse.
Class classOf(const PanelStatus& s)
{
    if (s.status == StatusText::Exceeded)
        return Class::Exceeded;
    // What the caption counts down: the figures under it, not its text.
    // Compared as used against allowance less a margin, which cannot
    // overflow whatever `used` holds.
    const std::int64_t allowance = s.allowance;
    if (s.used > allowance - 300)
        return Class::Critical;
    if (s.used > allowance - 3600)
        return Class::Warning;
    return s.online ? Class::Online : Class::Offline;
}

const char* className(Class c)
{
    switch (c) {
    case Class::Offline:
        return "offline";
    case Class::Online:
        return "online";
    case Class::Warning:
        return "warning";
    case Class::Critical:
        return "critical";
    case Class::Exceeded:
        return "exceeded";
    }
    return "offline";
}

int percentage(const PanelStatus& s)
{
    // These two tests leave 0 < used < allowance for the division, so an allowance of 0 is never
    // divided by. Rounding down keeps 53999 of 54000 at 99.
    if (s.status == StatusText::Exceeded || s.used >= s.allowance)
        return 100;
    if (s.used <= 0)
        return 0;
    // used < allowance <= 2^31 here, so the product stays well inside 64 bits.
    return static_cast<int>(s.used * 100 / s.allowance);
}

namespace {

void appendJsonString(std::string& out, std::string_view text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20) {
            out += "\\u00";
            out += Hex[c >> 4];
            out += Hex[c & 0xf];
        } else {
            out += ch;
        }
    }
    out += '"';
}

} // namespace

std::string json(const PanelStatus& s)
{
    std::string out = "{\"text\": ";
    appendJsonString(out, s.time);
    out += ", \"tooltip\": ";
    appendJsonString(out, text(s) + "\n" + s.forecast + Outlook::connectionLine(s.connection));
    out += ", \"class\": ";
    appendJsonString(out, className(classOf(s)));
    out += ", \"percentage\": " + NumberText::integer(percentage(s));
    out += ", \"added\": " + NumberText::integer(s.added);
    out += ", \"share\": " + NumberText::integer(std::max<std::int64_t>(s.share, 0));
    out += ", \"today\": " + NumberText::integer(onlineToday(s)) + "}";
    return out;
}

std::int64_t onlineToday(const PanelStatus& s)
{
    return s.share < 0 ? 0 : std::max<std::int64_t>(s.used - s.dayStartUsed, 0);
}

int exitCode(const PanelStatus& s)
{
    const Class c = classOf(s);
    return c == Class::Critical || c == Class::Exceeded ? UrgentExitCode : 0;
}

} // namespace PanelRule

PanelStatus panelStatus(const Outlook& shown, const UsageState& state, bool online)
{
    PanelStatus s = panelFigures(state, online);
    s.time = shown.time;
    s.status = shown.status;
    s.forecast = shown.forecast;
    s.connection = shown.connection;
    return s;
}

PanelStatus panelFigures(const UsageState& state, bool online)
{
    PanelStatus s;
    s.online = online;
    s.allowance = NumberText::clampToInt32(std::int64_t{state.Allowance} + state.Added);
    s.added = state.Added;
    s.share = state.DayShare;
    s.dayStartUsed = state.DayStartUsed;
    s.used = std::int64_t{state.Elapsed} + state.SessionSecs;
    return s;
}

std::optional<PanelSession> panelSession(const UsageMeter& meter)
{
    if (meter.online() == 0)
        return std::nullopt;
    const UsageState& s = meter.state();
    return PanelSession{static_cast<std::uint32_t>(meter.startTick()), s.Elapsed, s.Balance, s.AcctDay,
                        meter.billingIncrement(), meter.countedPeriod()};
}

SessionShown sessionShown(std::int32_t elapsed, std::int32_t allowance, std::int32_t balance,
                          std::int32_t sessionSecs)
{
    const std::int64_t used = std::int64_t{elapsed} + sessionSecs;
    if (used > allowance)
        return {true, NumberText::clampToInt32(used - allowance)};
    return {false, NumberText::clampToInt32(std::int64_t{balance} - sessionSecs)};
}

std::uint32_t PanelSession::msToNextSecond(std::uint32_t tick) const
{
    const auto since = static_cast<std::int32_t>(tick - startTick);
    return static_cast<std::uint32_t>(since < 0 ? -static_cast<std::int64_t>(since) : 1000 - since % 1000);
}

PanelStatus panelStatusAt(const PanelStatus& published, const PanelSession& session, std::uint32_t tick,
                          CalendarDate today)
{
    // Modulo 2^32 as the tick takes it, so a session across the counter's wrap reads alike.
    const auto since = static_cast<std::int32_t>(tick - session.startTick);
    const std::int32_t secs = session.increment.charge(since < 0 ? 0 : since / 1000);
    const SessionShown shown = sessionShown(session.elapsed, published.allowance, session.balance, secs);
    PanelStatus s;
    s.online = true;
    s.allowance = published.allowance;
    s.added = published.added;
    s.share = published.share;
    s.dayStartUsed = published.dayStartUsed;
    s.used = std::int64_t{session.elapsed} + secs;
    // CalcTime's split.
    const std::int32_t hours = shown.shown / 3600;
    const std::int32_t rest = shown.shown - hours * 3600;
    s.time = NumberText::timeText(hours, rest / 60, rest % 60);
    s.status = shown.exceeded ? StatusText::Exceeded : StatusText::TimeLeft;
    s.forecast = makeForecast(s.allowance, s.used, session.acctDay, forecastDay(true, session.counted, today)).text();
    s.connection = published.connection;
    return s;
}

namespace {

// A window with nowhere to show anything: it only keeps what it is told.
struct Unseen final : WindowElements {
    std::string state_;
    std::string time_;
    Outlook outlook;

    void setCaption(const std::string&) override {}
    bool isMinimized() const override { return true; }
    void minimize() override {}
    bool setOuterHeight(int) override { return false; }
    const std::string& labState() const override { return state_; }
    void setLabState(const std::string& text) override { state_ = text; }
    std::string labTime() const override { return time_; }
    void setLabTime(const std::string& text) override { time_ = text; }
    void setCmdSetupEnabled(bool) override {}
    std::string fieldText(int) const override { return {}; }
    void setFieldText(int, const std::string&) override {}
    void focusField(int) override {}
    void showOutlook(const Outlook& o) override { outlook = o; }
    void reportStoreTrouble(const std::string& text) override { trouble += text; }
    std::string trouble;
};

struct NeverAsked final : ConnectionProbe {
    std::int16_t ChkOnline() override { return False; }
};

struct Silent final : Alerts {
    void flash(std::int32_t) override {}
    void beep(std::int32_t) override {}
};

// The rules over the store with no window and no link, loaded as a start
// loads them; what they would save stays in `overlay`.
struct StoredMeter {
    StoredMeter(SettingsStore& store, Clock& clock, const std::string& localeDecimal)
        : overlay(store), meter(window, overlay, probe, clock, alerts, localeDecimal)
    {
        meter.ChkDayMonth();
        meter.GetSettings();
    }

    Unseen window;
    NeverAsked probe;
    Silent alerts;
    OverlayStore overlay;
    UsageMeter meter;
};

} // namespace

PanelStatus storedPanelStatus(SettingsStore& store, Clock& clock, const std::string& localeDecimal)
{
    StoredMeter run(store, clock, localeDecimal);
    PanelStatus s = panelStatus(run.window.outlook, run.meter.state(), false);
    // No window: the share a run took today, else the one a first online
    // second would take now.
    if (const auto d = run.meter.storedDayShare(clock.today())) {
        s.share = d->share;
        s.dayStartUsed = d->usedAtStart;
    } else {
        s.share = makeForecast(s.allowance, s.used, run.meter.state().AcctDay, clock.today()).dailyBudget;
        s.dayStartUsed = s.used;
    }
    return s;
}

StoredAddition addToStore(SettingsStore& store, Clock& clock, const std::string& localeDecimal,
                          std::optional<std::int64_t> seconds)
{
    StoredMeter run(store, clock, localeDecimal);
    StoredAddition added;
    added.outcome = run.meter.addTime(seconds);
    added.status = panelStatus(run.window.outlook, run.meter.state(), false);
    added.trouble = run.window.trouble;
    if (added.outcome.refusal != AddedTime::Refusal::None)
        return added;
    // The seconds before the period, as the window saves them; a rollover
    // the rules ran is the next start's to save, with its history row.
    added.stored = true;
    for (const char* key : {SettingsKeys::AddedSeconds, SettingsKeys::AddedPeriod}) {
        const auto it = run.overlay.saved().find({SettingsKeys::AddedSection, key});
        if (it != run.overlay.saved().end() && !store.SaveSetting(SettingsKeys::AddedSection, key, it->second))
            added.stored = false;
    }
    return added;
}

namespace PanelFile {

namespace {

// 2: with the running session's figures; a reader of 1 would take a frozen line.
constexpr std::string_view Heading = "vadizi-panel 2";

// Keeps a value on one line. The backslash is doubled as well, or a literal backslash followed by
// 'n' would come back as a line break.
std::string escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// Undoes escaped. A lone backslash at the end, or one before any other character, gives nothing,
// since escaped writes neither.
std::optional<std::string> unescaped(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        if (text[i] == 'n')
            out += '\n';
        else if (text[i] == '\\')
            out += '\\';
        else
            return std::nullopt;
    }
    return out;
}

// The whole text must be the number: "12x", "+12", " 12" and a value too large for T all give
// nothing.
template <typename T>
std::optional<T> number(const std::string& text)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || at != end || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

std::string write(const PanelStatus& s, std::int64_t pid, const std::optional<PanelSession>& session)
{
    std::string out(Heading);
    out += "\npid=" + NumberText::integer(pid);
    out += "\nonline=" + std::string(s.online ? "1" : "0");
    out += "\nallowance=" + NumberText::integer(s.allowance);
    out += "\nused=" + NumberText::integer(s.used);
    // Left out when none is added, as a reader before it expects.
    if (s.added != 0)
        out += "\nadded=" + NumberText::integer(s.added);
    if (s.share >= 0)
        out += "\nshare=" + NumberText::integer(s.share) + " " + NumberText::integer(s.dayStartUsed);
    out += "\ntime=" + escaped(s.time);
    out += "\nstatus=" + escaped(s.status);
    out += "\nforecast=" + escaped(s.forecast);
    // Left out when there is none, as a reader before it expects.
    if (!s.connection.empty())
        out += "\nconnection=" + escaped(s.connection);
    if (session) {
        out += "\nstart=" + NumberText::integer(std::int64_t{session->startTick});
        out += "\nelapsed=" + NumberText::integer(session->elapsed);
        out += "\nbalance=" + NumberText::integer(session->balance);
        out += "\nacctday=" + NumberText::integer(session->acctDay);
        out += "\nincrement=" + session->increment.text();
        if (session->counted)
            out += "\nperiod=" + isoDate(session->counted->first) + " " + isoDate(session->counted->last);
    }
    out += "\n";
    return out;
}

std::optional<Read> read(const std::string& text)
{
    if (text.size() > MaxBytes)
        return std::nullopt;
    std::map<std::string, std::string, std::less<>> fields;
    std::string_view rest = text;
    bool first = true;
    while (!rest.empty()) {
        const auto nl = rest.find('\n');
        if (nl == std::string_view::npos)
            return std::nullopt; // cut short: a writer ends every line
        const std::string_view line = rest.substr(0, nl);
        rest.remove_prefix(nl + 1);
        if (std::exchange(first, false)) {
            if (line != Heading)
                return std::nullopt;
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string_view::npos)
            return std::nullopt;
        const auto value = unescaped(line.substr(eq + 1));
        if (!value || !fields.emplace(std::string(line.substr(0, eq)), *value).second)
            return std::nullopt;
    }
    const auto field = [&fields](const char* key) -> const std::string* {
        const auto it = fields.find(key);
        return it == fields.end() ? nullptr : &it->second;
    };
    const std::string* pid = field("pid");
    const std::string* online = field("online");
    const std::string* allowance = field("allowance");
    const std::string* used = field("used");
    const std::string* time = field("time");
    const std::string* status = field("status");
    const std::string* forecast = field("forecast");
    if (!pid || !online || !allowance || !used || !time || !status || !forecast)
        return std::nullopt;

    Read r;
    const auto p = number<std::int64_t>(*pid);
    const auto a = number<std::int32_t>(*allowance);
    // A window's used time is two 32-bit figures summed; more comes from no window.
    const auto u = number<std::int64_t>(*used);
    const bool usedFits = u && *u >= 2 * std::int64_t{INT32_MIN} && *u <= 2 * std::int64_t{INT32_MAX};
    if (!p || *p <= 0 || !a || !usedFits || (*online != "0" && *online != "1")
        || (*status != StatusText::TimeLeft && *status != StatusText::Exceeded) || time->empty()
        || time->find('\n') != std::string::npos)
        return std::nullopt;
    const std::string* start = field("start");
    const std::string* elapsed = field("elapsed");
    const std::string* balance = field("balance");
    const std::string* acctDay = field("acctday");
    const std::string* increment = field("increment");
    const bool anySession = start || elapsed || balance || acctDay || increment;
    if (anySession != (*online == "1"))
        return std::nullopt;
    if (anySession) {
        if (!start || !elapsed || !balance || !acctDay || !increment)
            return std::nullopt;
        const auto st = number<std::uint32_t>(*start);
        const auto el = number<std::int32_t>(*elapsed);
        const auto ba = number<std::int32_t>(*balance);
        const auto ad = number<std::int16_t>(*acctDay);
        const auto in = BillingIncrement::parse(*increment);
        if (!st || !el || !ba || !ad || !in || *increment != in->text())
            return std::nullopt;
        r.session = PanelSession{*st, *el, *ba, *ad, *in, std::nullopt};
        if (const std::string* period = field("period")) {
            const std::string_view both = *period;
            const auto first = both.size() == 21 && both[10] == ' ' ? readIsoDate(both.substr(0, 10)) : std::nullopt;
            const auto last = first ? readIsoDate(both.substr(11)) : std::nullopt;
            if (!last || isBefore(*last, *first))
                return std::nullopt;
            r.session->counted = AccountPeriod{*first, *last};
        }
    }
    r.pid = *p;
    r.status.online = *online == "1";
    r.status.allowance = *a;
    r.status.used = *u;
    r.status.time = *time;
    r.status.status = *status;
    r.status.forecast = *forecast;
    if (const std::string* added = field("added")) {
        const auto ad = number<std::int32_t>(*added);
        if (!ad || *ad <= 0 || *ad > *a)
            return std::nullopt;
        r.status.added = *ad;
    }
    if (const std::string* share = field("share")) {
        const auto blank = share->find(' ');
        if (blank == std::string::npos)
            return std::nullopt;
        const std::int64_t sh = number<std::int64_t>(share->substr(0, blank)).value_or(-1);
        const auto st = number<std::int64_t>(share->substr(blank + 1));
        const std::int64_t start = st.value_or(std::numeric_limits<std::int64_t>::min());
        if (sh < 0 || start < 2 * std::int64_t{INT32_MIN} || start > 2 * std::int64_t{INT32_MAX})
            return std::nullopt;
        r.status.share = sh;
        r.status.dayStartUsed = start;
    }
    if (const std::string* connection = field("connection"))
        r.status.connection = *connection;
    return r;
}

PanelStatus Read::at(std::uint32_t tick, CalendarDate today) const
{
    return session ? panelStatusAt(status, *session, tick, today) : status;
}

bool sameFacts(const Read& a, const Read& b)
{
    if (a.pid != b.pid || a.session != b.session)
        return false;
    if (a.session)
        return a.status.allowance == b.status.allowance;
    return a.status == b.status;
}

std::optional<Read> changedFacts(const std::optional<Read>& published, const Outlook& shown, const UsageMeter& meter,
                                 std::int64_t pid)
{
    const bool online = meter.online() != 0;
    Read facts{panelFigures(meter.state(), online), panelSession(meter), pid};
    if (published && facts.session && sameFacts(*published, facts))
        return std::nullopt;
    facts.status = panelStatus(shown, meter.state(), online);
    if (published && sameFacts(*published, facts))
        return std::nullopt;
    return facts;
}

} // namespace PanelFile

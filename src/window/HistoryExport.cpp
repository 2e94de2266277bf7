#include "HistoryExport.h"

#include "LedgerRow.h"

#include <string_view>

std::optional<HistoryRequest> historyRequest(const std::vector<std::string>& args, std::string& error)
{
    HistoryRequest request;
    bool asked = false;
    bool period = false;
    for (const std::string& arg : args) {
        const std::string_view a(arg);
        if (a == "--history" || a == "--history=csv") {
            asked = true;
        } else if (a == "--history=json") {
            asked = true;
            request.json = true;
        } else if (a.substr(0, 10) == "--history=") {
            error = "--history takes csv or json, not " + std::string(a.substr(10));
            return std::nullopt;
        } else if (a == "--period=all" || a == "--period=current") {
            period = true;
            request.allPeriods = a == "--period=all";
        } else if (a.substr(0, 9) == "--period=") {
            period = true;
            error = "--period takes current or all, not " + std::string(a.substr(9));
        }
    }
    if (!asked) {
        error.clear();
        return std::nullopt;
    }
    if (period && !error.empty())
        return std::nullopt;
    return request;
}

int runHistoryExport(const HistoryRequest& request, LedgerFile& file, std::FILE* out, std::FILE* err)
{
    std::string text;
    std::string error;
    const LedgerFile::Read got = file.readAll(text, Ledger::MaxFileBytes, error);
    if (got == LedgerFile::Read::Failed) {
        std::fprintf(err, "vadizi: the session history cannot be read: %s\n", error.c_str());
        return 1;
    }
    const Ledger::ReadResult read = Ledger::read(text);
    if (!read.ok) {
        std::fprintf(err, "vadizi: the session history %s is not readable as one (%s)\n", file.path().c_str(),
                     read.error.c_str());
        return 1;
    }

    // Without allPeriods the output starts at the first row of the last period; an empty ledger
    // has no last period to ask for, so it stays at 0.
    std::size_t from = 0;
    if (!request.allPeriods && !read.rows.empty())
        from = Ledger::periods(read.rows).back().first;
    std::string output = request.json ? std::string() : std::string(Ledger::Header) + "\n";
    for (std::size_t i = from; i < read.rows.size(); ++i)
        output += request.json ? Ledger::jsonLine(read.rows[i]) : Ledger::csvLine(read.rows[i]);
    // The flush brings out errors that buffering would hide, such as a full disk, while the exit
    // code can still tell of them.
    if (std::fwrite(output.data(), 1, output.size(), out) != output.size() || std::fflush(out) != 0) {
        std::fprintf(err, "vadizi: the session history could not be written out\n");
        return 1;
    }
    return 0;
}

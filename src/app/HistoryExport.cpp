#include "HistoryExport.h"

#include "LedgerRow.h"

#include <string_view>

int runHistoryExport(const HistoryRequest& request, LedgerFile& file, std::FILE* out, std::FILE* err)
{
    std::string text;
    std::string error;
    const LedgerFile::Read got = file.readAll(text, Ledger::MaxFileBytes, error);
    if (got == LedgerFile::Read::Failed || got == LedgerFile::Read::Busy) {
        std::fprintf(err, "vadizi: the session history cannot be read: %s\n", error.c_str());
        return 1;
    }
    const Ledger::ReadResult read = Ledger::read(text);
    if (!read.ok) {
        std::fprintf(err, "vadizi: the session history %s is not readable as one (%s)\n", file.path().c_str(),
                     read.error.c_str());
        return 1;
    }

    std::size_t from = 0;
    if (!request.allPeriods && !read.rows.empty())
        from = Ledger::periods(read.rows).back().first;
    std::string output = request.json ? std::string() : std::string(Ledger::Header) + "\n";
    for (std::size_t i = from; i < read.rows.size(); ++i)
        output += request.json ? Ledger::jsonLine(read.rows[i]) : Ledger::csvLine(read.rows[i]);
    if (std::fwrite(output.data(), 1, output.size(), out) != output.size() || std::fflush(out) != 0) {
        std::fprintf(err, "vadizi: the session history could not be written out\n");
        return 1;
    }
    return 0;
}

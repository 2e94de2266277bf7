#include "HistoryExport.h"

#include "LedgerRow.h"
#include "UserText.h"

#include <string_view>

int runHistoryExport(const HistoryRequest& request, LedgerFile& file, std::FILE* out, std::FILE* err)
{
    std::string text;
    std::string error;
    const LedgerFile::Read got = file.readAll(text, Ledger::MaxFileBytes, error);
    if (got == LedgerFile::Read::Failed || got == LedgerFile::Read::Busy) {
        const std::string line = UserText::arg(
            UserText::translated("HistoryExport", QT_TRANSLATE_NOOP("HistoryExport", "The session history cannot be read: %1")),
            error);
        std::fprintf(err, "vadizi: %s\n", line.c_str());
        return 1;
    }
    const Ledger::ReadResult read = Ledger::read(text);
    if (!read.ok) {
        const std::string line = UserText::args(
            UserText::translated("HistoryExport",
                                 QT_TRANSLATE_NOOP("HistoryExport", "The session history %1 is not readable as one (%2).")),
            {file.path(), read.error});
        std::fprintf(err, "vadizi: %s\n", line.c_str());
        return 1;
    }

    std::size_t from = 0;
    if (!request.allPeriods && !read.rows.empty())
        from = Ledger::periods(read.rows).back().first;
    std::string output = request.json ? std::string() : std::string(Ledger::Header) + "\n";
    for (std::size_t i = from; i < read.rows.size(); ++i)
        output += request.json ? Ledger::jsonLine(read.rows[i]) : Ledger::csvLine(read.rows[i]);
    if (std::fwrite(output.data(), 1, output.size(), out) != output.size() || std::fflush(out) != 0) {
        const std::string line = UserText::translated(
            "HistoryExport", QT_TRANSLATE_NOOP("HistoryExport", "The session history could not be written out."));
        std::fprintf(err, "vadizi: %s\n", line.c_str());
        return 1;
    }
    return 0;
}

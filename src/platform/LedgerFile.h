#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

// The history's file as the ledger needs it. Every failure comes with a
// line for the user in `error`.
class LedgerFile {
public:
    // Busy: held by another program for the moment (a backup, an editor);
    // asked again later, it may well be read.
    enum class Read { Ok, Missing, Failed, Busy };

    virtual ~LedgerFile() = default;

    // The whole text; a file longer than `limit` bytes, or one that is no
    // plain file, fails.
    virtual Read readAll(std::string& text, std::size_t limit, std::string& error) = 0;
    // The text from byte `offset` on, for a reader that holds what comes
    // before; a file now shorter than that fails. By default read whole and cut.
    virtual Read readFrom(std::size_t offset, std::string& text, std::size_t limit, std::string& error)
    {
        const Read got = readAll(text, limit, error);
        if (got != Read::Ok)
            return got;
        if (text.size() < offset) {
            error = path() + " is shorter than it was";
            return Read::Failed;
        }
        text.erase(0, offset);
        return got;
    }
    // Appends whole lines and makes them durable; `header` goes first into a
    // file that is empty or new. A write cut short is taken back, so the file
    // always ends with a whole line.
    virtual bool append(std::string_view lines, std::string_view header, std::string& error) = 0;
    // Whether the last append that succeeded found no file, or an empty one.
    virtual bool appendBeganTheFile() const = 0;
    // Puts `text` in the file's place at once: the old text or the new, never a mix.
    virtual bool replace(std::string_view text, std::string& error) = 0;
    // Renames the file out of the way; its new name, or empty when that failed.
    virtual std::string setAside(std::string& error) = 0;
    virtual std::string path() const = 0;
};

// Another file as it is, telling after each write that went in, so that a
// history window left open follows the ledger that writes through this.
class ObservedLedgerFile final : public LedgerFile {
public:
    explicit ObservedLedgerFile(LedgerFile& file) : file_(file) {}
    void onWritten(std::function<void()> written) { written_ = std::move(written); }

    Read readAll(std::string& text, std::size_t limit, std::string& error) override
    {
        return file_.readAll(text, limit, error);
    }
    Read readFrom(std::size_t offset, std::string& text, std::size_t limit, std::string& error) override
    {
        return file_.readFrom(offset, text, limit, error);
    }
    bool append(std::string_view lines, std::string_view header, std::string& error) override
    {
        appended_ = true;
        return told(file_.append(lines, header, error));
    }
    bool appendBeganTheFile() const override { return file_.appendBeganTheFile(); }
    bool replace(std::string_view text, std::string& error) override
    {
        appended_ = false;
        return told(file_.replace(text, error));
    }
    std::string setAside(std::string& error) override
    {
        appended_ = false;
        std::string aside = file_.setAside(error);
        told(!aside.empty());
        return aside;
    }
    // Whether the write just told only added lines at the end, so that a
    // reader may read on from where it stopped.
    bool lastWriteAppended() const { return appended_; }
    std::string path() const override { return file_.path(); }

private:
    bool told(bool written)
    {
        if (written && written_)
            written_();
        return written;
    }

    LedgerFile& file_;
    std::function<void()> written_;
    bool appended_ = false;
};

// Local wall-clock time as the rows hold it: YYYY-MM-DDTHH:MM:SS+HH:MM.
class LedgerClock {
public:
    virtual ~LedgerClock() = default;
    virtual std::string localTime() = 0;
};

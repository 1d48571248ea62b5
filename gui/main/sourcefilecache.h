// SourceFileCache: the text of recently shown source files, so that several
// views of one file, or a file shown again, read it from disk once. The main
// window owns one (capacity 25) and hands it to every source view.
//
// Each loaded file keeps its lines (each with its line end, lines of any
// length) and its widest line in characters after tab expansion (the line
// end counting as one character), which views use for their horizontal
// range; a line longer than views show counts as wide as it is shown.
// Views announce the files they show (Get) and stop showing them (Release);
// a name stands in the in-use list once per view that asked for it. When the
// cache is full, the least recently loaded file that no view shows is
// evicted; how recently a file was shown does not count.
//
// Lines are handed out as shared pointers: a view keeps its lines valid even
// when the cache evicts the file or is cleared. Names compare exactly; two
// spellings of one file are two entries. A file's text is held once, with
// the start of each line beside it: a file of a million empty lines costs a
// few megabytes, not a string for every line.
#ifndef KENWISE_GUI_SOURCE_SOURCEFILECACHE_H
#define KENWISE_GUI_SOURCE_SOURCEFILECACHE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The lines of one text: the text itself and the offset at which each line
// starts (4 bytes a line, which a file within SOURCE_FILE_LIMIT fits). Line i
// (from 0) runs from its start to the next one's, its "\n" (and "\r")
// included; a last line without a line end is still a line, and an empty
// text has no lines. The views returned stay valid as long as the object.
class SourceLines {
public:
    SourceLines() = default;
    explicit SourceLines(std::string text);

    size_t size() const { return starts_.size(); }
    bool empty() const { return starts_.empty(); }
    std::string_view operator[](size_t i) const
    {
        size_t end = i + 1 < starts_.size() ? starts_[i + 1] : text_.size();
        return std::string_view(text_.data() + starts_[i], end - starts_[i]);
    }
    // The bytes held for the text and its index, spare capacity included.
    size_t StorageBytes() const { return text_.capacity() + starts_.capacity() * sizeof(uint32_t); }

private:
    std::string text_;
    std::vector<uint32_t> starts_;
};

class SourceFileCache {
public:
    explicit SourceFileCache(int capacity, int tabSize = 2);
    SourceFileCache(const SourceFileCache&) = delete;
    SourceFileCache& operator=(const SourceFileCache&) = delete;

    // The file's lines; marks the name in use. A file that can't be read gives
    // an empty list (and is not kept); so does a full cache whose files are all
    // in use (the name is then not marked and current stays). *widest receives
    // the widest line of exactly the list returned (0 for an empty one).
    std::shared_ptr<const SourceLines> Get(const std::string& name, int* widest = nullptr);
    // Removes one occurrence of the name from the in-use list; the file stays
    // loaded, unless it is a large one (more than SOURCE_CACHE_KEEP_LIMIT
    // bytes held) that no view shows any more: that one is forgotten at once
    // and read again when it is shown again. Null or unknown names do nothing.
    void Release(const char* name);
    // Forgets every loaded file that no view shows, keeping the tab size and
    // the files in use: what closing a database needs, so a tab size the user
    // set survives it.
    void Clear();

    // Columns per tab stop for the widths (kept within 1 to 64, as the views
    // keep it); the widths of loaded files are computed again.
    void SetTabSize(int tabSize);
    int TabSize() const { return tabSize_; }
    int Capacity() const { return capacity_; }
    int Count() const { return static_cast<int>(slots_.size()); }
    // Slot of the last successful Get, -1 before any.
    int Current() const { return current_; }
    int CurrentWidth() const;
    // Slot of a loaded name, -1 when not loaded; the width of a slot.
    int SlotOf(const std::string& name) const;
    int Width(int slot) const;
    // How many views show the name.
    int InUse(const std::string& name) const;

    // Expanded width of one line (its line end counting as one character);
    // the tab size is kept within 1 to 64 and the width within an int.
    static int LineWidth(std::string_view line, int tabSize);
    // The width a view gives the line: a line too long to be shown whole
    // counts its shown part and the mark after it (sourceShownLength).
    static int ShownWidth(std::string_view line, int tabSize);

private:
    struct Slot {
        std::string name;
        std::shared_ptr<SourceLines> lines;
        int width = 0;
    };
    // Removes a slot, keeping current_ on the same file (or none).
    void Drop(int slot);
    bool Evict();
    static int Widest(const SourceLines& lines, int tabSize);
    int tabSize_;
    int capacity_;
    int current_ = -1;
    std::vector<Slot> slots_;
    std::vector<std::string> inUse_;
};

class SettingsFile;

// The main window's cache: capacity 25, tab size from "SOURCEFILE"
// "tabspace" (default 2). When a database closes the main window calls
// Clear() on it rather than making a new one, so the tab size stays.
SourceFileCache* sourceFileCacheCreate(const SettingsFile& settings);

// The largest source file a view holds whole: far beyond any real source,
// and what keeps a file that grows without end (a link to a device, a log
// being written) from exhausting the memory.
const unsigned long long SOURCE_FILE_LIMIT = 64ull << 20;
// The most a file no view shows may hold in the cache: real sources stay
// for the next view, a generated file of many megabytes is not kept beyond
// its windows.
const unsigned long long SOURCE_CACHE_KEEP_LIMIT = 16ull << 20;

// Reads a whole text file into lines (replacing what they held), each
// keeping its "\n" (and "\r"); a last line without a line end is still a line. Only a regular file of at
// most SOURCE_FILE_LIMIT bytes is read: a FIFO or device is never waited for.
// False when it can't be read, with the reason in *why when given ("is a
// FIFO", "is a folder", "is larger than … bytes", the system's text).
bool sourceReadLines(const std::string& path, SourceLines& lines, std::string* why = nullptr);

// Whether sourceReadLines would read the file (a regular file within the
// limit), without reading it; the reason in *why when not.
bool sourceFileReadable(const std::string& path, std::string* why);

#endif

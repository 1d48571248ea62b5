/*
 * Loads source files whole, indexes where their lines start, and keeps a limited number of them in
 * memory with the width of their widest line. Get looks a name up, reads the file on a miss,
 * records one use and hands out a shared pointer; Release takes one use back, so the two must be
 * paired by name. Uses are held in inUse_, apart from slots_, and a name that still has one is not
 * evicted. Widths depend on the tab size, so SetTabSize measures the cached files again.
 */
#include "gui/main/sourcefilecache.h"

#include "gui/main/settingsfile.h"
#include "gui/main/sourcetoken.h"

#include "foundation/filsafe.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

bool sourceFileReadable(const std::string& path, std::string* why)
{
    FILE* f = filsafeOpenRead(path.c_str(), why);
    if (!f) return false;
    struct stat st;
    bool fits = fstat(fileno(f), &st) == 0 && static_cast<unsigned long long>(st.st_size) <= SOURCE_FILE_LIMIT;
    std::fclose(f);
    if (!fits && why) *why = "is larger than " + std::to_string(SOURCE_FILE_LIMIT) + " bytes";
    return fits;
}

static_assert(SOURCE_FILE_LIMIT <= UINT32_MAX, "line starts are held in 32 bits");

SourceLines::SourceLines(std::string text) : text_(std::move(text))
{
    // A text larger than the offsets can name is never read; should one be
    // handed in, it is cut rather than indexed wrongly.
    if (text_.size() > SOURCE_FILE_LIMIT) text_.resize(SOURCE_FILE_LIMIT);
    if (text_.capacity() > text_.size() + text_.size() / 16 + 64) text_.shrink_to_fit();
    // Counted first, so that the index takes exactly its size: a line per
    // line feed, and one for a last line without one.
    const char* p = text_.data();
    const char* end = p + text_.size();
    size_t count = static_cast<size_t>(std::count(p, end, '\n'));
    if (!text_.empty() && text_.back() != '\n') ++count;
    starts_.reserve(count);
    // The text "a\nb" yields the starts 0 and 2. After a final line feed q equals end, so no empty
    // line is added, in step with the count above.
    for (const char* q = p; q < end;) {
        starts_.push_back(static_cast<uint32_t>(q - p));
        const void* nl = std::memchr(q, '\n', static_cast<size_t>(end - q));
        q = nl ? static_cast<const char*>(nl) + 1 : end;
    }
}

bool sourceReadLines(const std::string& path, SourceLines& lines, std::string* why)
{
    std::string text;
    if (!filsafeReadWhole(path.c_str(), SOURCE_FILE_LIMIT, text, why)) return false;
    lines = SourceLines(std::move(text));
    return true;
}

namespace {

// The widest tab the source views use; a larger setting would only push
// the columns past what an int can count.
int saneTabSize(int tabSize) { return std::min(std::max(tabSize, 1), 64); }

}  // namespace

int SourceFileCache::Widest(const SourceLines& lines, int tabSize)
{
    int widest = 0;
    for (size_t i = 0; i < lines.size(); ++i) widest = std::max(widest, ShownWidth(lines[i], tabSize));
    return widest;
}

int SourceFileCache::ShownWidth(std::string_view line, int tabSize)
{
    size_t shown = sourceShownLength(line.data(), line.size());
    if (shown == line.size()) return LineWidth(line, tabSize);
    // The cut part, and the mark that says so, drawn after it.
    std::string_view rest = line.substr(shown);
    size_t hidden = rest.size();
    while (hidden > 0 && (rest[hidden - 1] == '\n' || rest[hidden - 1] == '\r')) --hidden;
    return LineWidth(line.substr(0, shown), tabSize) + static_cast<int>(sourceCutMark(hidden).size());
}

int SourceFileCache::LineWidth(std::string_view line, int tabSize)
{
    tabSize = saneTabSize(tabSize);
    // Characters, not bytes, when the line is UTF-8: continuation bytes take
    // no column of their own.
    bool utf8 = sourceIsUtf8(line.data(), line.size());
    long long c = 0;
    for (unsigned char ch : line) {
        if (utf8 && (ch & 0xC0) == 0x80) continue;
        // A tab runs to the next multiple of tabSize: with 4, "ab\tc" goes 2, 4, 5, while a tab at
        // column 4 goes on to 8.
        if (ch == '\t')
            c += tabSize - (c % tabSize);
        else
            ++c;
    }
    return c > INT_MAX ? INT_MAX : int(c);
}

SourceFileCache::SourceFileCache(int capacity, int tabSize)
    : tabSize_(saneTabSize(tabSize)), capacity_(capacity < 1 ? 1 : capacity)
{
}

int SourceFileCache::SlotOf(const std::string& name) const
{
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SourceFileCache::Width(int slot) const { return slot >= 0 && slot < Count() ? slots_[slot].width : 0; }

int SourceFileCache::CurrentWidth() const { return Width(current_); }

int SourceFileCache::InUse(const std::string& name) const
{
    return static_cast<int>(std::count(inUse_.begin(), inUse_.end(), name));
}

// Later slots move down by one, so current_ must follow: with current_ at 3, dropping slot 1 makes
// it 2. Lines already handed out live on through their shared pointers.
void SourceFileCache::Drop(int slot)
{
    slots_.erase(slots_.begin() + slot);
    if (current_ == slot)
        current_ = -1;
    else if (current_ > slot)
        --current_;
}

// Slots stand in the order they were loaded and a hit does not move them, so the oldest loaded
// file without a use goes first.
bool SourceFileCache::Evict()
{
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (InUse(slots_[i].name)) continue;
        Drop(static_cast<int>(i));
        return true;
    }
    return false;
}

std::shared_ptr<const SourceLines> SourceFileCache::Get(const std::string& name, int* widest)
{
    int slot = SlotOf(name);
    if (slot < 0) {
        // With every cached file in use nothing can make room: the caller gets empty lines and no
        // use is recorded.
        if (Count() >= capacity_ && !Evict()) {
            if (widest) *widest = 0;
            return std::make_shared<const SourceLines>();
        }
        Slot s;
        s.name = name;
        s.lines = std::make_shared<SourceLines>();
        if (!sourceReadLines(name, *s.lines)) {
            // A failed read still counts as a use, so the caller's Release finds its entry; as no
            // slot is kept, the next Get tries the file again.
            inUse_.push_back(name);
            if (widest) *widest = 0;
            return std::make_shared<const SourceLines>();
        }
        s.width = Widest(*s.lines, tabSize_);
        slots_.push_back(std::move(s));
        slot = Count() - 1;
    }
    inUse_.push_back(name);
    current_ = slot;
    if (widest) *widest = slots_[slot].width;
    return slots_[slot].lines;
}

void SourceFileCache::Release(const char* name)
{
    if (!name) return;
    auto it = std::find(inUse_.begin(), inUse_.end(), std::string(name));
    if (it == inUse_.end()) return;
    inUse_.erase(it);
    int slot = SlotOf(name);
    // A file is dropped here only when its last use ends and it is above the keep limit; smaller
    // ones stay for the next Get until evicted.
    if (slot < 0 || InUse(name) || slots_[slot].lines->StorageBytes() <= SOURCE_CACHE_KEEP_LIMIT) return;
    Drop(slot);
}

void SourceFileCache::Clear()
{
    while (Evict()) {
    }
}

void SourceFileCache::SetTabSize(int tabSize)
{
    tabSize_ = saneTabSize(tabSize);
    for (Slot& s : slots_) {
        s.width = Widest(*s.lines, tabSize_);
    }
}

SourceFileCache* sourceFileCacheCreate(const SettingsFile& settings)
{
    // The 2 stays when the setting is missing or not a number. The constructor brings any other
    // value into 1 to 64, so 500 becomes 64. The caller owns the cache returned.
    int tab = 2;
    settings.ReadInt("SOURCEFILE", "tabspace", &tab);
    return new SourceFileCache(25, tab);
}

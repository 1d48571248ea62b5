// SettingsFile: see settingsfile.h. The whole file is one string split at
// line feeds, so no line is ever cut at a buffer size.
#include "gui/main/settingsfile.h"

#include "foundation/filrepl.h"
#include "foundation/filsafe.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far beyond any settings file a user keeps: a larger one is no settings
// file, and holding it whole could exhaust the memory.
const size_t kSettingsLimit = 16u << 20;

// Reads the file when it is a regular file; a FIFO, folder or device at the
// name is neither waited for nor read. *why is empty when there simply is
// no file yet (a first run), else names what is wrong.
bool readWholeFile(const std::string& path, std::string& out, std::string* why)
{
    why->clear();
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 && errno == ENOENT) return false;
    if (filsafeReadWhole(path.c_str(), kSettingsLimit, out, why)) return true;
    // "is a FIFO" reads on from the name; the system's texts are given as
    // the cause.
    if (why->compare(0, 3, "is ") != 0) *why = "cannot be read (" + *why + ")";
    return false;
}

// Splits at LF; a CR before the LF belongs to the line end. Notes whether the
// text used CR LF and whether its last line had a line end.
std::vector<std::string> splitLines(const std::string& text, bool* crlf, bool* finalNewline)
{
    std::vector<std::string> lines;
    size_t start = 0;
    bool sawCrlf = false, sawLine = false;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        size_t end = nl == std::string::npos ? text.size() : nl;
        size_t len = end - start;
        if (nl != std::string::npos && len > 0 && text[end - 1] == '\r') {
            --len;
            if (!sawLine) sawCrlf = true;
        }
        sawLine = sawLine || nl != std::string::npos;
        lines.emplace_back(text, start, len);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    *crlf = sawCrlf;
    *finalNewline = text.empty() || text.back() == '\n';
    return lines;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string trimmed(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// A value line loses its line end and the one blank that the writer puts
// after the "=" ("key = value"); further blanks belong to the value, so a
// text such as a banner keeps its leading blanks. A value of nothing but
// blanks (the single blank stored for "none") reads as the empty text.
std::string valueAfter(const std::string& line, size_t sep)
{
    size_t v = sep + 1;
    if (v < line.size() && isBlank(line[v])) {
        if (line.find_first_not_of(" \t", v) == std::string::npos) return std::string();
        ++v;
    }
    return line.substr(v);
}

std::string oneLine(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

bool isCommentKey(const std::string& key) { return key.empty() || key[0] == ';' || key[0] == '#' || isBlank(key[0]); }

// Creates every missing folder of path's directory part (mode 0700).
void makeParentDirs(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return;
    std::string dir = path.substr(0, slash);
    for (size_t p = 1; p <= dir.size(); ++p) {
        if (p == dir.size() || dir[p] == '/') {
            std::string part = dir.substr(0, p);
            if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return;
        }
    }
}

std::string failure(const char* what, int error) { return std::string(what) + ": " + strerror(error); }

}  // namespace

SettingsFile::SettingsFile(const std::string& name, const std::string& directory, int layout) : layout_(layout)
{
    std::string base = name, ext = ".ini";
    size_t dot = name.find('.');
    if (dot != std::string::npos) {
        ext = name.substr(dot);
        base = name.substr(0, dot);
    }
    if (layout_ == LAYOUT_INI)
        path_ = directory.empty() ? base + ext : directory + "/" + base + ext;
    else
        path_ = directory.empty() ? "." + base : directory + "/." + base;

    std::string text;
    // The settings read are an input: nothing but their own save is
    // written over them.
    filreplInput(kFilreplOwnerSettings, path_.c_str(), "settings file");
    if (readWholeFile(path_, text, &loadError_)) {
        if (layout_ == LAYOUT_INI)
            LoadIni(text);
        else
            LoadResource(text);
        loaded_ = 1;
    }
    modified_ = false;
}

SettingsFile::~SettingsFile()
{
    Save();
    filreplInputsDrop(kFilreplOwnerSettings);
}

std::string SettingsFile::SectionKey(const std::string& section) const
{
    if (layout_ != LAYOUT_INI || (!section.empty() && section[0] == '[')) return section;
    return "[" + section + "]";
}

SettingsFile::Section* SettingsFile::FindSection(const std::string& key)
{
    auto it = sectionIndex_.find(key);
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

const SettingsFile::Section* SettingsFile::FindSection(const std::string& key) const
{
    auto it = sectionIndex_.find(key);
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

SettingsFile::Section& SettingsFile::MakeSection(const std::string& key)
{
    if (Section* s = FindSection(key)) return *s;
    sections_.push_back(Section{key, {}, {}});
    sectionIndex_[key] = sections_.size() - 1;
    return sections_.back();
}

const SettingsFile::Entry* SettingsFile::FindEntry(const std::string& section, const std::string& key) const
{
    const Section* sec = FindSection(SectionKey(section));
    if (!sec) return nullptr;
    auto it = sec->index.find(key);
    return it == sec->index.end() ? nullptr : &sec->entries[it->second];
}

void SettingsFile::StoreEntry(Section& sec, const std::string& key, const std::string& value)
{
    auto it = sec.index.find(key);
    if (it != sec.index.end()) {
        Entry& e = sec.entries[it->second];
        if (e.value != value) {
            e.value = value;
            modified_ = true;
        }
        return;
    }
    sec.entries.push_back(Entry{key, value, false});
    sec.index[key] = sec.entries.size() - 1;
    modified_ = true;
}

void SettingsFile::AddComment(Section& sec, const std::string& line)
{
    sec.entries.push_back(Entry{line, std::string(), true});
}

void SettingsFile::LoadIni(const std::string& text)
{
    std::vector<std::string> lines = splitLines(text, &crlf_, &finalNewline_);
    Section* current = nullptr;
    bool skipping = false;  // after a header without "]" until the next valid one
    for (const std::string& line : lines) {
        Section& holder = current ? *current : MakeSection("");
        if (!line.empty() && line[0] == '[') {
            if (line.find(']') != std::string::npos) {
                current = &MakeSection(line);
                skipping = false;
            } else {
                AddComment(holder, line);
                skipping = true;
            }
            continue;
        }
        size_t eq = line.find('=');
        if (!current || skipping || isCommentKey(line) || eq == std::string::npos || eq == 0) {
            AddComment(holder, line);
            continue;
        }
        std::string key = line.substr(0, eq);
        while (!key.empty() && isBlank(key.back())) key.pop_back();
        StoreEntry(*current, key, valueAfter(line, eq));
    }
}

void SettingsFile::LoadResource(const std::string& text)
{
    std::vector<std::string> lines = splitLines(text, &crlf_, &finalNewline_);
    for (const std::string& line : lines) {
        size_t dot = line.find('.');
        size_t colon = dot == std::string::npos ? std::string::npos : line.find(':', dot);
        if (isCommentKey(line) || colon == std::string::npos) {
            AddComment(MakeSection(""), line);
            continue;
        }
        Section& sec = MakeSection(line.substr(0, dot));
        StoreEntry(sec, line.substr(dot + 1, colon - dot - 1), valueAfter(line, colon));
    }
}

std::string SettingsFile::Render() const
{
    const char* eol = crlf_ ? "\r\n" : "\n";
    std::string out;
    bool first = true;
    auto put = [&](const std::string& l) {
        if (!first) out += eol;
        out += l;
        first = false;
    };
    for (const Section& sec : sections_) {
        bool bracketed = !sec.name.empty() && sec.name[0] == '[';
        if (bracketed) put(sec.name);
        for (const Entry& e : sec.entries) {
            if (e.comment)
                put(e.key);
            else if (bracketed || sec.name.empty())
                put(e.key + " = " + e.value);
            else
                put(sec.name + "." + e.key + ": " + e.value);
        }
    }
    if (!first && finalNewline_) out += eol;
    return out;
}

bool SettingsFile::Save()
{
    saveError_.clear();
    if (!modified_) return true;
    makeParentDirs(path_);
    // The settings are private: a new file is 0600; an old one keeps its
    // permission bits.
    FilreplFile* replacing = filreplBegin(path_.c_str(), &saveError_, 0600, kFilreplOwnerSettings);
    if (!replacing) return false;
    std::string text = Render();
    int fd = filreplFd(replacing);
    bool ok = true;
    for (size_t done = 0; ok && done < text.size();) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (!ok) saveError_ = failure("cannot write", n < 0 ? errno : ENOSPC);
        if (ok) done += size_t(n);
    }
    if (!ok) {
        filreplDiscard(replacing);
        return false;
    }
    if (!filreplCommit(replacing, &saveError_)) return false;
    modified_ = false;
    return true;
}

int SettingsFile::ReadString(const std::string& section, const std::string& key, std::string& value) const
{
    const Entry* e = FindEntry(section, key);
    if (!e) return 0;
    value = e->value;
    return 1;
}

namespace {

template <typename T> bool parseWhole(const std::string& text, T* out)
{
    std::string t = trimmed(text);
    const char *b = t.data(), *e = t.data() + t.size();
    if (b < e && *b == '+') ++b;
    if (b == e) return false;
    T v{};
    auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e) return false;
    *out = v;
    return true;
}

}  // namespace

int SettingsFile::ReadInt(const std::string& section, const std::string& key, int* value) const
{
    std::string text;
    return ReadString(section, key, text) && parseWhole(text, value) ? 1 : 0;
}

int SettingsFile::ReadInt(const std::string& section, const std::string& key, int* value, int low, int high) const
{
    int v = 0;
    if (!ReadInt(section, key, &v)) return 0;
    *value = v < low ? low : v > high ? high : v;
    return 1;
}

int SettingsFile::ReadLong(const std::string& section, const std::string& key, long* value) const
{
    std::string text;
    return ReadString(section, key, text) && parseWhole(text, value) ? 1 : 0;
}

int SettingsFile::ReadFloat(const std::string& section, const std::string& key, float* value) const
{
    std::string text;
    float v = 0;
    // from_chars reads the C locale's form whatever the process locale is.
    if (!ReadString(section, key, text) || !parseWhole(text, &v) || v != v) return 0;
    *value = v;
    return 1;
}

void SettingsFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    std::string k = oneLine(key);
    if (layout_ == LAYOUT_INI)
        StoreEntry(MakeSection(SectionKey(oneLine(section))), k, oneLine(value));
    else
        StoreEntry(MakeSection(oneLine(section)), k, oneLine(value));
}

void SettingsFile::WriteInt(const std::string& section, const std::string& key, int value)
{
    WriteString(section, key, std::to_string(value));
}

void SettingsFile::WriteLong(const std::string& section, const std::string& key, long value)
{
    WriteString(section, key, std::to_string(value));
}

void SettingsFile::WriteFloat(const std::string& section, const std::string& key, float value)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 3);
    WriteString(section, key, r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0.000"));
}

void SettingsFile::DeleteKey(const std::string& section, const std::string& key)
{
    Section* sec = FindSection(SectionKey(section));
    if (!sec) return;
    auto it = sec->index.find(key);
    if (it == sec->index.end()) return;
    sec->entries.erase(sec->entries.begin() + long(it->second));
    sec->index.clear();
    for (size_t i = 0; i < sec->entries.size(); ++i)
        if (!sec->entries[i].comment) sec->index[sec->entries[i].key] = i;
    modified_ = true;
}

int SettingsFile::CountKeys(const std::string& section) const
{
    const Section* sec = FindSection(SectionKey(section));
    if (!sec) return -1;
    int n = 0;
    for (const Entry& e : sec->entries)
        if (!e.comment && !isCommentKey(e.key)) ++n;
    return n;
}

const char* SettingsFile::FirstKey(const std::string& section)
{
    cursorSection_ = SectionKey(section);
    cursorEntry_ = 0;
    return NextKey();
}

const char* SettingsFile::NextKey()
{
    Section* sec = FindSection(cursorSection_);
    if (!sec) return nullptr;
    while (cursorEntry_ < sec->entries.size()) {
        const Entry& e = sec->entries[cursorEntry_++];
        if (!e.comment && !isCommentKey(e.key)) return e.key.c_str();
    }
    return nullptr;
}

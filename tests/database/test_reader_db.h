// Builds project database bytes block by block for the reader's tests, in
// the writer's layout (widths chosen per file), and lets a test damage them.
#ifndef KENWISE_TESTS_DATABASE_TEST_READER_DB_H
#define KENWISE_TESTS_DATABASE_TEST_READER_DB_H

#include "common/testfs.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tdb {

// Models source files as entities and references in memory, then serialises them into the byte
// stream a test hands to the reader. A test starts with file(), adds entities with ent(), and
// links them by the numbers it returns through ref() and the metric setters. database() then joins
// the header, the blocks of the given files and an optional project block, and TempFile puts the
// bytes on disk. Field widths depend on the whole content of a file, so serialising comes after
// the last addition. The entity data fixes the line and column widths that the reference data must
// share.
typedef std::vector<unsigned char> Bytes;

// Smallest byte count that holds v: 255 takes 1, 256 takes 2, 65536 takes 3. Zero still takes 1,
// so a field is never empty, and 4 is the ceiling even for a 64-bit v.
inline uint32_t width(uint64_t v) { return v < 256 ? 1 : v < 65536 ? 2 : v > 0xFFFFFF ? 4 : 3; }

inline void put(Bytes& b, uint32_t v, uint32_t w)
{
    // Most significant byte first: 0x0102 in two bytes shifts by 8, then by 0, and appends 01 02.
    // Bits above w bytes are dropped silently, so w must come from the largest value of the field.
    for (uint32_t i = w; i-- > 0;) b.push_back((unsigned char)(v >> (8 * i)));
}

inline Bytes header(unsigned char inUse = 0) { return Bytes{'k', 'd', 'b', 0, 0, 0, 2, 0, inUse}; }

inline void block(Bytes& out, uint32_t type, const std::string& key, const Bytes& data, uint32_t version = 1)
{
    put(out, uint32_t(data.size()), 4);
    put(out, type, 4);
    put(out, version, 4);
    // The key length counts its terminating zero, so "a.c" is stored as 4 and an empty key as 1.
    // The data length above excludes the key.
    put(out, uint32_t(key.size() + 1), 4);
    out.insert(out.end(), key.begin(), key.end());
    out.push_back(0);
    out.insert(out.end(), data.begin(), data.end());
}

struct Ref {
    // other is the 1-based number of an entity in the same file.
    uint32_t kind, other, line, col;
};

struct Ent {
    std::optional<std::string> name, longname, type;
    // A parent of 0 means none, since entity numbers start at 1.
    uint32_t kind = 0, flags = 0, parent = 0;
    std::vector<Ref> refs;
};

// Flag bits an entity gains from holding a reference of this kind; some kinds set two, as 6 gives
// 2 | 64 = 66. All bits together make 127, so the sum fits the single byte entityData() gives it.
inline uint32_t flagOf(uint32_t kind)
{
    switch (kind) {
    case 1:
    case 5:
    case 17: return 1;
    case 2:
    case 6: return 2 | 64;
    case 18: return 2;
    case 21: return 4;
    case 22: return 8 | 64;
    case 25:
    case 27:
    case 29:
    case 37:
    case 39:
    case 41: return 16;
    case 26:
    case 28:
    case 30:
    case 38:
    case 40:
    case 42: return 32 | 64;
    case 4:
    case 16:
    case 24:
    case 32:
    case 34:
    case 36: return 64;
    default: return 0;
    }
}

inline std::optional<std::string> opt(const char* s) { return s ? std::optional<std::string>(s) : std::nullopt; }

// One source file's blocks.
struct File {
    std::string path;
    std::vector<Ent> ents;
    std::vector<std::pair<uint32_t, uint32_t>> inactive;
    std::map<uint32_t, uint32_t> fileMetrics;                      // id -> value
    std::map<uint32_t, std::map<uint32_t, uint32_t>> funcMetrics;  // number -> id -> value
    // Raised by either metric setter, even for a value of 0; without it blocks() leaves the metric
    // block out.
    bool metric = false;
    // Functions' defaults (number -> count): set, the Entity block is of
    // version 2 and lists them, as the writer does for a C++ file.
    std::optional<std::map<uint32_t, uint32_t>> defaults;

    // Returns the new entity's 1-based number, for use as parent or in ref(). After file() the
    // first call returns 2, because the file itself is 1.
    uint32_t ent(const char* name, const char* longname, const char* type, uint32_t kind, uint32_t parent = 0)
    {
        Ent e;
        e.name = opt(name);
        e.longname = opt(longname);
        e.type = opt(type);
        e.kind = kind;
        e.parent = parent;
        ents.push_back(e);
        return uint32_t(ents.size());
    }
    // A reference and its reverse, as the writer stores them.
    void ref(uint32_t a, uint32_t kind, uint32_t b, uint32_t line, uint32_t col = 1)
    {
        // Kinds come in pairs of an odd one and the next even one: 5 gives 6, and 14 gives 13.
        // Kind 0 has no partner and also marks the end of a list, so it must not be passed.
        uint32_t rev = (kind % 2) ? kind + 1 : kind - 1;
        ents[a - 1].refs.push_back(Ref{kind, b, line, col});
        ents[a - 1].flags |= flagOf(kind);
        ents[b - 1].refs.push_back(Ref{rev, a, line, col});
        ents[b - 1].flags |= flagOf(rev);
    }
    void fileMetric(uint32_t id, uint32_t v)
    {
        metric = true;
        fileMetrics[id] = v;
    }
    void funcMetric(uint32_t number, uint32_t id, uint32_t v)
    {
        metric = true;
        funcMetrics[number][id] = v;
    }

    Bytes entityData() const
    {
        uint32_t n = uint32_t(ents.size());
        uint32_t pool = 0, refs = 0, maxLine = 0, maxCol = 0;
        for (const Ent& e : ents) {
            // An empty string still costs one pool byte for its zero, while an absent one costs
            // nothing.
            for (auto* t : {&e.name, &e.longname, &e.type})
                if (*t) pool += uint32_t((*t)->size() + 1);
            refs += uint32_t(e.refs.size());
            for (const Ref& r : e.refs) {
                maxLine = std::max(maxLine, r.line);
                maxCol = std::max(maxCol, r.col);
            }
        }
        uint32_t wIndex = width(n), wStr = width(pool), wLine = width(maxLine), wCol = width(maxCol);
        uint32_t R = 1 + wIndex + wLine + wCol;
        // Width for the total size of the reference data: all records plus one end byte per
        // entity. That total bounds every offset, and the 64-bit product keeps it from wrapping
        // before it is measured.
        uint32_t wRefoff = width(uint64_t(refs) * R + n);
        Bytes d;
        put(d, n, 4);
        d.push_back(1);
        d.push_back(1);
        d.push_back((unsigned char)wRefoff);
        d.push_back((unsigned char)wLine);
        d.push_back((unsigned char)wCol);
        put(d, pool, 4);
        Bytes poolBytes;
        uint32_t off = 0;
        for (const Ent& e : ents) {
            put(d, e.kind, 1);
            put(d, e.flags, 1);
            for (auto* t : {&e.name, &e.longname, &e.type}) {
                if (*t) {
                    // Pool offsets are stored plus one so that 0 can mean an absent string; the
                    // first string gets 1.
                    put(d, uint32_t(poolBytes.size() + 1), wStr);
                    poolBytes.insert(poolBytes.end(), (*t)->begin(), (*t)->end());
                    poolBytes.push_back(0);
                } else {
                    put(d, 0, wStr);
                }
            }
            put(d, e.parent, wIndex);
            put(d, off, wRefoff);
            // Must advance exactly as referenceData() writes, end byte included: with R = 4, two
            // references move the next entity's offset by 9.
            off += uint32_t(e.refs.size()) * R + 1;
        }
        d.insert(d.end(), poolBytes.begin(), poolBytes.end());
        return d;
    }
    Bytes referenceData() const
    {
        Bytes ed = entityData();
        uint32_t n = uint32_t(ents.size());
        // Bytes 7 and 8 of the entity data are the line and column widths, after the 4-byte count,
        // two ones and the offset width. Reading them back keeps both blocks in agreement.
        uint32_t wIndex = width(n), wLine = ed[7], wCol = ed[8];
        Bytes d;
        for (const Ent& e : ents) {
            for (const Ref& r : e.refs) {
                put(d, r.kind, 1);
                put(d, r.other, wIndex);
                put(d, r.line, wLine);
                put(d, r.col, wCol);
            }
            // A zero kind ends the entity's list, and is written for an empty list too.
            d.push_back(0);
        }
        return d;
    }
    Bytes metricData() const
    {
        uint32_t n = uint32_t(ents.size());
        uint32_t wIndex = width(n);
        std::vector<uint32_t> funcs;
        // Metrics set on an entity of another kind get no row here.
        for (uint32_t i = 0; i < n; i++)
            if (ents[i].kind == 57 || ents[i].kind == 95) funcs.push_back(i + 1);
        static const uint32_t fileIds[] = {0, 1, 2, 3, 4, 5, 6, 9, 13, 14, 15, 16};
        static const uint32_t funcIds[] = {10, 11, 12, 13, 14, 15, 16};
        Bytes d;
        d.push_back(1);
        d.push_back((unsigned char)wIndex);
        put(d, uint32_t(funcs.size()), wIndex);
        // The counts 12 and 7 are the lengths of fileIds and funcIds and must change with them, as
        // must the loops over 7. An id outside these tables is not written.
        put(d, 12, 1);
        put(d, 7, 1);
        for (uint32_t id : fileIds) {
            put(d, id, 1);
            auto it = fileMetrics.find(id);
            put(d, it == fileMetrics.end() ? 0 : it->second, 4);
        }
        uint32_t widths[7];
        for (int k = 0; k < 7; k++) {
            uint32_t mx = 0;
            for (auto& fm : funcMetrics) {
                auto it = fm.second.find(funcIds[k]);
                if (it != fm.second.end()) mx = std::max(mx, it->second);
            }
            // One width per metric column, taken from its largest value: a maximum of 300 makes
            // the column 2 bytes wide in every row. A column without values is 1 byte wide and
            // filled with zeros.
            widths[k] = width(mx);
            put(d, funcIds[k], 1);
            put(d, widths[k], 1);
        }
        for (uint32_t num : funcs) {
            put(d, num, wIndex);
            for (int k = 0; k < 7; k++) {
                uint32_t v = 0;
                auto fm = funcMetrics.find(num);
                if (fm != funcMetrics.end()) {
                    auto it = fm->second.find(funcIds[k]);
                    if (it != fm->second.end()) v = it->second;
                }
                put(d, v, widths[k]);
            }
        }
        return d;
    }
    Bytes inactiveData() const
    {
        // Takes the end of the last range as the largest number, so ranges must be added in
        // ascending order. With 10-20 and 250-260, the 260 makes all four numbers 2 bytes wide.
        uint32_t w = width(inactive.empty() ? 0 : inactive.back().second);
        Bytes d;
        d.push_back((unsigned char)w);
        put(d, uint32_t(inactive.size()), 4);
        for (auto& r : inactive) {
            put(d, r.first, w);
            put(d, r.second, w);
        }
        return d;
    }
    // All of the file's blocks in the writer's order.
    void blocks(Bytes& out) const
    {
        // Tests whether the map is set, not whether it has entries: an empty map still yields
        // version 2, with a count of 0. The list follows the string pool, and each count has one
        // byte, so at most 255.
        if (defaults) {
            Bytes d = entityData();
            uint32_t wIndex = width(uint32_t(ents.size()));
            put(d, uint32_t(defaults->size()), 4);
            for (const auto& [number, count] : *defaults) {
                put(d, number, wIndex);
                put(d, count, 1);
            }
            block(out, 1, path, d, 2);
        } else {
            block(out, 1, path, entityData());
        }
        block(out, 2, path, referenceData());
        if (metric) block(out, 3, path, metricData());
        if (!inactive.empty()) block(out, 6, path, inactiveData());
    }
};

inline File file(const std::string& path, uint32_t kind = 53)
{
    File f;
    f.path = path;
    size_t slash = path.rfind('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // Makes the file entity number 1, which is why tests pass 1 to ref() for the file itself. Its
    // name is the part after the last slash, "util.h" for "inc/util.h", and its long name is the
    // full path.
    f.ent(base.c_str(), path.c_str(), nullptr, kind);
    return f;
}

inline Bytes projectData(const std::vector<std::pair<uint32_t, uint32_t>>& values)
{
    Bytes d;
    d.push_back(1);
    put(d, uint32_t(values.size()), 1);
    for (auto& v : values) {
        put(d, v.first, 1);
        put(d, v.second, 4);
    }
    return d;
}

inline Bytes database(const std::vector<File>& files, bool project = true)
{
    Bytes out = header();
    for (const File& f : files) f.blocks(out);
    if (project) block(out, 4, "", projectData({{7, 0}, {8, uint32_t(files.size())}, {9, 0}, {13, 0}}));
    return out;
}

// A scratch file removed at the end of the test.
class TempFile {
public:
    TempFile() : dir_("kdbrtest"), path_(dir_.file("kdbrtest")) { testfs::writeFile(path_, ""); }
    const std::string& path() const { return path_; }
    bool write(const Bytes& b) const { return writeAt(path_, b); }
    static bool writeAt(const std::string& path, const Bytes& b)
    {
        FILE* fp = fopen(path.c_str(), "wb");
        if (!fp) return false;
        bool ok = b.empty() || fwrite(b.data(), 1, b.size(), fp) == b.size();
        // fclose() runs first, so the file is closed even after a short write, and a failure to
        // flush buffered bytes also returns false.
        return fclose(fp) == 0 && ok;
    }

private:
    // Declared before path_ because members are initialised in declaration order and path_ is
    // built from dir_.
    testfs::TempFolder dir_;
    std::string path_;
};

}  // namespace tdb

#endif

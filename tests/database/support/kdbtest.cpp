/*
 * Builds project database bytes by hand and turns such bytes back into readable lines for tests.
 * The put functions append to a byte vector that the caller owns, with integers stored high byte
 * first. Decoding goes the other way: it prints the header, then walks the blocks and hands a
 * block's data, wrapped in a bounded cursor, to the function for its type. An entity block must
 * come before the reference block with the same key, because the widths of the reference fields
 * are kept from it in a map that lasts for one decoding.
 */
#include "tests/database/support/kdbtest.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>

#include "analyzer/met.h"
#include "common/testfs.h"
#include "database/kdbw.h"

void kdbtestWriterStart()
{
    kdbInit();
    kdbfInit();
    kdbwReset();
    metSetEnabled(1);
    metReset();
    metBegin();
}

KdbtestBytes kdbtestReadFile(const std::string& path)
{
    std::string text = testfs::readFile(path);
    return KdbtestBytes(text.begin(), text.end());
}

bool kdbtestWriteFile(const std::string& path, const KdbtestBytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

void kdbtestPut(KdbtestBytes& out, uint32_t value, int width)
{
    // Bits above the width are dropped: 0x1234 appends 00 12 34 in width 3 and just 34 in width 1.
    for (int i = width - 1; i >= 0; --i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

void kdbtestPutText(KdbtestBytes& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

void kdbtestPutBlock(KdbtestBytes& out, uint32_t type, const std::string& key, const KdbtestBytes& data,
                     uint32_t version)
{
    // The size counts the data alone, while the key length below includes the NUL. An empty key is
    // therefore stored with length 1, and the decoder rejects a length of 0.
    kdbtestPut(out, static_cast<uint32_t>(data.size()), 4);
    kdbtestPut(out, type, 4);
    kdbtestPut(out, version, 4);
    kdbtestPut(out, static_cast<uint32_t>(key.size() + 1), 4);
    kdbtestPutText(out, key);
    out.insert(out.end(), data.begin(), data.end());
}

KdbtestBytes kdbtestHeader(unsigned char inUse) { return KdbtestBytes{'k', 'd', 'b', 0, 0, 0, 2, 0, inUse}; }

std::string kdbtestHex(const KdbtestBytes& bytes)
{
    std::string text;
    char buf[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        snprintf(buf, sizeof buf, "%02x", bytes[i]);
        if (i) text += ' ';
        text += buf;
    }
    return text;
}

namespace {

// The array position is the metric id, so reordering the names would relabel the output.
const char* const metricNames[17] = {
    "AvgCyclomatic", "AvgCyclomaticModified", "AvgCyclomaticStrict", "AvgLines",   "AvgLinesBlank",
    "AvgLinesCode",  "AvgLinesComment",       "CountClasses",        "CountFiles", "CountFunctions",
    "Cyclomatic",    "CyclomaticModified",    "CyclomaticStrict",    "Lines",      "LinesBlank",
    "LinesCode",     "LinesComment"};

// Ids from 17 up print as "id17" and so on instead of reading past the array.
std::string metricName(uint32_t id) { return id < 17 ? metricNames[id] : "id" + std::to_string(id); }

const char* blockTypeName(uint32_t type)
{
    switch (type) {
    case 1: return "Entity";
    case 2: return "Reference";
    case 3: return "Metric";
    case 4: return "MetricProject";
    case 6: return "Inactive";
    default: return "Unknown";
    }
}

// Gives the fewest bytes that hold v: 255 needs 1, 256 needs 2, 65536 needs 3 and 0x1000000 needs
// 4; zero still takes 1. Entity blocks do not store the widths derived here, so a change would
// misread their records.
int widthOf(uint32_t v) { return v < 0x100 ? 1 : v < 0x10000 ? 2 : v > 0xFFFFFF ? 4 : 3; }

// A bounds-checked cursor over one block's data.
struct Reader {
    const unsigned char* p;
    size_t size;
    size_t pos = 0;
    // Stays set after the first failed read, so a caller can make several reads and test once. It
    // does not stop later reads that fit.
    bool bad = false;
    uint32_t get(int width)
    {
        // A failed read returns 0 and leaves pos where it was. Comparing with size - pos avoids an
        // overflow in pos + width; with size 5 and pos 3, a width of 4 fails because 2 bytes are
        // left. Widths can come from the data, so values outside 1 to 4 fail here too.
        if (width < 1 || width > 4 || pos > size || size - pos < static_cast<size_t>(width)) {
            bad = true;
            return 0;
        }
        uint32_t v = 0;
        for (int i = 0; i < width; ++i) v = (v << 8) | p[pos++];
        return v;
    }
};

struct EntityLayout {
    uint32_t n = 0;
    int wKind = 1, wFlags = 1, wRefoff = 1, wLine = 1, wCol = 1, wIndex = 1, wStr = 1;
};

std::string quoted(const unsigned char* pool, uint32_t poolSize, uint32_t offset)
{
    if (offset == 0) return "NULL";
    // Offsets count from 1, so one equal to poolSize is still the last byte. In a 6-byte pool
    // holding f and int with their NULs, offset 3 gives "int".
    if (offset > poolSize) return "<bad offset " + std::to_string(offset) + ">";
    const char* s = reinterpret_cast<const char*>(pool + offset - 1);
    size_t len = strnlen(s, poolSize - (offset - 1));
    // The search stopped at the end of the pool without meeting a NUL.
    if (len == poolSize - (offset - 1)) return "<unterminated>";
    return "\"" + std::string(s, len) + "\"";
}

void decodeEntity(const std::string& key, Reader& r, std::vector<std::string>& out,
                  std::map<std::string, EntityLayout>& layouts)
{
    EntityLayout lay;
    lay.n = r.get(4);
    lay.wKind = static_cast<int>(r.get(1));
    lay.wFlags = static_cast<int>(r.get(1));
    lay.wRefoff = static_cast<int>(r.get(1));
    lay.wLine = static_cast<int>(r.get(1));
    lay.wCol = static_cast<int>(r.get(1));
    uint32_t pool = r.get(4);
    if (r.bad) {
        out.push_back("error: entity head cut short");
        return;
    }
    lay.wIndex = widthOf(lay.n);
    lay.wStr = widthOf(pool);
    // One record has kind, flags, three pool offsets, a parent index and refoff. wLine and wCol
    // are left out because they describe references. With all widths 1 a record takes 7 bytes.
    size_t e = static_cast<size_t>(lay.wKind + lay.wFlags + 3 * lay.wStr + lay.wIndex + lay.wRefoff);
    char buf[256];
    snprintf(buf, sizeof buf, "  head n=%" PRIu32 " kind=%d flags=%d refoff=%d line=%d col=%d pool=%" PRIu32, lay.n,
             lay.wKind, lay.wFlags, lay.wRefoff, lay.wLine, lay.wCol, pool);
    out.push_back(buf);
    // The sum is done in 64 bits so that a large count cannot wrap. Two records of 7 bytes and a
    // pool of 6 need 14 + 6 + 13 = 33 bytes, 13 being the head. The pool pointer below relies on
    // this match.
    if (static_cast<uint64_t>(lay.n) * e + pool + 13 != r.size) {
        out.push_back("error: entity block size " + std::to_string(r.size) + " does not match");
        return;
    }
    const unsigned char* poolBytes = r.p + 13 + lay.n * e;
    for (uint32_t i = 1; i <= lay.n; ++i) {
        uint32_t kind = r.get(lay.wKind);
        uint32_t flags = r.get(lay.wFlags);
        uint32_t name = r.get(lay.wStr);
        uint32_t longName = r.get(lay.wStr);
        uint32_t type = r.get(lay.wStr);
        uint32_t parent = r.get(lay.wIndex);
        uint32_t refoff = r.get(lay.wRefoff);
        snprintf(buf, sizeof buf, "  entity %" PRIu32 " kind=%" PRIu32 " flags=%" PRIu32, i, kind, flags);
        std::string line = buf;
        line += " name=" + quoted(poolBytes, pool, name);
        line += " long=" + quoted(poolBytes, pool, longName);
        line += " type=" + quoted(poolBytes, pool, type);
        line += " parent=" + std::to_string(parent) + " refoff=" + std::to_string(refoff);
        out.push_back(line);
    }
    layouts[key] = lay;
}

void decodeReference(const std::string& key, Reader& r, std::vector<std::string>& out,
                     const std::map<std::string, EntityLayout>& layouts)
{
    auto it = layouts.find(key);
    if (it == layouts.end()) {
        out.push_back("  raw " + kdbtestHex(KdbtestBytes(r.p, r.p + r.size)));
        return;
    }
    const EntityLayout& lay = it->second;
    for (uint32_t i = 1; i <= lay.n; ++i) {
        std::string line = "  refs of " + std::to_string(i) + ":";
        // No count is stored: a kind of 0 ends the list of one entity, and the next bytes belong
        // to the following entity. A cut inside the three fields after the kind is noticed at the
        // next kind read, since bad stays set.
        for (;;) {
            uint32_t kind = r.get(lay.wKind);
            if (r.bad) {
                out.push_back("error: reference list cut short");
                return;
            }
            if (kind == 0) break;
            uint32_t other = r.get(lay.wIndex);
            uint32_t ln = r.get(lay.wLine);
            uint32_t col = r.get(lay.wCol);
            line += " " + std::to_string(kind) + "->" + std::to_string(other) + "@" + std::to_string(ln) + ":" +
                    std::to_string(col);
        }
        out.push_back(line);
    }
    if (r.pos != r.size) out.push_back("error: " + std::to_string(r.size - r.pos) + " bytes after the references");
}

void decodeMetric(Reader& r, std::vector<std::string>& out)
{
    int wId = static_cast<int>(r.get(1));
    int wIndex = static_cast<int>(r.get(1));
    uint32_t f = r.get(wIndex);
    uint32_t nFile = r.get(wId);
    uint32_t nFunc = r.get(wId);
    if (r.bad) {
        out.push_back("error: metric head cut short");
        return;
    }
    out.push_back("  head w_id=" + std::to_string(wId) + " w_index=" + std::to_string(wIndex) + " functions=" +
                  std::to_string(f) + " n_file=" + std::to_string(nFile) + " n_func=" + std::to_string(nFunc));
    std::string line = "  file";
    for (uint32_t i = 0; i < nFile && !r.bad; ++i) {
        uint32_t id = r.get(wId);
        uint32_t v = r.get(4);
        line += " " + metricName(id) + "=" + std::to_string(v);
    }
    out.push_back(line);
    std::vector<int> widths;
    line = "  function widths";
    // These pairs are the column heads of a table: the function rows that follow carry no ids,
    // just an index and one value per column. With wIndex 1 and widths 1 and 2, a row takes 4
    // bytes.
    for (uint32_t i = 0; i < nFunc && !r.bad; ++i) {
        uint32_t id = r.get(wId);
        int w = static_cast<int>(r.get(1));
        widths.push_back(w);
        line += " " + metricName(id) + ":" + std::to_string(w);
    }
    out.push_back(line);
    for (uint32_t k = 0; k < f && !r.bad; ++k) {
        line = "  function " + std::to_string(r.get(wIndex));
        for (int w : widths) line += " " + std::to_string(r.get(w));
        out.push_back(line);
    }
    if (r.bad)
        out.push_back("error: metric block cut short");
    else if (r.pos != r.size)
        out.push_back("error: " + std::to_string(r.size - r.pos) + " bytes after the metrics");
}

void decodeInactive(Reader& r, std::vector<std::string>& out)
{
    int w = static_cast<int>(r.get(1));
    // The count takes 4 bytes whatever w is; w applies to the region ends. With w 1, two regions
    // make 1 + 4 + 2 * 2 = 9 bytes.
    uint32_t count = r.get(4);
    out.push_back("  head w=" + std::to_string(w) + " count=" + std::to_string(count));
    for (uint32_t i = 0; i < count && !r.bad; ++i) {
        uint32_t first = r.get(w);
        uint32_t last = r.get(w);
        out.push_back("  region " + std::to_string(first) + "-" + std::to_string(last));
    }
    if (r.bad)
        out.push_back("error: inactive block cut short");
    else if (r.pos != r.size)
        out.push_back("error: " + std::to_string(r.size - r.pos) + " bytes after the regions");
}

void decodeProject(Reader& r, std::vector<std::string>& out)
{
    int w = static_cast<int>(r.get(1));
    // Here w is the width of both the count and the ids, while values take 4 bytes. With w 1, four
    // values make 2 + 4 * 5 = 22 bytes.
    uint32_t count = r.get(w);
    std::string line = "  project w=" + std::to_string(w) + " count=" + std::to_string(count);
    for (uint32_t i = 0; i < count && !r.bad; ++i) {
        uint32_t id = r.get(w);
        uint32_t v = r.get(4);
        line += " " + metricName(id) + "=" + std::to_string(v);
    }
    out.push_back(line);
    if (r.bad)
        out.push_back("error: project block cut short");
    else if (r.pos != r.size)
        out.push_back("error: " + std::to_string(r.size - r.pos) + " bytes after the values");
}

}  // namespace

std::vector<std::string> kdbtestDecode(const KdbtestBytes& bytes)
{
    std::vector<std::string> out;
    if (bytes.size() < 9) {
        out.push_back("error: header cut short");
        return out;
    }
    char buf[128];
    snprintf(buf, sizeof buf, "header %c%c%c %d %d %d version=%d %d inuse=%d", bytes[0], bytes[1], bytes[2], bytes[3],
             bytes[4], bytes[5], bytes[6], bytes[7], bytes[8]);
    out.push_back(buf);
    std::map<std::string, EntityLayout> layouts;
    size_t offset = 9;
    while (offset < bytes.size()) {
        if (bytes.size() - offset < 16) {
            out.push_back("error: block header cut short at " + std::to_string(offset));
            break;
        }
        Reader head{bytes.data() + offset, 16};
        // The declarators are evaluated left to right, and the order of the four fields depends on
        // that. As arguments of one call, the reads could run in another order.
        uint32_t size = head.get(4), type = head.get(4), version = head.get(4), k = head.get(4);
        size_t keyAt = offset + 16;
        // k is tested for 0 first, since k - 1 would otherwise point before the key. The NUL check
        // also bounds the string built from keyAt below.
        if (k == 0 || bytes.size() - keyAt < k || bytes[keyAt + k - 1] != 0) {
            out.push_back("error: bad key at " + std::to_string(offset));
            break;
        }
        std::string key(reinterpret_cast<const char*>(bytes.data() + keyAt));
        size_t dataAt = keyAt + k;
        snprintf(buf, sizeof buf, "block %s version=%" PRIu32 " size=%" PRIu32 " key=", blockTypeName(type), version,
                 size);
        out.push_back(buf + ("\"" + key + "\""));
        if (bytes.size() - dataAt < size) {
            out.push_back("error: block data cut short");
            break;
        }
        Reader r{bytes.data() + dataAt, size};
        switch (type) {
        case 1: decodeEntity(key, r, out, layouts); break;
        case 2: decodeReference(key, r, out, layouts); break;
        case 3: decodeMetric(r, out); break;
        case 4: decodeProject(r, out); break;
        case 6: decodeInactive(r, out); break;
        default: out.push_back("  raw " + kdbtestHex(KdbtestBytes(r.p, r.p + r.size))); break;
        }
        // The step uses the size in the block header, not the cursor, so an error inside one
        // block's content does not stop the blocks after it from being decoded.
        offset = dataAt + size;
    }
    return out;
}

std::vector<std::string> kdbtestDecodeFile(const std::string& path) { return kdbtestDecode(kdbtestReadFile(path)); }

std::string kdbtestDecodeText(const KdbtestBytes& bytes)
{
    std::string text;
    for (const std::string& line : kdbtestDecode(bytes)) text += line + "\n";
    return text;
}

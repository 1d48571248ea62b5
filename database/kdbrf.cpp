// Database block file.
//
// Positioned reads and writes (pread/pwrite) keep every access independent of
// a shared file position. A new database is written beside its name and
// takes it only when complete (filrepl).
#include "database/kdbrf.h"
#include "foundation/filrepl.h"
#include "foundation/sys.h"

#include "foundation/mem.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

struct KdbrfBlock {
    uint64_t dataOffset;
    uint32_t dataSize;
    uint32_t type;
    uint32_t version;
    std::string key;
};

struct KdbrfFile {
    int fd;
    int readOnly;
    std::vector<KdbrfBlock*> blocks;  // file order
    bool inUse = false;               // in-use byte set at open (readOnly 2)
    bool cut = false;                 // the last block's data runs past the end
    FilreplFile* replacing = nullptr;  // a new database: the file it replaces
    // The file's length as this writable handle left it, kept so that an
    // append needs no fstat: while the in-use byte is set no other writer
    // changes the file. Unknown (false) after a failed cut-back.
    bool lengthKnown = false;
    uint64_t length = 0;
    // An open batch (kdbrfBatchBegin): the blocks appended since, assembled
    // here in file form, and the number of descriptors before them.
    bool batching = false;
    std::vector<unsigned char> batch;
    size_t batchFirst = 0;
};

struct KdbrfBlocklist {
    std::vector<KdbrfBlock*> blocks;
};

namespace {

// Why the last new database could not be made or written (see kdbrfWhy).
std::string kdbrfWhyText;

// A write that could not complete: the system's reason, kept for the
// message (a write that put nothing without an error is a full disk).
bool kdbrf_writeFailed(ssize_t put)
{
    kdbrfWhyText = strerror(put < 0 ? errno : ENOSPC);
    return false;
}

const unsigned char kdbrfMagic[8] = {'k', 'd', 'b', 0, 0, 0, 2, 0};
const uint64_t kdbrfInUseOffset = 8;

// Reads exactly n bytes at an offset; false on a short read or an error.
bool kdbrf_readAt(int fd, void* buffer, size_t n, uint64_t offset)
{
    unsigned char* p = static_cast<unsigned char*>(buffer);
    while (n > 0) {
        ssize_t got = pread(fd, p, n, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        n -= static_cast<size_t>(got);
        offset += static_cast<uint64_t>(got);
    }
    return true;
}

// Writes exactly n bytes at an offset; false when the write cannot complete.
bool kdbrf_writeAt(int fd, const void* buffer, size_t n, uint64_t offset)
{
    const unsigned char* p = static_cast<const unsigned char*>(buffer);
    while (n > 0) {
        ssize_t put = pwrite(fd, p, n, static_cast<off_t>(offset));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return kdbrf_writeFailed(put);
        p += put;
        n -= static_cast<size_t>(put);
        offset += static_cast<uint64_t>(put);
    }
    return true;
}

bool kdbrf_fileLength(int fd, uint64_t* length)
{
    struct stat st;
    if (fstat(fd, &st) != 0) return false;
    *length = static_cast<uint64_t>(st.st_size);
    return true;
}

// The length of a handle's file: the kept one of a writable handle, else
// asked of the file (a read-only handle may look at a file still growing).
bool kdbrf_handleLength(KdbrfFile* file, uint64_t* length)
{
    if (!file->readOnly && file->lengthKnown) {
        *length = file->length;
        return true;
    }
    if (!kdbrf_fileLength(file->fd, length)) return false;
    if (!file->readOnly) {
        file->length = *length;
        file->lengthKnown = true;
    }
    return true;
}

// Writes the parts of an iovec array at an offset in as few calls as the
// kernel allows; false when the write cannot complete. The array is used up.
bool kdbrf_writevAt(int fd, struct iovec* parts, int count, uint64_t offset)
{
    while (count > 0) {
        if (parts->iov_len == 0) {
            ++parts;
            --count;
            continue;
        }
        ssize_t put = pwritev(fd, parts, count, static_cast<off_t>(offset));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return kdbrf_writeFailed(put);
        offset += static_cast<uint64_t>(put);
        size_t left = static_cast<size_t>(put);
        while (count > 0 && left >= parts->iov_len) {
            left -= parts->iov_len;
            ++parts;
            --count;
        }
        if (count > 0) {
            parts->iov_base = static_cast<unsigned char*>(parts->iov_base) + left;
            parts->iov_len -= left;
        }
    }
    return true;
}

void kdbrf_freeHandle(KdbrfFile* file)
{
    for (KdbrfBlock* block : file->blocks) delete block;
    delete file;
}

// Reads n bytes at an offset into a new buffer; null on a short read.
unsigned char* kdbrf_fileRead(KdbrfFile* file, uint64_t offset, uint32_t n)
{
    uint64_t length = 0;
    // A damaged size must never turn into a huge allocation: check it against
    // the file first.
    if (!kdbrf_handleLength(file, &length) || offset > length || n > length - offset) return nullptr;
    unsigned char* buffer = static_cast<unsigned char*>(memAlloc(n > 0 ? n : 1, "kdbrf_fileRead"));
    if (n > 0 && !kdbrf_readAt(file->fd, buffer, n, offset)) {
        memFree(buffer, "kdbrf_fileRead");
        return nullptr;
    }
    return buffer;
}

void kdbrf_fileRelease(unsigned char* buffer) { memFree(buffer, "kdbrf_fileRelease"); }

// Walks the blocks from offset 9 to the end of the file. A block whose data
// runs past the end ends the walk without failing it (the handle notes it).
bool kdbrf_scan(KdbrfFile* file)
{
    uint64_t length = 0;
    if (!kdbrf_fileLength(file->fd, &length)) return false;
    uint64_t offset = KDBRF_HEADER_SIZE;
    std::vector<char> key;
    while (offset < length) {
        unsigned char head[KDBRF_BLOCK_HEADER_SIZE];
        if (length - offset < KDBRF_BLOCK_HEADER_SIZE || !kdbrf_readAt(file->fd, head, sizeof head, offset))
            return false;
        uint32_t keyLength = kdbrfIntGet(head + 12, 4);
        uint64_t keyOffset = offset + KDBRF_BLOCK_HEADER_SIZE;
        if (keyLength > length - keyOffset) return false;
        key.resize(keyLength);
        if (keyLength > 0 && !kdbrf_readAt(file->fd, key.data(), keyLength, keyOffset)) return false;
        KdbrfBlock* block = new KdbrfBlock;
        block->dataOffset = keyOffset + keyLength;
        block->dataSize = kdbrfIntGet(head, 4);
        block->type = kdbrfIntGet(head + 4, 4);
        block->version = kdbrfIntGet(head + 8, 4);
        // The key ends at its NUL; a key stored without one ends at K (a
        // damaged K of 0 gives the empty key).
        if (keyLength > 0) block->key.assign(key.data(), strnlen(key.data(), keyLength));
        file->blocks.push_back(block);
        offset = block->dataOffset + block->dataSize;
        if (offset > length) file->cut = true;
    }
    return true;
}

}  // namespace

int kdbrfFileCreate(const char* path)
{
    KdbrfFile* file = nullptr;
    if (kdbrfFileCreateOpen(path, &file) != KDBRF_OK) return KDBRF_WRITEFAIL;
    return kdbrfFileCommit(file);
}

namespace {

// Drops a new database that was never committed: its file goes, the old
// database stays. The handle's descriptor is the replacement's.
void kdbrf_abandon(KdbrfFile* file)
{
    if (file->replacing) filreplDiscard(file->replacing);
    file->replacing = nullptr;
    file->fd = -1;
}

}  // namespace

int kdbrfFileCreateOpen(const char* path, KdbrfFile** out)
{
    if (out) *out = nullptr;
    // The database open for reading may be analysed again: it is the one
    // input this writer may replace.
    kdbrfWhyText.clear();
    FilreplFile* replacing = filreplBegin(path, &kdbrfWhyText, 0666, kFilreplOwnerDatabase);
    if (!replacing) return KDBRF_WRITEFAIL;
    int fd = filreplFd(replacing);
    unsigned char header[KDBRF_HEADER_SIZE];
    memcpy(header, kdbrfMagic, sizeof kdbrfMagic);
    header[kdbrfInUseOffset] = 1;
    if (!kdbrf_writeAt(fd, header, sizeof header, 0)) {
        filreplDiscard(replacing);
        return KDBRF_WRITEFAIL;
    }
    KdbrfFile* file = new KdbrfFile;
    file->fd = fd;
    file->readOnly = 0;
    file->replacing = replacing;
    if (out)
        *out = file;
    else
        kdbrfFileClose(file);
    return KDBRF_OK;
}

int kdbrfFileCommit(KdbrfFile* file)
{
    if (file == nullptr) return KDBRF_WRITEFAIL;
    if (!file->replacing) return kdbrfFileClose(file);
    unsigned char zero = 0;
    // An open batch goes into the file first: committing without it would
    // lose its blocks unseen.
    bool ok = kdbrfBatchEnd(file) == KDBRF_OK && kdbrf_writeAt(file->fd, &zero, 1, kdbrfInUseOffset);
    if (ok) {
        ok = filreplCommit(file->replacing, &kdbrfWhyText);
        file->replacing = nullptr;
        file->fd = -1;
    }
    kdbrf_abandon(file);
    kdbrf_freeHandle(file);
    return ok ? KDBRF_OK : KDBRF_WRITEFAIL;
}

const char* kdbrfWhy(void) { return kdbrfWhyText.c_str(); }

int kdbrfFileOpen(const char* path, KdbrfFile** out, int readOnly)
{
    if (out) *out = nullptr;
    struct stat st;
    if (path == nullptr || stat(path, &st) != 0) return KDBRF_MISSING;

    // O_NONBLOCK keeps a FIFO at the database name from blocking the open; it
    // has no effect on regular files.
    int fd = -1;
    bool writable = false;
    if (!readOnly) {
        fd = open(path, O_RDWR | O_CLOEXEC | O_NONBLOCK);
        writable = fd >= 0;
    }
    if (fd < 0) fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return KDBRF_NOOPEN;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return KDBRF_NOOPEN;
    }

    unsigned char header[KDBRF_HEADER_SIZE];
    if (!kdbrf_readAt(fd, header, sizeof header, 0)) {
        // A database cut inside its header is damaged; anything shorter that
        // does not even start as one is of another format.
        size_t have = st.st_size > 0 && st.st_size < KDBRF_HEADER_SIZE ? size_t(st.st_size) : 0;
        bool cut = have > 0 && kdbrf_readAt(fd, header, have, 0) &&
                   memcmp(header, kdbrfMagic, std::min(have, sizeof kdbrfMagic)) == 0;
        close(fd);
        return cut ? KDBRF_DAMAGED : KDBRF_BADHEADER;
    }
    if (memcmp(header, kdbrfMagic, sizeof kdbrfMagic) != 0) {
        close(fd);
        return KDBRF_BADHEADER;
    }
    bool inUse = header[kdbrfInUseOffset] != 0;
    if (inUse && readOnly != 2) {
        close(fd);
        return KDBRF_INUSE;
    }
    if (writable) {
        unsigned char one = 1;
        if (!kdbrf_writeAt(fd, &one, 1, kdbrfInUseOffset)) {
            close(fd);
            return KDBRF_INUSEWRITE;
        }
    }

    KdbrfFile* file = new KdbrfFile;
    file->fd = fd;
    file->readOnly = writable ? 0 : 1;
    file->inUse = inUse;
    if (!kdbrf_scan(file)) {
        kdbrfFileClose(file);
        return KDBRF_DAMAGED;
    }
    if (out)
        *out = file;
    else
        kdbrfFileClose(file);
    return writable ? KDBRF_OK : KDBRF_READONLY;
}

int kdbrfFileClose(KdbrfFile* file)
{
    if (file == nullptr) return KDBRF_OK;
    if (file->replacing) {
        kdbrf_abandon(file);
        kdbrf_freeHandle(file);
        return KDBRF_OK;
    }
    if (!file->readOnly) {
        unsigned char zero = 0;
        kdbrf_writeAt(file->fd, &zero, 1, kdbrfInUseOffset);
    }
    close(file->fd);
    kdbrf_freeHandle(file);
    return KDBRF_OK;
}

int kdbrfFileInUse(const KdbrfFile* file) { return file && file->inUse ? 1 : 0; }

int kdbrfFileCut(const KdbrfFile* file) { return file && file->cut ? 1 : 0; }

namespace {

void kdbrf_blockAdd(KdbrfFile* file, uint64_t dataOffset, uint32_t size, uint32_t type, uint32_t version,
                    const char* key, KdbrfBlock** out)
{
    KdbrfBlock* block = new KdbrfBlock;
    block->dataOffset = dataOffset;
    block->dataSize = size;
    block->type = type;
    block->version = version;
    block->key = key;
    file->blocks.push_back(block);
    if (out) *out = block;
}

}  // namespace

int kdbrfBlockCreate(KdbrfFile* file, uint32_t size, uint32_t type, uint32_t version, const char* key, const void* data,
                     KdbrfBlock** out)
{
    if (out) *out = nullptr;
    if (file == nullptr) return KDBRF_NOHANDLE;
    if (key == nullptr) key = "";
    if (data == nullptr && size > 0) return KDBRF_WRITEFAIL;
    size_t keyLength = strlen(key) + 1;
    if (keyLength > UINT32_MAX - KDBRF_BLOCK_HEADER_SIZE) return KDBRF_WRITEFAIL;

    uint64_t start = 0;
    if (!kdbrf_handleLength(file, &start)) return KDBRF_WRITEFAIL;
    unsigned char head[KDBRF_BLOCK_HEADER_SIZE];
    kdbrfIntPut(size, head, 4);
    kdbrfIntPut(type, head + 4, 4);
    kdbrfIntPut(version, head + 8, 4);
    kdbrfIntPut(static_cast<uint32_t>(keyLength), head + 12, 4);
    if (file->batching) {
        start += file->batch.size();
        const unsigned char* k = reinterpret_cast<const unsigned char*>(key);
        const unsigned char* d = static_cast<const unsigned char*>(data);
        file->batch.insert(file->batch.end(), head, head + sizeof head);
        file->batch.insert(file->batch.end(), k, k + keyLength);
        if (size > 0) file->batch.insert(file->batch.end(), d, d + size);
        kdbrf_blockAdd(file, start + KDBRF_BLOCK_HEADER_SIZE + keyLength, size, type, version, key, out);
        return KDBRF_OK;
    }
    uint64_t dataOffset = start + KDBRF_BLOCK_HEADER_SIZE + keyLength;
    // Header, key and data in one call: a database is tens of thousands of
    // blocks.
    struct iovec parts[3];
    parts[0].iov_base = head;
    parts[0].iov_len = sizeof head;
    parts[1].iov_base = const_cast<char*>(key);
    parts[1].iov_len = keyLength;
    parts[2].iov_base = const_cast<void*>(data);
    parts[2].iov_len = size;
    if (!kdbrf_writevAt(file->fd, parts, 3, start)) {
        // A block cut short would break the walk of every later reader: take
        // back whatever part of it reached the file.
        if (ftruncate(file->fd, static_cast<off_t>(start)) == 0) {
            file->length = start;
        } else {
            file->lengthKnown = false;  // nothing more can be done; the caller learns of the failure
        }
        return KDBRF_WRITEFAIL;
    }
    file->length = dataOffset + size;
    kdbrf_blockAdd(file, dataOffset, size, type, version, key, out);
    return KDBRF_OK;
}

int kdbrfBatchBegin(KdbrfFile* file)
{
    if (file == nullptr) return KDBRF_NOHANDLE;
    if (file->batching) return KDBRF_OK;
    uint64_t length = 0;
    if (!kdbrf_handleLength(file, &length)) return KDBRF_WRITEFAIL;
    file->batching = true;
    file->batch.clear();
    file->batchFirst = file->blocks.size();
    return KDBRF_OK;
}

// Ends the batch with its blocks dropped: descriptors and any part of them
// that reached the file.
static int kdbrf_batchDrop(KdbrfFile* file, bool cut)
{
    for (size_t i = file->batchFirst; i < file->blocks.size(); ++i) delete file->blocks[i];
    file->blocks.resize(file->batchFirst);
    if (cut) {
        if (ftruncate(file->fd, static_cast<off_t>(file->length)) != 0) file->lengthKnown = false;
    }
    file->batching = false;
    file->batch.clear();
    return KDBRF_WRITEFAIL;
}

int kdbrfBatchEnd(KdbrfFile* file)
{
    if (file == nullptr) return KDBRF_NOHANDLE;
    if (!file->batching) return KDBRF_OK;
    if (file->readOnly || !file->lengthKnown) return kdbrf_batchDrop(file, false);
    if (!file->batch.empty()) {
        struct iovec part;
        part.iov_base = file->batch.data();
        part.iov_len = file->batch.size();
        // A batch cut short would break the walk of every later reader.
        if (!kdbrf_writevAt(file->fd, &part, 1, file->length)) return kdbrf_batchDrop(file, true);
        file->length += file->batch.size();
    }
    file->batching = false;
    // A large batch does not keep its memory for the small ones after it.
    if (file->batch.capacity() > (size_t(1) << 22))
        std::vector<unsigned char>().swap(file->batch);
    else
        file->batch.clear();
    return KDBRF_OK;
}

int kdbrfBlockRead(KdbrfFile* file, const KdbrfBlock* block, unsigned char** out)
{
    if (out == nullptr) return KDBRF_DAMAGED;
    *out = nullptr;
    if (file == nullptr || block == nullptr) return KDBRF_DAMAGED;
    unsigned char* buffer = kdbrf_fileRead(file, block->dataOffset, block->dataSize);
    if (buffer == nullptr) return KDBRF_DAMAGED;
    *out = buffer;
    return KDBRF_OK;
}

void kdbrfBlockRelease(KdbrfFile* file, unsigned char* buffer)
{
    (void)file;
    kdbrf_fileRelease(buffer);
}

void kdbrfBlockInfo(const KdbrfBlock* block, uint32_t* size, uint32_t* type, uint32_t* version, const char** key)
{
    if (block == nullptr) return;
    if (size) *size = block->dataSize;
    if (type) *type = block->type;
    if (version) *version = block->version;
    if (key) *key = block->key.c_str();
}

int kdbrfBlockDelete(KdbrfFile* file, KdbrfBlock* block)
{
    if (file == nullptr) return KDBRF_OK;
    if (file->readOnly) return KDBRF_READONLY;
    if (block) block->type = 0;
    return KDBRF_OK;
}

void kdbrfBlocklist(KdbrfFile* file, KdbrfBlocklist** out, uint32_t* count)
{
    KdbrfBlocklist* list = new KdbrfBlocklist;
    if (file) list->blocks = file->blocks;
    if (count) *count = static_cast<uint32_t>(list->blocks.size());
    if (out)
        *out = list;
    else
        delete list;
}

KdbrfBlock* kdbrfBlocklistGet(const KdbrfBlocklist* list, uint32_t index)
{
    if (list == nullptr || index < 1 || index > list->blocks.size()) return nullptr;
    return list->blocks[index - 1];
}

void kdbrfBlocklistRelease(KdbrfBlocklist* list) { delete list; }

void kdbrfIntPut(uint32_t value, unsigned char* dest, int width)
{
    if (dest == nullptr || width < 1 || width > 4) return;
    for (int i = width - 1; i >= 0; --i) {
        dest[i] = static_cast<unsigned char>(value & 0xFF);
        value >>= 8;
    }
}

uint32_t kdbrfIntGet(const unsigned char* src, int width)
{
    if (src == nullptr || width < 1 || width > 4) return 0;
    uint32_t value = 0;
    for (int i = 0; i < width; ++i) value = (value << 8) | src[i];
    return value;
}

int kdbIntWidth(uint32_t value)
{
    if (value < 0x100) return 1;
    if (value < 0x10000) return 2;
    if (value > 0xFFFFFF) return 4;
    return 3;
}

bool kdbrfWidthValid(uint32_t width) { return width >= 1 && width <= 4; }

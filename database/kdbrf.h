// Database block file: a 9-byte header followed by blocks that are only ever
// appended. The module knows nothing of what a block holds; the writer and
// the reader give it meaning.
//
// Header: 'k' 'd' 'b' 0 0 0 <version 2> 0 <in-use byte>.
// Block:  data size D (4) · type (4) · version (4) · key length K (4, the
//         key's NUL included) · key · D data bytes. All big-endian.
//
// The in-use byte is 1 while a writer holds the file; every open refuses
// such a file (result 1), except a read that asks to see it anyway (a file
// left so by a writer that was killed, which the reader reports as
// incomplete).
//
// A new database is written under a temporary name beside its own and
// renamed over it only once it is complete (kdbrfFileCreateOpen,
// kdbrfFileCommit): a writer that is killed or fails leaves the old database
// as it was, a reader holding the old file keeps reading a consistent file,
// and two writers of one name never mix (the last to commit wins).
#ifndef KENWISE_DATABASE_KDBRF_H
#define KENWISE_DATABASE_KDBRF_H

#include <cstdint>

typedef uint32_t KdbInt4;
typedef uint16_t KdbInt2;
typedef uint8_t KdbInt1;

// Block types.
enum {
    KDBRF_BLOCK_ENTITY = 1,
    KDBRF_BLOCK_REFERENCE = 2,
    KDBRF_BLOCK_METRIC = 3,
    KDBRF_BLOCK_METRICPROJECT = 4,
    KDBRF_BLOCK_INACTIVE = 6,
    KDBRF_BLOCK_SCOPE = 7
};

// Result codes of the block file.
enum {
    KDBRF_OK = 0,
    KDBRF_INUSE = 1,      // the in-use byte is set
    KDBRF_NOHANDLE = 2,   // append without a handle
    KDBRF_DAMAGED = 3,    // bad header or block structure, data unreadable
    KDBRF_MISSING = 4,    // the file does not exist
    KDBRF_NOOPEN = 5,     // the file cannot be opened at all
    KDBRF_READONLY = 6,   // open: opened for reading only (a success)
    KDBRF_WRITEFAIL = 6,  // create and append: a write failed
    KDBRF_INUSEWRITE = 7, // the in-use byte could not be written
    KDBRF_BADHEADER = 8   // open: no database's header (other magic or version, empty)
};

const int KDBRF_HEADER_SIZE = 9;
const int KDBRF_BLOCK_HEADER_SIZE = 16;

struct KdbrfFile;       // an open database file
struct KdbrfBlock;      // descriptor of one block, owned by its file handle
struct KdbrfBlocklist;  // snapshot of a handle's blocks in file order

// Makes a database holding only the header with the in-use byte 0, replacing
// the file at path whole (as kdbrfFileCreateOpen and kdbrfFileCommit).
// 0, or 6 when the name is refused or the file cannot be written.
int kdbrfFileCreate(const char* path);

// Starts a new database that is to replace the file at path: a new file
// beside the name (foundation/filrepl.h: its rules for links, FIFOs,
// folders, inputs of the run and permission bits), holding the header with
// the in-use byte set, kept open for writing. The name itself is not
// touched before kdbrfFileCommit. 0 and a handle without blocks in *out, or
// 6 and no handle when the name is refused or the new file cannot be made
// or given its header (filreplWhy tells why).
int kdbrfFileCreateOpen(const char* path, KdbrfFile** out);

// Completes a database started by kdbrfFileCreateOpen: clears its in-use
// byte, flushes it to the disk, closes it and renames it over its name. 0, or
// 6 when a step fails: the new file is then removed and the file at the name
// left as it was. The handle is freed either way; any other handle is simply
// closed (as kdbrfFileClose).
int kdbrfFileCommit(KdbrfFile* file);

// Why the last new database could not be started, written or committed:
// the refusal of its name, or the system's reason for the write that
// failed ("No space left on device"); "" when none failed since the last
// kdbrfFileCreateOpen.
const char* kdbrfWhy(void);

// Opens a database and scans its blocks. readOnly 0 asks for reading and
// writing (falling back to reading only); the in-use byte is set while a
// writable handle is open. readOnly 2 reads only and also opens a file whose
// in-use byte is set (kdbrfFileInUse then says so). Answers 0 (read-write)
// or 6 (read-only) with a handle in *out; otherwise 1, 3, 4, 5, 7 or 8 and
// *out is null. A file that starts as a database does but is cut short in
// its header or a block header, or whose key runs past the end, is damaged
// (3); one that does not start so is not a database of this format (8).
int kdbrfFileOpen(const char* path, KdbrfFile** out, int readOnly);

// Clears the in-use byte of a writable handle, closes the file and frees the
// handle with its descriptors. A new database that was never committed is
// dropped: its temporary file is removed and the old database stays. A null
// handle is allowed. Always 0.
int kdbrfFileClose(KdbrfFile* file);

// 1 when the file's in-use byte was set when it was opened (readOnly 2).
int kdbrfFileInUse(const KdbrfFile* file);
// 1 when the data of the file's last block runs past the end of the file
// (the scan keeps that block; its data cannot be read).
int kdbrfFileCut(const KdbrfFile* file);

// Appends a block at the end of the file. 0 and the new descriptor in *out
// (out may be null); 2 without a handle; 6 when a write fails, in which case
// the file is cut back to where the block began, so no partial block stays.
int kdbrfBlockCreate(KdbrfFile* file, uint32_t size, uint32_t type, uint32_t version, const char* key, const void* data,
                     KdbrfBlock** out);

// A batch: the blocks appended between kdbrfBatchBegin and kdbrfBatchEnd
// are assembled in memory and written by kdbrfBatchEnd in one go (a database
// is tens of thousands of small blocks). Until then kdbrfBlockCreate answers
// 0 without touching the file, and the new blocks cannot be read.
// kdbrfBatchEnd answers 0, or 6 when the write fails: the file is then cut
// back to where the batch began and the batch's blocks are forgotten.
// kdbrfFileCommit ends an open batch first (failing when it fails);
// kdbrfFileClose drops it.
// Begin: 0, 2 without a handle, 6 when the file's length cannot be learnt.
int kdbrfBatchBegin(KdbrfFile* file);
int kdbrfBatchEnd(KdbrfFile* file);

// Reads a block's data into a new buffer (released with kdbrfBlockRelease).
// 0, or 3 and no buffer when the data cannot be read whole. A block of size 0
// still gets a (one-byte) buffer.
int kdbrfBlockRead(KdbrfFile* file, const KdbrfBlock* block, unsigned char** out);
void kdbrfBlockRelease(KdbrfFile* file, unsigned char* buffer);

// Fills each given out-parameter; nothing for a null descriptor. The key
// stays the descriptor's.
void kdbrfBlockInfo(const KdbrfBlock* block, uint32_t* size, uint32_t* type, uint32_t* version, const char** key);

// Forgets a block on a writable handle by clearing its descriptor's type to 0
// in memory only (the block stays in the file). 6 for a read-only handle,
// otherwise 0 (also for a null handle or descriptor).
int kdbrfBlockDelete(KdbrfFile* file, KdbrfBlock* block);

// A new list of the handle's blocks in file order; count 0 and an empty list
// for a null handle or a file without blocks. The descriptors stay the
// handle's; the list is the caller's until kdbrfBlocklistRelease.
void kdbrfBlocklist(KdbrfFile* file, KdbrfBlocklist** out, uint32_t* count);
// The descriptor at a 1-based index; null outside 1..count or for no list.
KdbrfBlock* kdbrfBlocklistGet(const KdbrfBlocklist* list, uint32_t index);
void kdbrfBlocklistRelease(KdbrfBlocklist* list);

// Integer codec of every block layout: big-endian unsigned values of 1 to 4
// bytes. Other widths store nothing / read 0.
void kdbrfIntPut(uint32_t value, unsigned char* dest, int width);
uint32_t kdbrfIntGet(const unsigned char* src, int width);

// Fewest bytes (1..4) that hold a value.
int kdbIntWidth(uint32_t value);
// True for a field width a block may declare (1..4 bytes).
bool kdbrfWidthValid(uint32_t width);

#endif

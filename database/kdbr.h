// Database reader: opens a project database read-only, loads every source
// file's Entity block at open, and answers entity, reference, metric and
// inactive-line queries. Same-named entities of different files are linked by
// the cross-file resolver (res.h) on first use; every entity handed out here
// is a representative of the entity list.
//
// A database is outside input. Every width, count, length, offset and entity
// number is checked against its block before use. A header or block
// structure that is wrong fails the open (code 2); a data block that is
// damaged is treated as absent and recorded in the damage list
// (kdbrDamageCount / kdbrDamageText), never read out of bounds. A database
// that is not what a complete run leaves (a block of unknown type, a last
// block cut short, no MetricProject block at its end, the in-use byte still
// set by a writer that was killed) opens with that fault in the damage list,
// so a caller that checks the list never takes it for a sound one.
//
// Every operation answers NULL or 0 while no input is set. Entity and
// reference handles stay valid until kdbrReset or the next kdbrSetInput;
// reference lists until kdbrReferenceListFree.
#ifndef KENWISE_DATABASE_KDBR_H
#define KENWISE_DATABASE_KDBR_H

#include "database/kdbkind.h"

#include <cstdint>
#include <string>
#include <vector>

struct KdbfFile;
struct KdbrfBlock;

// One entity of the open database. Callers treat it as an opaque handle; the
// fields are open only to the reader and the resolver.
struct KdbrEntity {
    uint32_t kind;        // current kind (the resolver may correct it)
    uint32_t storedKind;  // kind as stored, restored before each resolve
    uint32_t flags;       // reference summary flags as written
    const char* name;     // into the file's pool copy, or NULL
    const char* longname;  // the resolver may correct it (see storedLongname)
    const char* type;
    KdbrEntity* parent;        // same-file entity, or NULL (the resolver may correct it)
    KdbrEntity* storedParent;  // parent as stored, restored before each resolve
    uint32_t refoff;     // offset of its references in the Reference data
    uint32_t number;     // 1-based number within its file
    uint32_t id;         // 1-based id over the whole database
    KdbfFile* file;
    KdbrEntity* samename;        // next of its same-name ring
    KdbrEntity* representative;  // set by the resolver
    uint32_t defaults;           // trailing parameters with a default (see KdbfFile::keepsDefaults)
    const char* scope = nullptr; // C++ scope from the file's Scope block, for the resolver
    uint32_t overloadSlot = 0;   // the overload choice's parsed signature (1-based), 0 none yet
    const char* storedLongname = nullptr;  // long name as stored, restored before each resolve
};

struct KdbfFileCache;  // reader-private per-file caches

// One distinct key (source path) that has a readable Entity block.
struct KdbfFile {
    uint32_t n = 0;         // entity count
    uint32_t refcount = 0;  // (Reference data size - N) / R, 0 if none
    uint32_t wKind = 0, wFlags = 0, wRefoff = 0, wLine = 0, wCol = 0;
    uint32_t wIndex = 0, wStr = 0;
    uint32_t poolSize = 0;
    uint32_t e = 0, r = 0;  // entity and reference record sizes
    std::string key;
    std::vector<KdbrEntity> entities;
    std::vector<char> pool;
    KdbrfBlock* entityBlock = nullptr;
    KdbrfBlock* referenceBlock = nullptr;
    KdbrfBlock* metricBlock = nullptr;
    KdbrfBlock* inactiveBlock = nullptr;
    KdbrfBlock* scopeBlock = nullptr;
    std::vector<char> scopePool;  // the Scope block's texts
    KdbfFile* next = nullptr;  // next file in load order, NULL after the last
    KdbfFileCache* cache = nullptr;
    // Its Entity block lists its functions' defaults (it has some).
    bool keepsDefaults = false;
};

// One reference of a reference list.
struct KdbrReference {
    KdbfFile* file;  // file in which the reference occurs
    uint32_t kind;
    KdbrEntity* other;  // entity of that same file, or NULL
    uint32_t line;
    uint32_t column;
};

struct KdbrReferenceList {
    std::vector<KdbrReference> refs;
};

// Result codes of kdbrSetInput.
enum {
    KDBR_OK = 0,
    KDBR_ERROR = 1,      // other error (e.g. the in-use byte is set)
    KDBR_BADFORMAT = 2,  // no database of this format: magic or version wrong
    KDBR_NOFILE = 3,     // the file does not exist
    KDBR_NOOPEN = 4,     // the file cannot be opened, or is no regular file
    KDBR_DAMAGED = 5     // a database cut short or broken in its block structure:
                         // not loaded; kdbrDamageText says how
};

// Summary flag tests of kdbrEntityFlagTest.
enum {
    KDBR_TEST_BASES = 1,
    KDBR_TEST_CALLS = 2,
    KDBR_TEST_CALLED = 3,
    KDBR_TEST_RESOLVED = 4,
    KDBR_TEST_DERIVED = 5,
    KDBR_TEST_INCLUDES = 6,
    KDBR_TEST_INCLUDED = 7,
    KDBR_TEST_REFERENCED = 8
};

// Replaces the input with a copy of name and loads it; NULL sets no input and
// answers 0. On failure the name stays set and nothing is loaded.
int kdbrSetInput(const char* name);
// Forgets the input and frees all reader and resolver state.
void kdbrReset(void);

uint32_t kdbrEntityCount(uint32_t* count);
KdbrEntity* kdbrEntityGet(uint32_t index);
uint32_t kdbrEntityKind(const KdbrEntity* entity);
const char* kdbrEntityName(const KdbrEntity* entity);
const char* kdbrEntityLongname(const KdbrEntity* entity);
const char* kdbrEntityType(const KdbrEntity* entity);
// The representative of the stored parent, or NULL. Walks up the parents
// always end: where representatives of several files would link into a loop
// (a damaged database), the link that closes it answers NULL.
KdbrEntity* kdbrEntityParent(const KdbrEntity* entity);
uint32_t kdbrEntityId(const KdbrEntity* entity);
// The C++ scope the analyzer recorded for the entity (see kdbwEntityScope:
// a free function's namespace, "a::b"; where a call looks its name up) in
// *scope, "" where it recorded none (the global namespace). Answers 0, and
// "" in *scope, where the database cannot say: no file of it has a Scope
// block (written before scopes were kept, or C only), or the entity's file
// has a damaged one.
int kdbrEntityScope(const KdbrEntity* entity, const char** scope);
// The file entity (number 1) of the block holding a resolved-kind entity.
KdbrEntity* kdbrEntityFile(const KdbrEntity* entity);
int kdbrEntityFlagTest(const KdbrEntity* entity, int test);
uint32_t kdbrEntityMetric(const KdbrEntity* entity, uint32_t metricId);
uint32_t kdbrProjectMetric(uint32_t metricId);
// 1 when the line is in no inactive region of the entity's file.
int kdbrLineActive(const KdbrEntity* entity, uint32_t line);

// A new list of the references of the entity and of every entity of its
// same-name ring; answers the count (0 and NULL list without input).
uint32_t kdbrReferenceList(KdbrEntity* entity, KdbrReferenceList** list, uint32_t* count);
KdbrReference* kdbrReferenceGet(KdbrReferenceList* list, uint32_t index);
uint32_t kdbrReferenceKind(const KdbrReference* ref);
uint32_t kdbrReferenceLine(const KdbrReference* ref);
uint32_t kdbrReferenceColumn(const KdbrReference* ref);
KdbrEntity* kdbrReferenceEntity(const KdbrReference* ref);
KdbrEntity* kdbrReferenceFile(const KdbrReference* ref);
void kdbrReferenceListFree(KdbrReferenceList* list);

KdbrEntity* kdbrEntityLookupNear(KdbrEntity* fileEntity, const char* name, uint32_t line, uint32_t column,
                                 uint32_t* outLine);
// A file entity by name: an exact full path (long name) match anywhere wins
// over a match of the name, which wins over a match by base name.
KdbrEntity* kdbrFileLookup(const char* name);

// Damaged blocks found since the input was set (texts owned by the reader).
uint32_t kdbrDamageCount(void);
const char* kdbrDamageText(uint32_t index);

// The damage check every program makes when it opens a database: reads
// every block of the input that was not read yet (references, metrics,
// inactive lines, project metrics), so that damage anywhere is found now
// rather than on first use, and answers kdbrDamageCount(). The input stays
// loaded: what could be read is still there for a caller that wants it.
uint32_t kdbrCheck(void);
// The message for a damaged input, the same in every program: "database is
// damaged: <shown>" and one line "  <text>" per damage text. Empty when
// nothing is damaged. Valid until the next call or until the input changes.
const char* kdbrDamageMessage(const char* shown);

// The loaded files in load order (for the resolver), NULL without input.
KdbfFile* kdbrFileRing(void);

// Entity predicates over an entity's kind (kind 0 without a database).
int kdbEntityIsClass(const KdbrEntity* e);
int kdbEntityIsAbstract(const KdbrEntity* e);
int kdbEntityIsFile(const KdbrEntity* e);
int kdbEntityIsFunction(const KdbrEntity* e);
int kdbEntityIsGlobalFunction(const KdbrEntity* e);
int kdbEntityIsMember(const KdbrEntity* e);
int kdbEntityIsMemberFunction(const KdbrEntity* e);
int kdbEntityIsConst(const KdbrEntity* e);
int kdbEntityIsPure(const KdbrEntity* e);
int kdbEntityIsPrivate(const KdbrEntity* e);
int kdbEntityIsProtected(const KdbrEntity* e);
int kdbEntityIsPublic(const KdbrEntity* e);
int kdbEntityIsObject(const KdbrEntity* e);
int kdbEntityIsGlobalObject(const KdbrEntity* e);
int kdbEntityIsType(const KdbrEntity* e);
int kdbEntityIsUnknown(const KdbrEntity* e);
int kdbEntityIsNamed(const KdbrEntity* e);
int kdbEntityIsResolved(const KdbrEntity* e);

#endif

// Entity predicates of the reader: each is true exactly for one named set of
// entity kind codes of the kind tables.
#include "database/kdbr.h"

namespace {

// Asks kdbrEntityKind for the kind instead of reading e->kind, so the handle is not dereferenced
// here and, with no input set, the kind tested is 0. The set goes first and the kind second; both
// are plain integers, so swapping them would still compile.
int kdbr_entityIn(int set, const KdbrEntity* e) { return kdbKindInSet(set, kdbrEntityKind(e)); }

}  // namespace

// Nothing is cached from here down: each call fetches the kind again, so an answer kept by a
// caller can go stale once the resolver corrects the entity's kind.
int kdbEntityIsClass(const KdbrEntity* e) { return kdbr_entityIn(KDB_SET_CLASS, e); }
int kdbEntityIsAbstract(const KdbrEntity* e) { return kdbr_entityIn(KDB_SET_ABSTRACT, e); }
int kdbEntityIsFile(const KdbrEntity* e) { return kdbr_entityIn(KDB_SET_FILE, e); }
int kdbEntityIsFunction(const KdbrEntity* e) { return kdbr_entityIn(KDB_SET_FUNCTION, e); }
int kdbEntityIsGlobalFunction(const KdbrEntity* e) { return kdbr_entityIn(KDB_SET_GLOBAL_FUNCTION, e); }
int kdbEntityIsMember(const KdbrEntity* e) { return kdbr_entityIn(KDB_SET_MEMBER, e); }
int kdbEntityIsMemberFunction(const KdbrEntity* e) { return kdbr_entityIn(KDB_SET_MEMBER_FUNCTION, e); }
int kdbEntityIsConst(const KdbrEntity* e) { return kdbr_entityIn(KDB_SET_CONST, e); }
int kdbEntityIsPure(const KdbrEntity* e) { return kdbr_entityIn(KDB_SET_PURE, e); }
int kdbEntityIsPrivate(const KdbrEntity* e) { return kdbr_entityIn(KDB_SET_PRIVATE, e); }
int kdbEntityIsProtected(const KdbrEntity* e) { return kdbr_entityIn(KDB_SET_PROTECTED, e); }
int kdbEntityIsPublic(const KdbrEntity* e) { return kdbr_entityIn(KDB_SET_PUBLIC, e); }
int kdbEntityIsObject(const KdbrEntity* e) { return kdbr_entityIn(KDB_SET_OBJECT, e); }
int kdbEntityIsGlobalObject(const KdbrEntity* e) { return kdbr_entityIn(KDB_SET_GLOBAL_OBJECT, e); }
int kdbEntityIsType(const KdbrEntity* e) { return kdbr_entityIn(KDB_SET_TYPE, e); }
int kdbEntityIsUnknown(const KdbrEntity* e) { return kdbr_entityIn(KDB_SET_UNKNOWN, e); }
// Bypasses kdbr_entityIn: this test and the next hand the kind code to a function of their own, so
// they have no KDB_SET_ constant to pass.
int kdbEntityIsNamed(const KdbrEntity* e) { return kdbKindIsNamedCode(kdbrEntityKind(e)); }
int kdbEntityIsResolved(const KdbrEntity* e) { return kdbKindIsResolvedCode(kdbrEntityKind(e)); }

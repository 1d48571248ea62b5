// Entity predicates of the reader: each is true exactly for a fixed set of
// entity kind codes. The sets and the resolver's categories differ in places
// on purpose (an "Unknown Function" is no function here), so each set is
// spelled out rather than derived from the categories.
#include "database/kdbr.h"

namespace {

struct KindSet {
    bool bits[256] = {};
    KindSet(std::initializer_list<int> codes, std::initializer_list<std::pair<int, int>> ranges = {})
    {
        for (int c : codes) bits[c] = true;
        for (auto r : ranges)
            for (int c = r.first; c <= r.second; c++) bits[c] = true;
    }
    bool has(uint32_t code) const { return code < 256 && bits[code]; }
};

const KindSet kClass({50, 51, 52, 64, 71, 73, 75, 82, 84, 85, 92, 94, 96, 98, 109, 111, 117, 118, 119, 121, 122,
                      123, 124, 126, 147, 148},
                     {{113, 115}});
const KindSet kAbstract({50, 51});
const KindSet kFile({53, 59, 129});
const KindSet kFunction({57, 65, 66, 68, 69, 76, 77, 79, 80, 86, 87, 89, 90, 95, 128, 141, 142, 144, 145},
                        {{131, 134}, {136, 139}});
const KindSet kGlobalFunction({57});
const KindSet kMember({}, {{64, 73}, {75, 94}, {111, 122}, {131, 142}, {144, 146}});
const KindSet kMemberFunction({65, 66, 68, 69, 76, 77, 79, 80, 86, 87, 89, 90, 141, 142, 144, 145},
                              {{131, 134}, {136, 139}});
const KindSet kConst({65, 66, 76, 77, 86, 87, 131, 132, 136, 137, 141, 142});
const KindSet kPure({66, 69, 77, 80, 87, 90, 132, 134, 137, 139, 142, 145});
const KindSet kPrivate({}, {{64, 73}, {131, 135}});
const KindSet kProtected({}, {{75, 84}, {136, 140}});
const KindSet kPublic({141, 142}, {{85, 94}, {144, 146}});
const KindSet kObject({55, 58, 61, 70, 81, 91, 130, 135, 140, 146});
const KindSet kGlobalObject({58});
const KindSet kType({50, 51, 52, 54, 64, 67, 75, 78, 85, 88, 126, 147, 148},
                    {{71, 73}, {82, 84}, {92, 94}, {96, 98}, {107, 107}, {109, 124}});
const KindSet kUnknown({}, {{99, 108}});
const KindSet kUnnamed({}, {{109, 124}});
const KindSet kUnresolved({60, 126}, {{99, 108}, {128, 142}, {144, 148}});

uint32_t kindOf(const KdbrEntity* e) { return kdbrEntityKind(e); }

}  // namespace

int kdbKindIsClassCode(uint32_t kind) { return kClass.has(kind); }
int kdbKindIsMemberCode(uint32_t kind) { return kMember.has(kind); }
int kdbKindIsNamedCode(uint32_t kind) { return !kUnnamed.has(kind); }
int kdbKindIsResolvedCode(uint32_t kind) { return !kUnresolved.has(kind); }

int kdbEntityIsClass(const KdbrEntity* e) { return kClass.has(kindOf(e)); }
int kdbEntityIsAbstract(const KdbrEntity* e) { return kAbstract.has(kindOf(e)); }
int kdbEntityIsFile(const KdbrEntity* e) { return kFile.has(kindOf(e)); }
int kdbEntityIsFunction(const KdbrEntity* e) { return kFunction.has(kindOf(e)); }
int kdbEntityIsGlobalFunction(const KdbrEntity* e) { return kGlobalFunction.has(kindOf(e)); }
int kdbEntityIsMember(const KdbrEntity* e) { return kMember.has(kindOf(e)); }
int kdbEntityIsMemberFunction(const KdbrEntity* e) { return kMemberFunction.has(kindOf(e)); }
int kdbEntityIsConst(const KdbrEntity* e) { return kConst.has(kindOf(e)); }
int kdbEntityIsPure(const KdbrEntity* e) { return kPure.has(kindOf(e)); }
int kdbEntityIsPrivate(const KdbrEntity* e) { return kPrivate.has(kindOf(e)); }
int kdbEntityIsProtected(const KdbrEntity* e) { return kProtected.has(kindOf(e)); }
int kdbEntityIsPublic(const KdbrEntity* e) { return kPublic.has(kindOf(e)); }
int kdbEntityIsObject(const KdbrEntity* e) { return kObject.has(kindOf(e)); }
int kdbEntityIsGlobalObject(const KdbrEntity* e) { return kGlobalObject.has(kindOf(e)); }
int kdbEntityIsType(const KdbrEntity* e) { return kType.has(kindOf(e)); }
int kdbEntityIsUnknown(const KdbrEntity* e) { return kUnknown.has(kindOf(e)); }
int kdbEntityIsNamed(const KdbrEntity* e) { return kdbKindIsNamedCode(kindOf(e)); }
int kdbEntityIsResolved(const KdbrEntity* e) { return kdbKindIsResolvedCode(kindOf(e)); }

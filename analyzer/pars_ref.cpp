// Parser: references of expressions and initializers.  Walks an expression
// list and tells the declaration recorder which names are used, set,
// modified or called, members resolved from the object before them; reads
// the initializers of declarations.
#include "analyzer/pars_int.h"
#include "database/cpplib.h"
#include "database/overload.h"

#include <algorithm>
#include <cctype>

namespace pars_int {

void pars_exprTrace(const ExprList* e)
{
    for (const ExprItem& it : e->items) {
        switch (it.kind) {
        case X_INDEX: std::printf("[] "); break;
        case X_COMMA: std::printf(", "); break;
        case X_MEMBER: std::printf(". "); break;
        case X_NAME: std::printf("'%s' ", idText(it.name).c_str()); break;
        case X_MODIFY: std::printf("Modify "); break;
        case X_TOKEN: std::printf("%s ", scanName(it.token)); break;
        case X_CALL: std::printf("() "); break;
        case X_SET: std::printf("Set "); break;
        case X_TYPE: std::printf("(%s) ", idText(it.name).c_str()); break;
        default: break;
        }
    }
    std::printf("\n");
}

// One reference of kind to name: a member of object's type after "." or
// "->", else a name looked up from the current scope.
DeclEntity* pars_ref(int kind, IdList* name, DeclEntity* object, bool member, int arrow = 0)
{
    return member ? declRefMemberVia(kind, name, object, arrow) : declRef(kind, name, nullptr);
}

void pars_exprRefItems(ExprList* e, bool nested);
void pars_exprRefKind(ExprList* e, int kind);

// An operator whose left operand is a call's result, or the result of such
// an operator (a chain), waits until that call is recorded: left is the
// call's name item, or the operator item whose result it is (chained).
struct PendingOperator {
    size_t left;
    size_t at;
    bool chained;
    std::string args;
    bool whole = false;  // its operands are the whole operand of the comma operator
    // Where the member on the left is of no class the file shows
    // (a.b.c += x with b another file's): the operator as one on a left
    // operand the resolver types, "(F,R)~"; empty where there is none.
    std::string unknownLeft;
    // The left operand is a call through an object of a library
    // container's instance (v.back() == x): the operator is recorded on the
    // fact of its result (unknownLeft), which the resolver types by the
    // instance's arguments, not through the library class's call.
    bool libraryLeft = false;
};
// The waiting operators of the part being emitted, null where none wait.
std::vector<PendingOperator>* g_pendingOperators = nullptr;
void pars_recordPending(ExprList* e, size_t i, DeclEntity* object, bool objectConst);
void pars_indexedAgain(ExprList* e, size_t k, size_t stop, DeclEntity* call, uint32_t line, uint32_t column);
void pars_objectAppliedCall(ExprList* e, size_t i, size_t stop, bool applied, bool arrowed);
DeclEntity* pars_indexOperator(const ExprList* index, DeclEntity* object, bool objectConst, uint32_t line,
                               uint32_t column);
void pars_indexCall(ExprList* e, size_t i, size_t stop, DeclEntity* object, uint32_t line, uint32_t column);
// The operator call the last operand of the comma operator read stands
// for as a whole ((a - b), (++t)), else null.
DeclEntity* g_partValue = nullptr;
// The same for a waiting operator of the part being emitted (s.f() + "x").
DeclEntity* g_pendingWhole = nullptr;

// Whether a name is a bare type parameter of a template around the code.
bool pars_isTemplateParameter(const IdList* name)
{
    return g.cpp && idCount(name) == 1 && idCode(name, 0) == LEX_IDENT && declIsTemplateParameter(idWord(name, 0));
}

// A member reached through an object declared auto that stands for
// another (a range-for's element, a copy of a call's result) is reached
// through what it stands for: object and indexed are replaced.
// *copy: the auto object where it is a copy of what it stands for;
// *addressed: it holds the address of what it stands for ("->" through it
// is "." through that); *objectConst is then set where it is a pointer to
// const (what it points to is reached as const).
void pars_standInObject(DeclEntity*& object, bool& indexed, const DeclEntity** copy, bool* addressed, bool* objectConst)
{
    *copy = nullptr;
    *addressed = false;
    if (!object || !g.cpp) return;
    bool element = false;
    if (DeclEntity* source = declStandsForOf(object, &element)) {
        // One element of a map's range is a pair, not what its "[]" gives:
        // the element is reached as what it stands for says.
        if (element && declRangeOfPairs(source)) return;
        if (declStandInCopy(object)) *copy = object;
        *addressed = declHoldsAddress(object);
        if (*addressed && declHoldsConstAddress(object)) *objectConst = true;
        object = source;
        indexed = element;
        // An element of an object that holds a call's result (auto* a =
        // f(); for (auto& e : *a)): an element of that result.
        bool inner = false;
        DeclEntity* result = element ? declStandsForOf(source, &inner) : nullptr;
        if (result && !inner) object = result;
    }
}

// The class a cast's type names (static_cast<C *> (p)->f(), ((const C &)
// x).f()), as a name the caller frees: C where the type is C or a reference
// to it (arrow false) or a pointer to it (arrow true); null for any other
// type (a number's, a template parameter, the standard library's).
IdList* pars_castClassName(const IdList* type, bool arrow)
{
    int stars = 0;
    IdList* name = pars_typeClassName(type, &stars);
    // A name from the global namespace (::ns::C) is as usable as one
    // without the "::".
    int first = name && idCount(name) > 1 && idCode(name, 0) == LEX_COLCOL ? 1 : 0;
    bool usable = name && stars == (arrow ? 1 : 0) && idCode(name, first) == LEX_IDENT &&
                  !pars_isTemplateParameter(name) && std::strcmp(idWord(name, first), "std") != 0;
    if (!usable) {
        id_Free(name);
        return nullptr;
    }
    return name;
}

// The name qualified by a class name (C::name), every part at the name's
// position; name and the class name (*cls, left null) are consumed.
static IdList* pars_qualifiedBy(IdList** clsList, IdList* name)
{
    const IdList* cls = *clsList;
    uint32_t line = idLine(name), column = idColumn(name);
    IdList* qualified = nullptr;
    for (int k = 0, n = idCount(cls); k < n; ++k)
        qualified = id_Alloc(idWord(cls, k), idCode(cls, k), line, column, qualified);
    qualified = id_Alloc(nullptr, LEX_COLCOL, line, column, qualified);
    for (int k = 0, n = idCount(name); k < n; ++k)
        qualified = id_Alloc(idWord(name, k), idCode(name, k), line, column, qualified);
    id_Free(name);
    id_Free(*clsList);
    *clsList = nullptr;
    return qualified;
}

static void pars_argumentConversions(const ExprList* sub, const DeclEntity* target);
static ExprList* pars_splitPointerOffset(ExprList* e);

// The class a group holding only "new C(a)", "new C" or "new (place) C(a)"
// makes an object of, so that (new C)->f() calls C::f as a cast to C*
// would; null for a group of any other form.
static IdList* pars_newGroupClass(const ExprItem* it, size_t len)
{
    if (len < 3 || it[0].kind != X_TOKEN || it[0].token != LEX_NEW) return nullptr;
    size_t k = 1;
    if (it[k].kind == X_CALL && !it[k].name) ++k;  // the placement arguments
    if (k + 2 != len || it[k].kind != X_NAME || it[k].token != LEX_NEW || it[k + 1].kind != X_CALL) return nullptr;
    return pars_castClassName(it[k].name, false);
}

// Whether a cast's type is a const object, or a pointer or reference to
// one (const C *, const C &): const before the first "*" or "&".
bool pars_castToConst(const IdList* type)
{
    for (int i = 0, n = idCount(type); i < n; ++i) {
        int code = idCode(type, i);
        if (code == LEX_STAR || code == LEX_AMP || code == LEX_ANDAND) return false;
        if (code == LEX_CONST) return true;
    }
    return false;
}

// A call's argument facts followed by the template arguments written at
// the call, where there are ("(int,short)<long>", "()<>"): the resolver
// then takes only function templates, those arguments substituted for
// their leading parameters. A written list that holds parentheses is
// never one (pars_templateCallFollows), so the facts' list stays the one
// in parentheses.
static const std::string& pars_withTemplateArgs(std::string& args, bool written, const IdList* targs)
{
    if (!written) return args;
    static std::string text;  // one buffer for the run
    idTextInto(targs, text);
    args += '<';
    // The arguments as a list's items are written: no blank beside a comma.
    for (size_t k = 0; k < text.size(); k++)
        if (text[k] != ' ' || (args.back() != ',' && k + 1 < text.size() && text[k + 1] != ',')) args += text[k];
    args += '>';
    return args;
}

// a.m[i] (a->m[i]) of a data member of a class: a call of the operator[] of
// the member's class through the member, recorded where the member's name
// is, through the const overload where the member is reached through a
// const object. The resolver types a member the file does not show by its
// class's declaration, and drops the call on a pointer, a number or a
// library's container. The element is read as before (a member reached
// through it is one of the element the member's declared type names).
void pars_memberIndexCall(ExprList* e, size_t k, size_t stop, DeclEntity* member, bool objectConst, uint32_t line,
                          uint32_t column)
{
    if (k >= stop || e->items[k].kind != X_INDEX || e->items[k].result || !e->items[k].sub || !g.cpp || !declCppCode())
        return;
    DeclEntity* holder = declOperatorObject(member);
    if (!holder || declIndexesElement(holder)) return;
    pars_indexOperator(e->items[k].sub, holder, objectConst, line, column);
}

// The iterator object a group (*it) names, with whether its elements are
// const; else null. ((*it)) is the same.
static DeclEntity* pars_derefIterator(const ExprList* sub, bool* elementConst)
{
    while (sub && sub->items.size() == 1 && sub->items[0].kind == X_CALL && !sub->items[0].name)
        sub = sub->items[0].sub;
    if (!sub || sub->items.size() != 2 || sub->items[0].kind != X_TOKEN || sub->items[0].token != LEX_STAR ||
        sub->items[0].line || sub->items[1].kind != X_NAME)
        return nullptr;
    return declIteratorObject(sub->items[1].name, elementConst);
}

// std::next(it), std::prev(it, n) of an iterator object: the object, whose
// kind of iterator the call gives; else null.
static DeclEntity* pars_steppedIterator(const IdList* name, const ExprList* args, bool* elementConst)
{
    const char* word = pars_stdWord(name);
    if (!args || args->items.empty() || args->items[0].kind != X_NAME || !word ||
        (std::strcmp(word, "next") != 0 && std::strcmp(word, "prev") != 0))
        return nullptr;
    if (args->items.size() > 1 && args->items[1].kind != X_COMMA) return nullptr;
    return declIteratorObject(args->items[0].name, elementConst);
}

// Emits the references of one part [begin, end) of a ring with the part's
// kind: calls, uses or targets, member names resolved from the object
// before them, "++" and "--" adding Modify.
DeclEntity* pars_emit(ExprList* e, size_t begin, size_t end, int kind)
{
    DeclEntity* object = nullptr;
    const DeclEntity* copy = nullptr;  // the auto copy object stands in for
    bool objectConst = false;  // the expression naming object is const (declObjectConst)
    bool member = false, inc = false, arrow = false;
    bool indexed = false;  // the object was indexed: its element's type is not known
    bool addressed = false;  // object stands in for an auto pointer holding its address
    bool pointeeConst = false;  // object stands in for an auto pointer to const (const auto* p = f())
    IdList* castClass = nullptr;  // the class a group before "." or "->" was cast to
    bool castConst = false;       // it was cast to a const object (const C*, const C&)
    bool castUnknown = false;     // it was cast to a type that names no class
    bool calledResult = false;    // object is the call the name before the last item made
    uint32_t calledLine = 0, calledColumn = 0;  // where that call's name is
    for (size_t i = begin; i < end; ++i) {
        ExprItem& it = e->items[i];
        bool afterCall = calledResult && it.kind == X_INDEX && i > begin && e->items[i - 1].kind == X_CALL;
        if (it.kind != X_CALL) calledResult = false;
        switch (it.kind) {
        case X_INDEX:
        case X_CALL:
            if (it.kind == X_INDEX) indexed = true;
            if (afterCall && !it.result && it.sub && object && g.cpp && declCppCode()) {
                // f()[i]: the operator[] of the class f returns, called
                // through its result (the resolver drops one on a pointer
                // or a number), as m[i][j] indexes what m[i] returns.
                pars_indexCall(e, i, end, object, calledLine, calledColumn);
            }
            if (it.kind == X_INDEX && it.result) {
                // The element is what the operator[] called returns.
                object = it.result;
                indexed = false;
                objectConst = false;
            }
            if (it.sub) {
                if (g.exprTrace) std::printf("  ");
                // A parenthesised group (no name, call or index before it) in a
                // target is the target: (x)[0] = 1 sets x as x[0] = 1 does.
                int before = i > 0 ? e->items[i - 1].kind : X_EMPTY;
                bool group = it.kind == X_CALL && before != X_NAME && before != X_CALL && before != X_INDEX;
                // (a - b).f(), (++t).f(), static_cast<C *>(p)->f(), and in C
                // too (p)->m, (*p).m: f or m of the class the group's value
                // is of.
                bool through = group && i + 2 < end && e->items[i + 1].kind == X_MEMBER &&
                               e->items[i + 2].kind == X_NAME;
                if (castClass) {
                    id_Free(castClass);
                    castClass = nullptr;
                }
                // ((*this).m, (*this).f(): m and f of the class being read.
                bool thisGroup = through && pars_derefThisGroup(it);
                // (*it).f(), (*it)->f() of an iterator: through its element.
                bool iteratedConst = false;
                DeclEntity* iterated = through && !thisGroup ? pars_derefIterator(it.sub, &iteratedConst) : nullptr;
                if (through) {
                    const IdList* type = before == X_CAST ? e->items[i - 1].name
                                                          : pars_castOf(it.sub->items.data(), it.sub->items.size());
                    castClass = type ? pars_castClassName(type, e->items[i + 1].token == LEX_ARROW) : nullptr;
                    castConst = castClass && pars_castToConst(type);
                    if (!type && e->items[i + 1].token == LEX_ARROW)
                        castClass = pars_newGroupClass(it.sub->items.data(), it.sub->items.size());
                    // A cast to a type that names no class: of no class the
                    // file tells, never the operand's.
                    castUnknown = type && !castClass;
                }
                // (p)->f(), (o.m).f(), (&o)->f() (as a macro's body writes
                // its argument): f of what the group's chain names, "->"
                // through &o as "." through o.
                // ((&o))->f(): the innermost group decides.
                ExprList* sub = it.sub;
                ExprItem* wrapped = nullptr;  // the item holding sub, inside it.sub
                while (through && !castClass && !thisGroup && sub->items.size() == 1 && sub->items[0].kind == X_CALL &&
                       !sub->items[0].name && sub->items[0].sub) {
                    wrapped = &sub->items[0];
                    sub = wrapped->sub;
                }
                bool addressOf = through && !castClass && !thisGroup && sub->items.size() > 1 &&
                                 sub->items[0].kind == X_TOKEN && sub->items[0].token == LEX_AMP &&
                                 !sub->items[0].line && e->items[i + 1].token == LEX_ARROW;
                // (The chain is referred to as the whole is: (p)->m = 1 sets
                // p as p->m = 1 does.)
                bool chained = through && !castClass && !thisGroup &&
                               (addressOf ? sub->items.back().kind == X_NAME && pars_namesObjectChain(sub, 1)
                                          : pars_namesObjectChain(sub));
                // In C, (p + i)->m: the pointer moved is of the type p is;
                // the offset is read on its own.
                if (through && !chained && !castClass && !castUnknown && !g.cpp && e->items[i + 1].token == LEX_ARROW) {
                    if (ExprList* offset = pars_splitPointerOffset(sub)) {
                        pars_exprRef(offset);
                        chained = true;
                    }
                }
                DeclEntity* named = nullptr;
                if (chained) {
                    if (addressOf) sub->items.erase(sub->items.begin());
                    bool namedCall = false;
                    named = pars_exprRefObject(sub, &namedCall, kind);
                    if (wrapped) {
                        wrapped->sub = nullptr;
                        pars_exprFree(it.sub);
                    }
                } else if (group && kind != DECL_REF_USE)
                    pars_exprRefKind(it.sub, kind);
                else
                    pars_exprRefItems(it.sub, true);
                it.sub = nullptr;
                if (through) {
                    object = castClass || castUnknown ? nullptr : thisGroup ? declThisClass() : chained ? named : g_partValue;
                    castUnknown = false;
                    indexed = false;
                    objectConst = false;
                    copy = nullptr;
                    if (chained && object) pars_standInObject(object, indexed, &copy, &addressed, &objectConst);
                    if (chained && addressOf && object) addressed = true;
                    if (iterated && !castClass) {
                        object = iterated;
                        indexed = true;
                        objectConst = iteratedConst;
                    }
                }
            }
            inc = false;
            break;
        case X_COMMA:
            object = nullptr;
            objectConst = false;
            inc = false;
            break;
        case X_MEMBER:
            member = true;
            arrow = it.token == LEX_ARROW && !addressed;
            addressed = false;
            inc = false;
            if (it.result) {
                // o->m through the operator-> called: m of what it returns.
                object = it.result;
                indexed = false;
                objectConst = false;
                copy = nullptr;
            }
            break;
        case X_TOKEN:
            object = it.token == LEX_THIS ? declThisClass() : nullptr;
            objectConst = false;
            inc = it.token == LEX_INC || it.token == LEX_DEC;
            break;
        case X_TYPE:
            declRefType(DECL_REF_USE, it.name);
            it.name = nullptr;
            object = nullptr;
            objectConst = false;
            inc = false;
            break;
        case X_NAME: {
            IdList* name = it.name;
            it.name = nullptr;
            bool nextCall = i + 1 < end && e->items[i + 1].kind == X_CALL;
            bool nextMember = i + 1 < end && e->items[i + 1].kind == X_MEMBER;
            int via = !member ? kNoMember : indexed ? (arrow ? kIndexedThenArrow : -1) : arrow;
            if (nextCall && !member && !object && pars_isTemplateParameter(name)) {
                // T(), T(x): an object of the template's type parameter is
                // made, no function called.
                id_Free(name);
                object = nullptr;
            } else if (nextCall && g.cpp) {
                // std::next(it)->f(): through an iterator of it's kind.
                bool steppedConst = false;
                DeclEntity* stepped = !member && !object && i + 2 < end && e->items[i + 2].kind == X_MEMBER
                                          ? pars_steppedIterator(name, e->items[i + 1].sub, &steppedConst)
                                          : nullptr;
                // One buffer for the run: calls are many, their texts short.
                static std::string args;
                pars_callArgs(e->items[i + 1].sub, args);
                // Template arguments written at the call (f<long>(i, s),
                // o.get<int>(k), f<>()).
                // (After "->" or "." that no name chain holds, this->template
                // get<T>(), f().get<T>(), the list is an item of its own.)
                const ExprItem* before = i > begin ? &e->items[i - 1] : nullptr;
                bool own = before && before->kind == X_TEMPLATE_ARGS && before->token == 1;
                bool written = own || (member && it.templateArgs);
                const IdList* writtenArgs = own ? before->name : it.memberTemplateArgs;
                if (castClass && member) {
                    // A member called through a cast to its class: C::f.
                    name = pars_qualifiedBy(&castClass, name);
                    member = false;
                    object = nullptr;
                    via = kNoMember;
                    objectConst = castConst;  // through a const object: its const overload
                } else if (via == kNoMember) {
                    objectConst = false;
                }
                castConst = false;
                // C(x), C{x}, new C(x): the constructor the arguments choose.
                bool made = it.token == LEX_NEW;
                DeclEntity* cls = made || (!member && !object && pars_namesType(name))
                                      ? declRefConstructor(name, args, made)
                                      : nullptr;
                // A typedef of no class the file shows (of a library's
                // class, a number, an enumeration), or a library class:
                // an object of that type, no function called. (Where a
                // member is reached through it, the call stays: the
                // resolver finds the member through what it names.)
                bool through = i + 2 < end && e->items[i + 2].kind == X_MEMBER;
                bool madeOnly = !cls && !made && !member && !object && !through &&
                                (pars_namesLibraryClass(name) || (pars_namesType(name) && declNamesNoClass(name)));
                if (cls)
                    object = cls;
                else if (made || madeOnly)
                    id_Free(name), object = nullptr;
                else {
                    calledLine = idLine(name), calledColumn = idColumn(name);
                    pars_withTemplateArgs(args, written, writtenArgs);
                    // "->" through an auto pointer to const holding a call's
                    // result: the const overload.
                    if (pointeeConst && via > 0) args += " const";
                    object = declRefCall(name, args, object, via, objectConst, copy);
                    calledResult = object != nullptr;
                    pars_argumentConversions(e->items[i + 1].sub, object);
                }
                objectConst = false;
                if (g_pendingOperators) pars_recordPending(e, i, object, false);
                if (stepped) {
                    object = stepped;
                    calledResult = false;
                }
            } else if (nextCall) {
                object = pars_ref(DECL_REF_INVOCATION, name, object, member, via);
                objectConst = false;
            } else {
                if (castClass && member) {
                    // A data member reached through a cast to its class: C::m.
                    name = pars_qualifiedBy(&castClass, name);
                    member = false;
                    object = nullptr;
                }
                bool keepModify = false;
                if (inc && (i + 1 == end || !nextMember)) {
                    pars_ref(DECL_REF_MODIFY, idCopy(name), object, member);
                } else if (i + 1 < end && e->items[i + 1].kind == X_TOKEN &&
                           (e->items[i + 1].token == LEX_INC || e->items[i + 1].token == LEX_DEC)) {
                    keepModify = true;
                }
                IdList* copy = keepModify ? idCopy(name) : nullptr;
                DeclEntity* before = object;
                uint32_t nameLine = idLine(name), nameColumn = idColumn(name);
                // "->" of a smart pointer reaches its element's members,
                // "." its own.
                object = pars_ref(kind, name, object, member, indexed ? via : arrow);
                objectConst = declObjectConst(object, before, objectConst, via);
                if (member) pars_memberIndexCall(e, i + 1, end, object, objectConst, nameLine, nameColumn);
                if (g_pendingOperators && member) pars_recordPending(e, i, declOperatorObject(object), objectConst);
                if (keepModify) {
                    pars_ref(DECL_REF_MODIFY, copy, before, member);
                    ++i;  // the "++" or "--"
                }
            }
            member = false;
            inc = false;
            indexed = false;
            copy = nullptr;
            pointeeConst = false;
            if (nextMember) {
                const DeclEntity* named = object;
                pars_standInObject(object, indexed, &copy, &addressed, &objectConst);
                pointeeConst = object != named && !addressed && declPointsToConst(named);
            }
            break;
        }
        default: inc = false; break;
        }
    }
    if (castClass) id_Free(castClass);
    return object;
}

// postfix.
bool pars_endsOperandItem(const ExprItem& it)
{
    return it.kind == X_NAME || it.kind == X_CALL || it.kind == X_INDEX;
}

// Whether an item is the group (*this): the object of the member function
// being read.
bool pars_derefThisGroup(const ExprItem& it)
{
    if (it.kind != X_CALL || !it.sub || it.sub->items.size() != 2) return false;
    const ExprItem* sub = it.sub->items.data();
    return sub[0].kind == X_TOKEN && sub[0].token == LEX_STAR && !sub[0].line && sub[1].kind == X_TOKEN &&
           sub[1].token == LEX_THIS;
}

// Whether an operand [it, it + len) is a member reached through "this" or
// an object of a class (this->m_, a.b, a.b.c): the operator waits for the
// last member's reference, which tells its class. Through anything else
// the left operand's type stays unknown.
bool pars_memberChain(const ExprItem* it, size_t len)
{
    if (len < 3 || len % 2 == 0) return false;
    bool viaThis = (it[0].kind == X_TOKEN && it[0].token == LEX_THIS) || pars_derefThisGroup(it[0]);
    if (it[0].kind != X_NAME && !viaThis) return false;
    for (size_t k = 1; k < len; k += 2)
        if (it[k].kind != X_MEMBER || it[k + 1].kind != X_NAME) return false;
    // o->m through a class's operator->: the resolver types m (its fact).
    return viaThis || (declClassObject(it[0].name) != nullptr && !pars_arrowThroughOperator(it));
}

// Whether an operand [it, it + len) is a chain of member calls through
// "." (a.f().g(), f().g(), this->f().g()): each name after a "." is called.
bool pars_callChain(const ExprItem* it, size_t len)
{
    if (len < 4) return false;
    size_t k = 0;
    if (it[0].kind == X_TOKEN && it[0].token == LEX_THIS && it[1].kind == X_MEMBER) k = 2;
    if (it[k].kind != X_NAME) return false;
    ++k;
    if (k < len && it[k].kind == X_CALL) ++k;
    bool calls = false;
    while (k + 2 < len && it[k].kind == X_MEMBER && it[k + 1].kind == X_NAME && it[k + 2].kind == X_CALL) {
        k += 3;
        calls = true;
    }
    return calls && k == len;
}

// The object of class type an operand [it, it + len) is: a declared object,
// parameter or member of a class type, "*this", or what an object declared
// auto stands for (a call's result, a name the file does not show); null
// for any other. *objectConst: the operand is a const expression;
// *named: it is a named object standing for a call's result (auto x = f()),
// an lvalue where the result itself may be a temporary; *copy: the auto
// object where it is a copy of what it stands for; *via: how the operator
// reaches through the object returned, 0 or -1 for an element of it (a
// range-for's over an object of another file's class).
DeclEntity* pars_classOperand(const ExprItem* it, size_t len, bool* objectConst, bool* named,
                              const DeclEntity** copy, int* via)
{
    *objectConst = false;
    *named = false;
    *copy = nullptr;
    *via = 0;
    // (x): what x is.
    if (len == 1 && it->kind == X_CALL && it->sub && !it->sub->items.empty())
        return pars_classOperand(it->sub->items.data(), it->sub->items.size(), objectConst, named, copy, via);
    if (len == 1 && it->kind == X_NAME) {
        if (DeclEntity* object = declClassObject(it->name)) {
            *objectConst = declObjectConst(object, nullptr, false, kNoMember);
            return object;
        }
        DeclEntity* source = declOperandStandIn(it->name, objectConst, copy);
        if (!source && (source = declOperandElement(it->name, objectConst))) *via = -1;
        *named = source != nullptr;
        return source;
    }
    if (len == 2 && it[0].kind == X_TOKEN && it[0].token == LEX_STAR && !it[0].line && it[1].kind == X_TOKEN &&
        it[1].token == LEX_THIS)
        return declThisClass();
    // a[i] of an array or a pointer of objects of a class: the element.
    if (len == 2 && it[0].kind == X_NAME && it[1].kind == X_INDEX)
        if (DeclEntity* array = declIndexedObject(it[0].name, objectConst)) {
            *via = -1;
            return array;
        }
    return nullptr;
}

// The facts of an operator's right operand [right, right + len) as the
// argument list of a call of the operator function, followed by "~" so that
// the resolver can tell it from a named call: where no operator function of
// the project takes it, it is a built-in or a library's operator and is not
// shown. An operand of more than one operand's items (known false) is
// typed by the operator result it makes, else as an argument of it is.
void pars_operatorArgs(const ExprItem* right, size_t len, bool known, std::string& out)
{
    out = "(";
    // Strings written side by side are one literal, of the prefixed one's type.
    bool strings = len > 0;
    for (size_t i = 0; i < len && strings; ++i) strings = right[i].kind == X_TOKEN && right[i].token == LEX_STRING;
    const ExprItem* prefixed = right;
    for (size_t i = 1; strings && i < len; ++i)
        if (right[i].name) prefixed = &right[i];
    if (strings) {
        // A string literal is an array: a reference to a template parameter
        // takes it as one, where a pointer template would take a pointer.
        const char* type = prefixed->name ? pars_wideLiteralType(prefixed) : pars_literalType(LEX_STRING);
        out.append(type ? type : "const char *");
        out.replace(out.size() - 1, 1, "[ ]");
    } else if (len) {
        // Of more items: what an argument of them would say (a
        // conditional's common type, a comparison's bool, an operator's
        // result), so that an assignment of one chooses as a call does.
        if (known || !pars_operatorResultFact(right, len, out, 0)) pars_argumentFacts(right, len, out);
    }
    out += ")~";
}

// The name of the operator function the operator at 'at' calls.
IdList* pars_operatorName(const ExprItem& at)
{
    IdList* name = id_Alloc(nullptr, LEX_OPERATOR, at.line, at.column, nullptr);
    return id_Alloc(nullptr, at.token, at.line, at.column, name);
}

// Records the operator at 'at' as a call of the operator function through
// object with these arguments.
DeclEntity* pars_recordOperator(const ExprItem& at, DeclEntity* object, const std::string& args,
                                bool objectConst = false, const DeclEntity* copy = nullptr, int via = 0)
{
    return declRefCall(pars_operatorName(at), args, object, via, objectConst, copy);
}

// objectConst: the left operand is a const expression; named: it is a
// named object standing for a call's result, marked "&" after the "~" so
// that the resolver takes it as the lvalue it is.
DeclEntity* pars_operatorCall(const ExprItem& at, DeclEntity* object, const ExprItem* right, size_t len, bool known,
                              bool objectConst, bool named = false, const DeclEntity* copy = nullptr, int via = 0)
{
    static std::string args;  // one buffer for the run
    pars_operatorArgs(right, len, known, args);
    if (named) args += "&";
    return pars_recordOperator(at, object, args, objectConst, copy, via);
}

// The operator at 'at' on a left operand that is a plain name the file does
// not show, in a member body: a call through the data member it may be.
DeclEntity* pars_memberOperandCall(const ExprItem& at, const IdList* object, const ExprItem* right, size_t len,
                                   bool known)
{
    static std::string args;  // one buffer for the run
    pars_operatorArgs(right, len, known, args);
    return declRefMemberOperator(object, pars_operatorName(at), args);
}

// The operator at 'at' on a left operand that is a data member named
// through its class: a call through that member.
DeclEntity* pars_qualifiedOperandCall(const ExprItem& at, const IdList* object, const ExprItem* right, size_t len,
                                      bool known)
{
    static std::string args;  // one buffer for the run
    pars_operatorArgs(right, len, known, args);
    return declRefQualifiedOperator(object, pars_operatorName(at), args);
}

// Records the operators waiting for the call whose name is item i, now
// recorded as reaching object, and those waiting for their results.
void pars_recordPending(ExprList* e, size_t i, DeclEntity* object, bool objectConst)
{
    std::vector<PendingOperator>& pending = *g_pendingOperators;
    for (size_t k = 0; k < pending.size(); ++k) {
        if (pending[k].chained || pending[k].left != i) continue;
        if (!object && pending[k].unknownLeft.empty()) continue;
        bool throughResult = object && !(pending[k].libraryLeft && !pending[k].unknownLeft.empty());
        DeclEntity* result =
            throughResult ? pars_recordOperator(e->items[pending[k].at], object, pending[k].args, objectConst)
                          : declRefFreeCall(pars_operatorName(e->items[pending[k].at]), pending[k].unknownLeft);
        if (pending[k].whole) g_pendingWhole = result;
        // A chain (f() << a << b): each waits for the one before it.
        for (size_t q = k + 1; q < pending.size() && result; ++q)
            if (pending[q].chained && pending[q].left == pending[k].at) {
                result = pars_recordOperator(e->items[pending[q].at], result, pending[q].args);
                if (pending[q].whole) g_pendingWhole = result;
                k = q;
            }
    }
}

// An operator whose left operand's type is not known (a library stream, a
// pointer's object, the result of a library operator or of a call the file
// cannot type) and whose right operand may be an object of a class: a
// call of the free operator function of the name, its operands "(?,R)~",
// that the resolver binds to the free operator lookup finds for them (an
// assignment to the right operand's class's own operator=), or hides.
// The arguments of an operator on a left operand of no class the file
// shows ("(?,R)~", "(F,R)~" with F a fact the resolver types), into args;
// false where nothing is recorded for it.
bool pars_unknownLeftArgs(const ExprItem& at, const ExprItem* left, size_t leftLen, const ExprItem* right, size_t len,
                          bool plainLeft, std::string& args)
{
    args = "(?,";
    bool typedLeft = false;
    // A literal or an object of no class on the left ("x" + s, 2 * v): a
    // free operator may still take it beside a class on the right.
    if (plainLeft) {
        args = "(";
        pars_argumentFacts(left, leftLen, args);
        args += ",";
    } else if (leftLen > 1 || pars_typedNameFact(left, leftLen) || (left->kind == X_CALL && left->sub)) {
        // A left operand the resolver can type (a data member reached
        // through a call's result, a call on one, an auto object of
        // either): its fact, "^C::m", "=..." or "%=...", in the place of "?".
        size_t at = args.size();
        pars_argumentFacts(left, leftLen, args);
        std::string_view fact(args.data() + at, args.size() - at);
        // The standard library's results are of none of the project's classes.
        std::string_view called = fact.substr(std::min(fact.size(), size_t(!fact.empty() && fact[0] == '%' ? 2 : 1)));
        if (called.substr(0, 2) == "::") called.remove_prefix(2);
        // An element of a library container (m[k] of a std::map<K, C>),
        // "C &": the lvalue of a type named alone it is, "C".
        if (leftLen == 2 && left[0].kind == X_NAME && left[1].kind == X_INDEX && fact.size() > 2 &&
            fact.substr(fact.size() - 2) == " &" && namesObjectOfType(fact.substr(0, fact.size() - 2)) &&
            declLibraryIndexType(left[0].name)) {
            args.resize(args.size() - 2);
            fact = std::string_view(args.data() + at, args.size() - at);
        }
        // (So is an lvalue of a type named alone, *p of a parameter C *p.)
        bool typed = pars_typedFact(fact) || pars_classTemporaryFact(fact) || namesObjectOfType(fact);
        typedLeft = typed && called.substr(0, 5) != "std::";
        if (typed)
            args += ",";
        else
            args.resize(at);
        if (args.size() > at) args.erase(1, at - 1);  // "(?," becomes "(" before the fact
    }
    // A standard stream named as such (std::cout << x): of its stream class;
    // so is a chain of "<<" (or ">>") on it (std::cout << a << x), each
    // giving back the stream.
    bool chain = leftLen > 1 && (at.token == LEX_SHL || at.token == LEX_SHR);
    for (size_t k = 1; k < leftLen && chain; ++k)
        if (left[k].line && pars_operatorRank(left[k]) && left[k].token != at.token) chain = false;
    if ((leftLen == 1 || chain) && left->kind == X_NAME && at.token != LEX_ASSIGN) {
        static std::string text;
        idTextInto(left->name, text);
        std::string_view v(text);
        if (v.substr(0, 2) == "::") v.remove_prefix(2);
        const char* stream = v.substr(0, 5) == "std::" ? cppStandardStreamType(v.substr(5)) : nullptr;
        if (stream) {
            args = "(";
            args += stream;
            args += " &,";
        }
    }
    // Beside a typed left operand, a right one of any type: the member
    // operator of the left one's class may take a number.
    if (!pars_classOperandFact(right, len, args)) {
        if (!typedLeft || !len) return false;
        pars_argumentFacts(right, len, args);
    }
    args += ")~";
    return true;
}

DeclEntity* pars_unknownLeftOperator(const ExprItem& at, const ExprItem* left, size_t leftLen, const ExprItem* right,
                                     size_t len, bool plainLeft, bool* typedLeft = nullptr)
{
    static std::string args;  // one buffer for the run
    if (!pars_unknownLeftArgs(at, left, leftLen, right, len, plainLeft, args)) return nullptr;
    if (typedLeft) *typedLeft = args.compare(0, 3, "(?,") != 0;
    return declRefFreeCall(pars_operatorName(at), args);
}

// An operator one of whose operands is an object of an enumeration the file
// declares, named alone (k < n, a | b, n + k, k += n, of a parameter taken
// by reference too): a call of the free operator function of the name,
// "(L,R)~", that the resolver binds to the operator function of the project
// taking both operands, else to none (the built-in operator). Null where
// neither operand is one.
DeclEntity* pars_enumerationOperator(const ExprItem& at, const ExprItem* left, size_t leftLen, const ExprItem* right,
                                     size_t len, bool single, bool plainLeft)
{
    static std::string leftFact, args;  // buffers for the run
    const char* enumeration = leftLen == 1 && left->kind == X_NAME ? declEnumerationObject(left->name) : nullptr;
    // (Beside a right operand of one, a left one of no class: a number, a
    // literal, another operator's built-in result.)
    if (!enumeration && !(len == 1 && right->kind == X_NAME && declEnumerationObject(right->name) &&
                          (plainLeft || pars_plainOperand(left, leftLen))))
        return nullptr;
    leftFact.clear();
    if (enumeration)
        leftFact = enumeration;
    else
        pars_argumentFacts(left, leftLen, leftFact);
    if (leftFact.empty()) return nullptr;
    pars_operatorArgs(right, len, single, args);
    args.insert(1, leftFact.append(","));
    return declRefFreeCall(pars_operatorName(at), args);
}

// Whether an operand [it, it + len) is an expression the resolver types as
// a whole and no plain name: a parenthesised expression ((a + b) * c) or
// one under a prefix operator (-(a * b) == c, -v - w). An operator after
// such an operand is one through its result, whatever its right operand is.
bool pars_resultOperand(const ExprItem* it, size_t len)
{
    if (len == 1) return it->kind == X_CALL && it->sub && !it->sub->items.empty();
    if (len < 2 || it->kind != X_TOKEN || it->line) return false;
    int t = it->token;
    return t == LEX_MINUS || t == LEX_PLUS || t == LEX_NOT || t == LEX_TILDE;
}

// "++" or "--" on an operand the resolver types (auto e = s + 1; ++e; a
// data member of a class the file does not show, ++(b.source); an object of
// an enumeration, for the free operator that may take it): a call of
// the operator function of the name, "(F)~" (postfix "(F,%int)~"), that the
// resolver binds to the member of F's class, else to the free operator that
// takes F.
DeclEntity* pars_typedStepCall(const ExprItem& at, const ExprItem* operand, size_t len, bool postfix)
{
    static std::string args;  // one buffer for the run
    args = "(";
    if (const char* fact = pars_typedNameFact(operand, len)) {
        args += fact;
    } else if (const char* enumeration = len == 1 && operand->kind == X_NAME ? declEnumerationObject(operand->name)
                                                                             : nullptr) {
        // An object of an enumeration: the free operator that takes it, if
        // the project declares one (else the built-in one, not shown).
        args += enumeration;
    } else if ((len > 1 || operand->kind == X_CALL) && pars_postfixOperand(operand, len)) {
        pars_argumentFacts(operand, len, args);
        if (!pars_typedFact(std::string_view(args).substr(1))) return nullptr;
    } else {
        return nullptr;
    }
    if (postfix) args += ",%int";
    args += ")~";
    return declRefFreeCall(pars_operatorName(at), args);
}

bool pars_prefixClassOperator(const ExprItem& it);

// Whether a left operand [it, it + len) that no operator splits (own) is an
// element or a call's result the resolver types (m[i][j], v(i), f().g()):
// an operator on it is recorded whatever its right operand is, as an
// argument of it would be typed (m[i][j] = a * b + c chooses as m[i][j] = x
// does).
bool pars_typedPostfixLeft(const ExprItem* it, size_t len, bool own)
{
    if (!own || len < 2 || !pars_postfixOperand(it, len)) return false;
    return it[len - 1].kind == X_INDEX || it[len - 1].kind == X_CALL;
}

// The operators of one operand of the comma operator, items [start, stop),
// whose left operand (or only operand, for "++" and "--") is an object of
// a known class, or the result of such an operator before them: each is
// recorded as a call of the operator function it may reach.  Read before
// the operands' own references, which release their names.
void pars_operatorCalls(ExprList* e, size_t start, size_t stop, std::vector<PendingOperator>& pending,
                        DeclEntity** whole)
{
    *whole = nullptr;
    if (!g.cpp || !declCppCode()) return;
    bool any = false;
    for (size_t i = start; i < stop && !any; ++i) any = e->items[i].line != 0;
    if (!any) return;
    static std::vector<DeclEntity*> results;  // the call each operator item was recorded as
    results.assign(stop - start, nullptr);
    static std::vector<unsigned char> waiting;  // whether each operator item waits for a call
    waiting.assign(stop - start, 0);
    const ExprItem* items = e->items.data();
    size_t wholeAt = stop;  // the operator item whose operands are the whole part
    for (size_t i = start; i < stop; ++i) {
        const ExprItem& it = items[i];
        if (!it.line) continue;
        if (it.kind == X_TOKEN && (it.token == LEX_INC || it.token == LEX_DEC)) {
            bool postfix = i > start && pars_endsOperandItem(items[i - 1]);
            if (postfix) {
                if (i == start + 1 && i + 1 == stop) wholeAt = i;
                // x++ calls operator++(int); so does *x++, ++ binding first.
                const ExprItem* before = i - 1 > start ? &items[i - 2] : nullptr;
                bool prefixed = before && (pars_prefixClassOperator(*before) ||
                                           (before->kind == X_TOKEN && !before->line &&
                                            (before->token == LEX_STAR || before->token == LEX_AMP)));
                bool single = !before || prefixed || (before->kind != X_MEMBER && pars_operatorRank(*before));
                bool objectConst = false, named = false;
                const DeclEntity* copy = nullptr;
                int via = 0;
                DeclEntity* object =
                    single ? pars_classOperand(&items[i - 1], 1, &objectConst, &named, &copy, &via) : nullptr;
                static const ExprItem intArg{X_TOKEN, nullptr, LEX_INTLIT, nullptr, 0, 0, "int"};
                if (object)
                    results[i - start] = pars_operatorCall(it, object, &intArg, 1, true, false, named, copy, via);
                else if (single && items[i - 1].kind == X_NAME)
                    results[i - start] = pars_memberOperandCall(it, items[i - 1].name, &intArg, 1, true);
                if (!results[i - start] && single)
                    results[i - start] = pars_typedStepCall(it, &items[i - 1], 1, true);
            } else {
                size_t j = i + 1;
                while (j < stop && !pars_operatorRank(items[j]) && !items[j].line) ++j;
                if (i == start && j == stop) wholeAt = i;
                bool objectConst = false, named = false;
                const DeclEntity* copy = nullptr;
                int via = 0;
                DeclEntity* object = pars_classOperand(&items[i + 1], j - i - 1, &objectConst, &named, &copy, &via);
                if (object)
                    results[i - start] = pars_operatorCall(it, object, nullptr, 0, true, false, named, copy, via);
                else if (j - i - 1 == 1 && items[i + 1].kind == X_NAME)
                    results[i - start] = pars_memberOperandCall(it, items[i + 1].name, nullptr, 0, true);
                if (!results[i - start])
                    results[i - start] = pars_typedStepCall(it, &items[i + 1], j - i - 1, false);
            }
            continue;
        }
        int rank = pars_operatorRank(it);
        if (rank == 0 || rank == 2 || it.token == LEX_DOTSTAR) continue;  // ".*" is never a function
        // The left operand: back over its items and the operators that bind
        // tighter (as tight for those grouping from the left).
        size_t l = i, top = i;
        while (l > start) {
            int r = pars_operatorRank(items[l - 1]);
            if (r == 2 || (r && (r < rank || (r == rank && rank == 1)))) break;
            --l;
            if (r && (top == i || r < pars_operatorRank(items[top]))) top = l;
        }
        // The right operand: up to an operator that binds as loosely (an
        // assignment takes the rest).
        size_t j = i + 1;
        bool single = true;
        while (j < stop) {
            int r = pars_operatorRank(items[j]);
            if (r && rank != 1 && r <= rank) break;
            if (r) single = false;
            ++j;
        }
        if (l == start && j == stop) wholeAt = i;
        // A call's result streamed into, assigned to, compared or computed
        // with (Message() << x, AssertHelper(...) = m, f() == x): the
        // resolver knows whether its class has the operator; a number's
        // has none.
        // (a.f().g() << x too: the operator waits for the last call.)
        // (A call of a lambda an object holds is of the type it states: the
        // left operand's fact says it.)
        // (An object of a class called, v(i) = x, is its operator()'s
        // result, which its fact says: no function of its name is called.)
        bool callLeft = top == i && i - l >= 2 && items[i - 2].kind == X_NAME && items[i - 1].kind == X_CALL &&
                        (i - l == 2 || pars_callChain(&items[l], i - l)) &&
                        !(i - l == 2 && declLambdaResultOf(items[i - 2].name)) &&
                        !(i - l == 2 && declClassObject(items[i - 2].name));
        bool memberLeft = top == i && pars_memberChain(&items[l], i - l);
        bool binary = it.token != LEX_ARROWSTAR && (rank > 2 || it.kind == X_SET || it.kind == X_MODIFY);
        if (callLeft || memberLeft || (top != i && waiting[top - start])) {
            // The left operand is a call's result (Message() << x), a
            // member (a.b << x), or the result of an operator that waits for
            // one: known once it is recorded.
            size_t left = callLeft ? i - 2 : memberLeft ? i - 1 : top;
            pending.push_back(PendingOperator{left, i, !callLeft && !memberLeft, std::string(), l == start && j == stop,
                                              std::string()});
            pars_operatorArgs(&items[i + 1], j - i - 1, single, pending.back().args);
            pending.back().libraryLeft = callLeft && binary && pars_libraryInstanceCall(&items[l], i - l);
            if ((memberLeft || pending.back().libraryLeft) && single && binary &&
                !pars_unknownLeftArgs(it, &items[l], i - l, &items[i + 1], j - i - 1, false, pending.back().unknownLeft))
                pending.back().unknownLeft.clear();
            waiting[i - start] = 1;
            continue;
        }
        bool objectConst = false, named = false;
        const DeclEntity* copy = nullptr;
        int via = 0;
        DeclEntity* object =
            top == i ? pars_classOperand(&items[l], i - l, &objectConst, &named, &copy, &via) : results[top - start];
        if (object) {
            results[i - start] =
                pars_operatorCall(it, object, &items[i + 1], j - i - 1, single, objectConst, named, copy, via);
            continue;
        }
        if (binary && it.kind != X_SET && (top == i || !results[top - start]) &&
            (results[i - start] = pars_enumerationOperator(it, &items[l], i - l, &items[i + 1], j - i - 1, single,
                                                                     top != i)))
            continue;
        // A plain name the file does not show, in a member body: a data
        // member another file declares (m_out << x); a data member named
        // through its class (Holder::counter = n).
        if (binary && top == i && i - l == 1 && items[l].kind == X_NAME)
            results[i - start] = idCount(items[l].name) > 1
                                     ? pars_qualifiedOperandCall(it, items[l].name, &items[i + 1], j - i - 1, single)
                                     : pars_memberOperandCall(it, items[l].name, &items[i + 1], j - i - 1, single);
        bool resultLeft = binary && top == i && pars_resultOperand(&items[l], i - l);
        if (!results[i - start] && (single || resultLeft || pars_typedPostfixLeft(&items[l], i - l, top == i)) &&
            binary) {
            // The result of an operator on a plain left operand is typed by
            // the resolver: an operator after it is one through that result.
            bool plainLeft = top == i && rank > 2 && pars_plainOperand(&items[l], i - l);
            if (top == i && !plainLeft && pars_plainOperand(&items[l], i - l)) continue;
            bool typedLeft = false;
            DeclEntity* call =
                pars_unknownLeftOperator(it, &items[l], i - l, &items[i + 1], j - i - 1, plainLeft, &typedLeft);
            if (plainLeft || (top == i && pars_typedNameFact(&items[l], i - l)) || (resultLeft && typedLeft))
                results[i - start] = call;
        }
    }
    if (wholeAt < stop) *whole = results[wholeAt - start];
}

// A prefix operator on a parenthesised operand (-(a + b), !(x == y)) that
// the resolver types: a call of the operator function of the name, "(F)~",
// recorded where the group's first name is. Nothing where the group is
// called or indexed, or its value is of no type the resolver reads.
void pars_prefixGroupCall(const ExprItem& prefix, const ExprItem& group, const ExprItem* after)
{
    if (!group.sub || group.sub->items.empty()) return;
    if (after && !pars_operatorRank(*after) && after->kind != X_COMMA) return;
    const ExprItem* first = nullptr;
    for (const ExprItem& in : group.sub->items)
        if (in.kind == X_NAME && in.name) {
            first = &in;
            break;
        }
    if (!first) return;
    static std::string args;  // one buffer for the run
    args = "(";
    pars_argumentFacts(&group, 1, args);
    std::string_view fact = std::string_view(args).substr(1);
    if (!pars_typedFact(fact) && !namesTypeAlone(fact)) return;
    args += ")~";
    ExprItem at = prefix;
    at.line = idLine(first->name);
    at.column = idColumn(first->name);
    declRefFreeCall(pars_operatorName(at), args);
}

void pars_indexedAgain(ExprList* e, size_t k, size_t stop, DeclEntity* call, uint32_t line, uint32_t column);

// (*this)[i] at item i: a call of the operator[] of the member function's
// class through its object, recorded where the index's first name is (the
// group keeps no place); what it returns is the element, indexed again by
// each "[j]" after it.
void pars_thisIndexCall(ExprList* e, size_t i, size_t stop)
{
    ExprItem& index = e->items[i + 1];
    if (!index.sub || index.result) return;
    uint32_t line = 0, column = 0;
    for (const ExprItem& in : index.sub->items)
        if (in.kind == X_NAME && in.name) {
            line = idLine(in.name), column = idColumn(in.name);
            break;
        }
    // Else the operator or name after it ((*this)[0] + x), else before it.
    for (size_t k = i + 2; k < e->items.size() && !line; ++k)
        if (e->items[k].line || (e->items[k].kind == X_NAME && e->items[k].name))
            line = e->items[k].line ? e->items[k].line : idLine(e->items[k].name),
            column = e->items[k].line ? e->items[k].column : idColumn(e->items[k].name);
    for (size_t k = i; k > 0 && !line; --k)
        if (e->items[k - 1].line || (e->items[k - 1].kind == X_NAME && e->items[k - 1].name))
            line = e->items[k - 1].line ? e->items[k - 1].line : idLine(e->items[k - 1].name),
            column = e->items[k - 1].line ? e->items[k - 1].column : idColumn(e->items[k - 1].name);
    DeclEntity* object = line ? declThisClass() : nullptr;
    if (!object) return;
    pars_indexCall(e, i + 1, stop, object, line, column);
}

// The operator[] the index at item i calls through object, recorded at
// (line, column) as its result, and the indexes after it through that.
void pars_indexCall(ExprList* e, size_t i, size_t stop, DeclEntity* object, uint32_t line, uint32_t column)
{
    e->items[i].result = pars_indexOperator(e->items[i].sub, object, false, line, column);
    pars_indexedAgain(e, i + 1, stop, e->items[i].result, line, column);
}

// m[i][j]: each index after the first on what the operator[] before it
// returns, a call of its class's operator[] (the resolver drops one on a
// pointer or a number), recorded where the object's name is.
void pars_indexedAgain(ExprList* e, size_t k, size_t stop, DeclEntity* call, uint32_t line, uint32_t column)
{
    for (; call && k < stop && e->items[k].kind == X_INDEX && !e->items[k].result; ++k) {
        call = pars_indexOperator(e->items[k].sub, call, false, line, column);
        e->items[k].result = call;
    }
}

// A call of operator[] with the index's arguments on object (an object, or
// the call whose result is indexed), recorded at (line, column); the call.
DeclEntity* pars_indexOperator(const ExprList* index, DeclEntity* object, bool objectConst, uint32_t line,
                               uint32_t column)
{
    static std::string args;  // one buffer for the run
    IdList* name = id_Alloc(nullptr, LEX_OPERATOR, line, column, nullptr);
    name = id_Alloc(nullptr, LEX_LBRACK, line, column, name);
    name = id_Alloc(nullptr, LEX_RBRACK, line, column, name);
    args.clear();
    pars_callArgsInto(index, args, 0);
    args += "~";
    return declRefCall(name, args, object, 0, objectConst, nullptr);
}

// Whether an unmarked token is a prefix operator an operator function of a
// class may stand for (a binary "+" or "-" is marked where it is read).
bool pars_prefixClassOperator(const ExprItem& it)
{
    return it.kind == X_TOKEN && !it.line &&
           (it.token == LEX_NOT || it.token == LEX_TILDE || it.token == LEX_MINUS || it.token == LEX_PLUS);
}

// The operators written on an object of a class of one operand of the comma
// operator, items [start, stop), that no binary operator marks: a prefix
// "!", "~", "-" or "+" on the object alone (!obj, -obj), and obj[i] and
// obj(args), each recorded as a call of the operator function through the
// object, its arguments as the operator's ("()~" for a prefix one). They
// stand where the object's name does. Read before the operands' own
// references, which release their names.
// *x of an object of a class, or of an object declared auto standing for a
// call's result (auto it = c.begin(); *it): a call of its class's operator*
// through it, "()~", which the resolver drops where x is a pointer or its
// class has none. Returns the call.
DeclEntity* pars_derefObjectCall(const ExprItem& name)
{
    bool objectConst = false;
    const DeclEntity* copy = nullptr;
    DeclEntity* object = declClassObject(name.name);
    if (object)
        objectConst = declObjectConst(object, nullptr, false, kNoMember);
    else
        object = declOperandStandIn(name.name, &objectConst, &copy);
    if (!object) return nullptr;
    uint32_t line = idLine(name.name), column = idColumn(name.name);
    IdList* op = id_Alloc(nullptr, LEX_OPERATOR, line, column, nullptr);
    op = id_Alloc(nullptr, LEX_STAR, line, column, op);
    return declRefCall(op, "()~", object, 0, objectConst, copy);
}

// x->m of an object declared auto standing for a call's result (auto it =
// c.begin(); it->m()): a call of operator-> through it, "()~", which the
// resolver drops where the result is a pointer or its class has none; m is
// reached through the stand-in as before, which reads the same result.
void pars_standInArrowCall(const ExprItem& name)
{
    bool objectConst = false;
    const DeclEntity* copy = nullptr;
    DeclEntity* object = declOperandStandIn(name.name, &objectConst, &copy);
    if (!object) return;
    uint32_t line = idLine(name.name), column = idColumn(name.name);
    IdList* op = id_Alloc(nullptr, LEX_OPERATOR, line, column, nullptr);
    op = id_Alloc(nullptr, LEX_ARROW, line, column, op);
    declRefCall(op, "()~", object, 0, objectConst, copy);
}

DeclEntity* pars_objectOperatorCalls(ExprList* e, size_t start, size_t stop)
{
    DeclEntity* whole = nullptr;
    if (!g.cpp || !declCppCode()) return whole;
    const ExprItem* items = e->items.data();
    static std::string args;  // one buffer for the run
    for (size_t i = start; i < stop; ++i) {
        const ExprItem& it = items[i];
        if (it.kind == X_CALL && i > start && pars_prefixClassOperator(items[i - 1])) {
            pars_prefixGroupCall(items[i - 1], it, i + 1 < stop ? &items[i + 1] : nullptr);
            continue;
        }
        if (it.kind == X_CALL && i + 1 < stop && items[i + 1].kind == X_INDEX && pars_derefThisGroup(it) &&
            (i == start || (items[i - 1].kind != X_NAME && items[i - 1].kind != X_CALL && items[i - 1].kind != X_INDEX))) {
            pars_thisIndexCall(e, i, stop);
            continue;
        }
        if (it.kind != X_NAME || !it.name) continue;
        bool member = i > start && items[i - 1].kind == X_MEMBER;
        bool prefix = i > start && pars_prefixClassOperator(items[i - 1]);
        const ExprItem* after = i + 1 < stop ? &items[i + 1] : nullptr;
        bool alone = !after || pars_operatorRank(*after) || after->kind == X_COMMA;
        bool applied = after && (after->kind == X_INDEX || after->kind == X_CALL);
        bool arrowed = after && after->kind == X_MEMBER && after->token == LEX_ARROW;
        // *x on an object of a class: its operator*, whose result is the
        // part's value where *x is the whole part ((*it).f()).
        if (!member && alone && i > start && items[i - 1].kind == X_TOKEN && items[i - 1].token == LEX_STAR &&
            !items[i - 1].line && (i - 1 == start || pars_operatorRank(items[i - 2]) || items[i - 2].kind == X_COMMA)) {
            DeclEntity* call = pars_derefObjectCall(it);
            if (i - 1 == start && i + 1 == stop) whole = call;
            continue;
        }
        // A prefix operator on a member, an element or a call's result
        // (-body.v, -v[0].v, -f()): one on what the resolver types that
        // operand to be, "(F)~", or on the class the file names for it.
        // The operand's own operator[], operator() or operator-> on the
        // object (!m[i].done(), !o->ok()) is called first, as without the
        // prefix, so the operand's fact reads what it returns.
        if (prefix && !member && !alone) {
            if (applied || arrowed) pars_objectAppliedCall(e, i, stop, applied, arrowed);
            size_t k = i + 1;
            while (k < stop && !pars_operatorRank(items[k]) && items[k].kind != X_COMMA &&
                   (items[k].kind == X_MEMBER || items[k].kind == X_NAME || items[k].kind == X_INDEX ||
                    items[k].kind == X_CALL))
                ++k;
            if ((k == stop || pars_operatorRank(items[k]) || items[k].kind == X_COMMA) &&
                pars_postfixOperand(&items[i], k - i)) {
                args = "(";
                pars_argumentFacts(&items[i], k - i, args);
                std::string_view fact = std::string_view(args).substr(1);
                if (pars_typedFact(fact) || namesTypeAlone(fact)) {
                    args += ")~";
                    // At the operand's name, as a prefix operator on an
                    // object is (the operator's own token keeps no place).
                    ExprItem at = items[i - 1];
                    at.line = idLine(it.name);
                    at.column = idColumn(it.name);
                    declRefFreeCall(pars_operatorName(at), args);
                }
            }
            continue;
        }
        if (member || (!applied && !arrowed && !(prefix && alone))) continue;
        pars_objectAppliedCall(e, i, stop, applied, arrowed);
    }
    return whole;
}

// The operator function an object of a class at item i calls where the
// item after it applies one to it (o[i], o(args), o->m) or a prefix
// operator before it stands on it alone (-o, !o): recorded as a call
// through the object, where its name stands.
void pars_objectAppliedCall(ExprList* e, size_t i, size_t stop, bool applied, bool arrowed)
{
    static std::string args;  // one buffer for the run
    const ExprItem* items = e->items.data();
    const ExprItem& it = items[i];
    const ExprItem* after = i + 1 < stop ? &items[i + 1] : nullptr;
    bool objectConst = false;
    const DeclEntity* copy = nullptr;
    DeclEntity* object = declClassObject(it.name);
    // o->m of an object of a class with an operator->: a call of it,
    // through whose result m is reached where the file shows both (a
    // class template's instance keeps its stand-in, which reads the
    // instance's arguments, and so does a class of another file); a
    // data member (o->m = x) is always reached through the result,
    // which the resolver types.
    if (arrowed && !object) {
        pars_standInArrowCall(it);
        return;
    }
    if (arrowed) {
        bool shown = false;
        if (!declArrowOperator(object, &shown)) return;
        objectConst = declObjectConst(object, nullptr, false, kNoMember);
        uint32_t line = idLine(it.name), column = idColumn(it.name);
        IdList* name = id_Alloc(nullptr, LEX_OPERATOR, line, column, nullptr);
        name = id_Alloc(nullptr, LEX_ARROW, line, column, name);
        DeclEntity* call = declRefCall(name, "()~", object, 0, objectConst, nullptr);
        bool called = i + 3 < stop && items[i + 2].kind == X_NAME && items[i + 3].kind == X_CALL;
        if (shown || !called) e->items[i + 1].result = call;
        return;
    }
    if (object)
        objectConst = declObjectConst(object, nullptr, false, kNoMember);
    else
        object = declOperandStandIn(it.name, &objectConst, &copy);
    // m[i] on a name the file does not show, in a member body, is on a
    // data member (declared further down, or by another file's class);
    // a name called is a function's.
    bool indexed = applied && after->kind == X_INDEX;
    // A prefix operator on a name the file does not show, in a member
    // body: on the data member (-m_velocity).
    if (!object && !indexed && applied) return;
    uint32_t line = idLine(it.name), column = idColumn(it.name);
    IdList* name = id_Alloc(nullptr, LEX_OPERATOR, line, column, nullptr);
    if (applied) {
        bool call = after->kind == X_CALL;
        name = id_Alloc(nullptr, call ? LEX_LPAREN : LEX_LBRACK, line, column, name);
        name = id_Alloc(nullptr, call ? LEX_RPAREN : LEX_RBRACK, line, column, name);
        args.clear();
        pars_callArgsInto(after->sub, args, 0);
    } else {
        name = id_Alloc(nullptr, items[i - 1].token, line, column, name);
        args = "()";
    }
    args += "~";
    // A prefix operator on a name no declaration of the file gives
    // (~Flags::Write, another file's enumerator or object), where no data
    // member of the class being read can be it: an operator function on
    // what the resolver types it to be, "(@F)~".
    if (!object && !applied && declUndeclaredName(it.name)) {
        // (declRefMemberOperator takes the name, or frees it where it
        // records nothing.)
        if (idCount(it.name) > 1)
            id_Free(name);
        else if (declRefMemberOperator(it.name, name, args))
            return;
        args = "(";
        pars_argumentFacts(&items[i], 1, args);
        args += ")~";
        ExprItem at = items[i - 1];
        at.line = line;
        at.column = column;
        declRefFreeCall(pars_operatorName(at), args);
        return;
    }
    if (!object) {
        declRefMemberOperator(it.name, name, args);
        return;
    }
    DeclEntity* call = declRefCall(name, args, object, 0, objectConst, copy);
    // m[i].f(): f of the class operator[] returns, where m is no standard
    // container (whose element its declared type names).
    if (indexed && !declIndexesElement(object)) {
        e->items[i + 1].result = call;
        pars_indexedAgain(e, i + 2, stop, call, line, column);
    }
}

// Whether a fact may be an object of a class of the project, which a
// conversion function may turn into bool: a fact the resolver types, or a
// type named alone (const and a reference aside); never a number, a
// pointer, a literal or the standard library's class.
static bool pars_mayBeClassObject(std::string_view fact)
{
    if (pars_typedFact(fact)) return true;
    if (!fact.empty() && fact.front() == '%') fact.remove_prefix(1);
    if (fact.substr(0, 6) == "const ") fact.remove_prefix(6);
    while (!fact.empty() && (fact.back() == '&' || fact.back() == ' ')) fact.remove_suffix(1);
    if (fact.empty() || fact.substr(0, 5) == "std::" || fact.substr(0, 7) == "::std::") return false;
    return namesTypeAlone(fact) || namesTypeOrInstance(fact);
}

// An operand [it, it + len) the language converts (to bool, or to what
// "to" says: see declRefConversion): where it is one postfix expression
// that may be an object of a class, the conversion is recorded where its
// first name stands (declRefConversion).
static void pars_convertedOperand(const ExprItem* it, size_t len, std::string_view to = {})
{
    // A parenthesised operand, !(x): what it holds, where that is one
    // operand (one of operators is the operators' own).
    for (int depth = 0; len == 1 && it[0].kind == X_CALL && it[0].sub && !it[0].sub->items.empty() && depth < 16;
         ++depth) {
        const ExprList* sub = it[0].sub;
        for (const ExprItem& in : sub->items)
            if (in.kind == X_COMMA) return;
        it = sub->items.data();
        len = sub->items.size();
    }
    if (!pars_postfixOperand(it, len)) return;
    const IdList* at = nullptr;
    for (size_t k = 0; k < len && !at; ++k)
        if (it[k].kind == X_NAME && it[k].name) at = it[k].name;
    if (!at) return;
    static std::string fact;  // one buffer for the run
    fact.assign(to.data(), to.size());
    pars_argumentFacts(it, len, fact);
    if (pars_mayBeClassObject(std::string_view(fact).substr(to.size())))
        declRefConversion(fact, idLine(at), idColumn(at));
}

// The operand [it, it + len) converted to the declared type text type
// (an initialised object's, a function's result): recorded as "`T`" and
// the operand's fact, where the type is one written out (no auto, no
// void, no decltype).
static void pars_convertedTo(const ExprItem* it, size_t len, std::string_view type)
{
    for (std::string_view word : {"inline ", "static ", "extern ", "virtual ", "constexpr ", "friend ", "explicit ",
                                  "thread_local ", "mutable ", "constinit "})
        while (type.substr(0, word.size()) == word) type.remove_prefix(word.size());
    while (!type.empty() && type.back() == ' ') type.remove_suffix(1);
    if (type.empty() || type == "void" || type.find("auto") != std::string_view::npos ||
        type.find("decltype") != std::string_view::npos || type.find('`') != std::string_view::npos ||
        type.find('(') != std::string_view::npos)
        return;
    static std::string to;  // one buffer for the run
    to = "`";
    to += type;
    to += "`";
    pars_convertedOperand(it, len, to);
}

// The arguments, the list sub, of a call of target (what the call's
// reference names): each one operand that may be an object of a class is
// converted to its parameter's type, recorded as an initialised object's.
static void pars_argumentConversions(const ExprList* sub, const DeclEntity* target)
{
    if (!g.cpp || !declCppCode() || !sub || !target) return;
    static std::string to;  // one buffer for the run
    const ExprItem* items = sub->items.data();
    size_t n = sub->items.size();
    for (size_t b = 0, k = 0; b < n; ++k) {
        size_t c = b;
        while (c < n && items[c].kind != X_COMMA) ++c;
        if (c > b && declArgumentTarget(target, k, to)) pars_convertedOperand(&items[b], c - b, to);
        b = c + 1;
    }
}

void pars_initializerConversion(const IdList* type, const ExprList* init, bool direct)
{
    if (!g.cpp || !declCppCode() || !type || !init || init->items.empty()) return;
    const std::vector<ExprItem>& items = init->items;
    const ExprItem* it = items.data();
    size_t len = items.size();
    // T x(a) and T x{a}: the one expression in the brackets.
    if (direct || (len == 1 && items[0].kind == X_INDEX)) {
        if (len != 1 || !items[0].sub || (items[0].kind != X_CALL && items[0].kind != X_INDEX)) return;
        it = items[0].sub->items.data();
        len = items[0].sub->items.size();
    }
    for (size_t k = 0; k < len; ++k)
        if (it[k].kind == X_COMMA) return;
    static std::string text;  // one buffer for the run
    idTextInto(type, text);
    pars_convertedTo(it, len, text);
}

// Whether an item is a "&&" or "||" between operands.
static bool pars_logicalOperator(const ExprItem& it)
{
    return it.kind == X_TOKEN && it.line && (it.token == LEX_ANDAND || it.token == LEX_OROR);
}

// The operands of one operand of the comma operator, items [start, stop),
// that the language converts to bool: those of "!", "&&" and "||", and the
// first of "?:". Each run of items between two operators belongs to the
// tighter of them; read before the operands' own references, which
// release their names.
static void pars_boolConversions(const ExprList* e, size_t start, size_t stop)
{
    if (!g.cpp || !declCppCode()) return;
    const ExprItem* items = e->items.data();
    for (size_t s = start; s < stop;) {
        size_t t = s;
        while (t < stop && !pars_operatorRank(items[t])) ++t;
        size_t b = s;
        bool negated = false;
        while (b < t && items[b].kind == X_TOKEN && items[b].token == LEX_NOT && !items[b].line) {
            negated = true;
            ++b;
        }
        int left = s > start ? pars_operatorRank(items[s - 1]) : 0;
        int right = t < stop ? pars_operatorRank(items[t]) : 0;
        bool leftLogical = s > start && pars_logicalOperator(items[s - 1]);
        bool rightLogical = t < stop && pars_logicalOperator(items[t]);
        bool condition = t < stop && items[t].kind == X_TOKEN && items[t].token == LEX_QUEST;
        // An assignment, "?" and ":" bind more loosely than "&&" and "||".
        bool converted = negated || (leftLogical && (rightLogical || right <= 2)) ||
                         ((rightLogical || condition) && left <= 2);
        if (converted && b < t) pars_convertedOperand(&items[b], t - b, negated ? "!" : "");
        s = t + 1;
    }
}

// A condition of if, while, do or for that is an expression: the whole
// expression, where it is one postfix expression, is converted to bool as
// an operand of "!" is (a switch's to an integer or an enumeration); then
// its references. An init-statement (initFirst, and a ";" after it)
// converts nothing.
void pars_conditionRefs(bool integral, bool initFirst)
{
    ExprList* e = g.exprs.alloc();
    pars_expression(e);
    bool init = initFirst && tok() == LEX_SEMI;
    if (g.cpp && declCppCode() && !init && !e->items.empty()) {
        bool comma = false;
        for (const ExprItem& it : e->items) comma = comma || it.kind == X_COMMA;
        if (!comma) pars_convertedOperand(e->items.data(), e->items.size(), integral ? "$" : "");
    }
    pars_exprRef(e);
}

// Lambda bodies being read: their return statements return the lambda's
// result, not the function's.
static int g_lambdaBodies = 0;

void pars_lambdaBody(bool entered) { g_lambdaBodies += entered ? 1 : -1; }

void pars_returnRefs()
{
    ExprList* e = g.exprs.alloc();
    pars_expression(e);
    if (g.cpp && declCppCode() && !g_lambdaBodies && !e->items.empty())
        if (std::string_view result = declResultType(); !result.empty()) {
            bool comma = false;
            for (const ExprItem& it : e->items) comma = comma || it.kind == X_COMMA;
            if (!comma) pars_convertedTo(e->items.data(), e->items.size(), result);
        }
    pars_exprRef(e);
}

// The object a condition being read declares, whose conversion to bool is
// recorded once the condition ends with it (an init-statement, if (T x =
// f(); x.ok()), is no condition); depth of the conditions being read.
static int g_conditionDepth = 0;
static bool g_conditionIntegral = false;  // a switch's
static std::string g_conditionFact;
static uint32_t g_conditionLine = 0, g_conditionColumn = 0;

void pars_conditionObject(IdList* name)
{
    if (g_conditionDepth) g_conditionFact.clear();
    const char* type = g_conditionDepth && g.cpp && declCppCode() ? declArgumentType(name) : nullptr;
    std::string_view t = type ? std::string_view(type) : std::string_view();
    bool automatic = t == "auto" || t.substr(0, 5) == "auto " || t.find(" auto") != std::string_view::npos;
    if (type && !automatic && pars_mayBeClassObject(t)) {
        g_conditionFact = g_conditionIntegral ? "$" : "";
        g_conditionFact += t;
        g_conditionLine = idLine(name);
        g_conditionColumn = idColumn(name);
    }
    id_Free(name);
}

void pars_conditionDeclaration(bool integral)
{
    ++g_conditionDepth;
    g_conditionFact.clear();
    bool outer = g_conditionIntegral;
    g_conditionIntegral = integral;
    pars_declaration(nullptr, true);
    g_conditionIntegral = outer;
    if (!g_conditionFact.empty() && tok() == LEX_RPAREN)
        declRefConversion(g_conditionFact, g_conditionLine, g_conditionColumn);
    g_conditionFact.clear();
    --g_conditionDepth;
}

// One operand of the comma operator, items [start, stop): it is cut at its
// Set and Modify nodes; the part after the last cut has the given kind (Use,
// or the kind of the target a parenthesised group stands in) and goes first,
// then each target part from the right, with the kind of the node that ends
// it.  Walked without recursion: a chain of assignments may be as long as
// the source line.
void pars_processPart(ExprList* e, size_t start, size_t stop, int lastKind)
{
    const size_t none = static_cast<size_t>(-1);
    // The cut before position 'end' (exclusive), or none.
    auto cutBefore = [&](size_t end) {
        while (end > start) {
            --end;
            if (e->items[end].kind == X_SET || e->items[end].kind == X_MODIFY) return end;
        }
        return none;
    };
    std::vector<PendingOperator> pending;  // allocates only where an operator waits
    DeclEntity* whole = nullptr;
    pars_boolConversions(e, start, stop);
    pars_operatorCalls(e, start, stop, pending, &whole);
    DeclEntity* deref = pars_objectOperatorCalls(e, start, stop);
    if (!whole) whole = deref;
    std::vector<PendingOperator>* outer = g_pendingOperators;
    g_pendingOperators = pending.empty() ? nullptr : &pending;
    DeclEntity* outerWhole = g_pendingWhole;
    g_pendingWhole = nullptr;
    size_t cut = cutBefore(stop);
    pars_emit(e, cut == none ? start : cut + 1, stop, lastKind);
    while (cut != none) {
        size_t prev = cutBefore(cut);
        size_t from = prev == none ? start : prev + 1;
        if (cut > from) pars_emit(e, from, cut, e->items[cut].kind == X_SET ? DECL_REF_SET : DECL_REF_MODIFY);
        cut = prev;
    }
    g_pendingOperators = outer;
    if (!whole) whole = g_pendingWhole;
    g_pendingWhole = outerWhole;
    g_partValue = whole;
}

// The operands of the comma operator are expressions of their own, left to
// right: in a = b, c = 1 only a and c are targets.
void pars_process(ExprList* e, int lastKind)
{
    size_t n = e->items.size(), from = 0;
    for (size_t i = 0; i < n; ++i) {
        if (e->items[i].kind != X_COMMA) continue;
        pars_processPart(e, from, i, lastKind);
        from = i + 1;
    }
    pars_processPart(e, from, n, lastKind);
}

// Records the references of a whole expression, kind being the kind of the
// part of each operand after its last assignment (Use, or the kind of the
// target a parenthesised group stands in); then releases the expression.
void pars_exprRefKind(ExprList* e, int kind)
{
    if (!e) return;
    if (g.exprTrace) pars_exprTrace(e);
    pars_process(e, kind);
    pars_exprFree(e);
}

void pars_exprRefItems(ExprList* e, bool) { pars_exprRefKind(e, DECL_REF_USE); }

void pars_exprRef(ExprList* e) { pars_exprRefItems(e, false); }

// Whether an expression is a chain of names, members, calls and indexes
// (a, a.b->c, f(x).g(), s[i], this->m) that names one object or result.
// (Its items from "from" on.)
bool pars_namesObjectChain(const ExprList* e, size_t from, size_t to)
{
    size_t n = e ? std::min(e->items.size(), to) : 0;
    bool chain = n > from;
    for (size_t i = from; i < n && chain; ++i) {
        const ExprItem& it = e->items[i];
        chain = it.kind == X_NAME || it.kind == X_MEMBER || it.kind == X_CALL || (i > from && it.kind == X_INDEX) ||
                (i == from && it.kind == X_TOKEN && it.token == LEX_THIS) ||
                // f<long>(x): the template arguments written before the name.
                (it.kind == X_TEMPLATE_ARGS && it.token == 1 && i + 1 < n && e->items[i + 1].kind == X_NAME);
    }
    // (s[i], f()[i]: what an operator[] of a class returns, a call's result.)
    return chain && (e->items[n - 1].kind == X_NAME || e->items[n - 1].kind == X_CALL ||
                     (n > from + 1 && e->items[n - 1].kind == X_INDEX));
}

// Where e is a chain naming an object followed by "+" or "-" and an
// offset (p + i, s->buf - 1), the chain is left in e and the offset moved
// to a list of its own, which is returned; null (e unchanged) otherwise.
// (Literals are no items: p + 1 ends with its "+".)
static ExprList* pars_splitPointerOffset(ExprList* e)
{
    size_t n = e ? e->items.size() : 0, at = 0;
    for (size_t k = 1; k < n && !at; ++k) {
        const ExprItem& it = e->items[k];
        if (it.kind != X_TOKEN) continue;
        if (it.token != LEX_PLUS && it.token != LEX_MINUS) return nullptr;
        at = k;
    }
    if (!at) return nullptr;
    // The offset holds numbers and operators of "+"'s rank or tighter only
    // (never p + i == q).
    for (size_t k = at + 1; k < n; ++k) {
        int token = e->items[k].kind == X_TOKEN ? e->items[k].token : LEX_INTLIT;
        if (token != LEX_INTLIT && token != LEX_CHARLIT && token != LEX_PLUS && token != LEX_MINUS &&
            token != LEX_STAR && token != LEX_DIV && token != LEX_MOD)
            return nullptr;
    }
    if (!pars_namesObjectChain(e, 0, at)) return nullptr;
    ExprList* offset = g.exprs.alloc();
    offset->items.assign(std::make_move_iterator(e->items.begin() + long(at) + 1),
                         std::make_move_iterator(e->items.end()));
    e->items.resize(at);
    return offset;
}

DeclEntity* pars_exprRefObject(ExprList* e, bool* call, int kind)
{
    *call = false;
    if (!e) return nullptr;
    size_t n = e->items.size();
    if (!pars_namesObjectChain(e)) {
        pars_exprRef(e);
        return nullptr;
    }
    if (g.exprTrace) pars_exprTrace(e);
    *call = e->items[n - 1].kind == X_CALL;
    // As pars_processPart reads an operand: a chain has no binary operator,
    // but obj[i] and obj(args) on an object of a class are operator calls.
    pars_objectOperatorCalls(e, 0, n);
    DeclEntity* object = pars_emit(e, 0, n, kind);
    // An element of an array, a pointer or a library container is of a
    // type the file does not state here: it stands for nothing.
    if (e->items[n - 1].kind == X_INDEX) {
        *call = e->items[n - 1].result != nullptr;
        if (!*call) object = nullptr;
    }
    pars_exprFree(e);
    return object;
}

// The class name a declared type is ("ns::C" of const ns::C), with its
// positions; null for a type of any other form (a template's, a keyword's,
// and without stars a pointer or a reference). With stars a pointer or a
// reference to a class is one too: *stars counts its "*".
IdList* pars_typeClassName(const IdList* type, int* stars)
{
    IdList* name = nullptr;
    if (stars) *stars = 0;
    bool after = false;  // past a "*" or "&": no name may follow
    int n = idCount(type);
    for (int i = 0; i < n; ++i) {
        int code = idCode(type, i);
        if (code == 0 || code == LEX_CONST || code == LEX_VOLATILE || code == LEX_STRUCT || code == LEX_CLASS ||
            code == LEX_UNION || code == LEX_STATIC)
            continue;
        if (stars && (code == LEX_STAR || code == LEX_AMP || code == LEX_ANDAND)) {
            after = true;
            *stars += code == LEX_STAR;
            continue;
        }
        if (after || (code != LEX_IDENT && code != LEX_COLCOL)) {
            id_Free(name);
            return nullptr;
        }
        name = id_Alloc(idWord(type, i), code, idNodeLine(type, i), idNodeColumn(type, i), name);
    }
    if (name && idCode(name, idCount(name) - 1) != LEX_IDENT) {
        id_Free(name);
        return nullptr;
    }
    return name;
}

// What a brace of an initializer initializes: an object of owner (a class,
// or what stands for a data member; null where not known) with arrays
// array dimensions around it (-1: not known).
struct InitLevel {
    DeclEntity* owner = nullptr;
    int arrays = 0;
};

// The element after the one before it in braces at level: one element of
// the array; of a class, a member only its declaration order tells.
static InitLevel pars_nextElement(const InitLevel& level)
{
    return level.arrays > 0 ? InitLevel{level.owner, level.arrays - 1} : InitLevel{};
}

// A designation at an element of braces at level (.m, .m.n, and in C [i]
// and [i].m), up to and with its "=": each member a Set reference to the
// member of the class the braces initialize, an index's expression read as
// one of e's elements. Then the value: a brace's level goes to *child, any
// other value is read as an element. False (nothing read) where the element
// starts with no designator or the level's class is not known.
static bool pars_designation(ExprList* e, const InitLevel& level, InitLevel* child)
{
    int t = cur();
    if (!level.owner || !((t == LEX_DOT && scanPeek() == LEX_IDENT) || (t == LEX_LBRACK && !g.cpp))) return false;
    DeclEntity* owner = level.owner;
    int arrays = level.arrays;
    for (;;) {
        if (cur() == LEX_DOT && scanPeek() == LEX_IDENT) {
            next();
            IdList* name = id_Alloc(scanLiteral(), LEX_IDENT, scanLine(), scanColumn(), nullptr);
            next();
            bool into = cur() == LEX_DOT || cur() == LEX_LBRACK || (cur() == LEX_ASSIGN && scanPeek() == LEX_LBRACE);
            owner = declDesignator(arrays > 0 ? nullptr : owner, name, into, &arrays);
        } else if (cur() == LEX_LBRACK && !g.cpp) {
            next();
            // [i] and, GNU, [first ... last].
            for (;;) {
                ExprList* sub = g.exprs.alloc();
                pars_assignExpr(sub);
                pars_exprAdd(e, X_INDEX, nullptr, 0, sub);
                if (cur() != LEX_ELLIPSIS) break;
                next();
            }
            if (cur() != LEX_RBRACK) return true;
            next();
            if (arrays > 0)
                --arrays;
            else if (arrays == 0)
                owner = nullptr;
        } else {
            break;
        }
    }
    if (cur() == LEX_ASSIGN) next();
    if (cur() == LEX_LBRACE) {
        *child = InitLevel{owner, arrays};
        return true;
    }
    ExprList* sub = g.exprs.alloc();
    pars_assignExpr(sub);
    pars_exprAdd(e, X_INDEX, nullptr, 0, sub);
    return true;
}

// Initializer value: a brace list (nested braces counted, each element an
// expression of its own, designators naming members of the class the
// braces around them initialize) or one expression.  Stops at ";" or the
// end of the list; never fails.
ExprList* pars_initValue()
{
    InitLevel root{g.initClass, g.initArrays};
    g.initClass = nullptr;
    g.initArrays = 0;
    ExprList* e = g.exprs.alloc();
    if (cur() == LEX_LBRACE) {
        // The levels of the braces open, on one buffer for the run (an
        // initializer inside an initializer's expression stacks on it).
        static std::vector<InitLevel> levels;
        const size_t base = levels.size();
        auto top = [&]() { return levels.size() > base ? levels.back() : InitLevel{}; };
        InitLevel child = root;
        long depth = 0;
        for (;;) {
            int t = cur();
            if (t == LEX_EOF || t == LEX_SEMI) break;
            if (t == LEX_LBRACE) {
                ++depth;
                next();
                levels.push_back(depth <= kMaxDepth ? child : InitLevel{});
                child = pars_nextElement(top());
            } else if (t == LEX_RBRACE) {
                next();
                if (levels.size() > base) levels.pop_back();
                if (--depth <= 0) break;
                child = InitLevel{};
            } else if (t == LEX_COMMA) {
                next();
                child = pars_nextElement(top());
            } else if (!pars_designation(e, top(), &child)) {
                // Each element is an expression of its own, so that a designator's
                // "=" does not make the elements before it targets.
                unsigned long before = scanSerial();
                ExprList* sub = g.exprs.alloc();
                pars_assignExpr(sub);
                pars_exprAdd(e, X_INDEX, nullptr, 0, sub);
                if (scanSerial() == before && cur() == t) next();
            }
        }
        levels.resize(base);
    } else {
        pars_assignExpr(e);
    }
    if (e->items.empty()) pars_exprAdd(e, X_EMPTY, nullptr, 0, nullptr);
    return e;
}

// Initializer at "=".
ExprList* pars_initializer()
{
    next();
    return pars_initValue();
}

// At "=": "= default" and "= delete" define or delete a special member; they
// are no initializer (and no pure specifier).  Consumed when present.
bool pars_defaultOrDelete()
{
    int p = scanPeek();
    if (p != LEX_DEFAULT && p != LEX_DELETE) return false;
    int p2 = scanPeek2();
    if (p2 != LEX_SEMI && p2 != LEX_COMMA && p2 != LEX_RBRACE) return false;
    scanSkip2();
    return true;
}

}  // namespace pars_int

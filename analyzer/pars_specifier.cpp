// Parser: declaration specifiers.  Type words, qualified type names, and the
// class, struct, union and enum specifiers with their base lists, members
// and enumerators.
#include "analyzer/pars_int.h"

namespace pars_int {

void pars_classSpecifier(Specifier* declSpec);
void pars_enumSpecifier(Specifier* declSpec);

// A C member named class (struct s { unsigned int class; };): after a type,
// "class" followed by what ends a member's name cannot begin a class in
// C++ either, so it is the member's name.
bool pars_memberNamedClass(const Specifier* declSpec)
{
    if (!g.classBody || tok() != LEX_CLASS || !declSpec->type) return false;
    int after = scanPeek();
    return after == LEX_SEMI || after == LEX_COMMA || after == LEX_LBRACK || after == LEX_COLON || after == LEX_ASSIGN;
}

// Whether a word is written as a macro is: capitals, digits and "_" only,
// three or more of them.
bool pars_macroLikeWord(const char* w)
{
    if (!w) return false;
    size_t n = 0;
    bool letter = false;
    for (; w[n]; ++n) {
        char c = w[n];
        if (c >= 'A' && c <= 'Z')
            letter = true;
        else if (!(c >= '0' && c <= '9') && c != '_')
            return false;
    }
    return n >= 3 && letter;
}

// Whether a type text so far has "auto" and no name (const auto, static
// auto): the type is whole.
bool pars_namesAutoOnly(const IdList* type)
{
    bool seen = false;
    for (int i = 0, n = idCount(type); i < n; ++i) {
        int code = idCode(type, i);
        if (code == LEX_IDENT || code == LEX_COLCOL) return false;
        if (code == LEX_AUTO) seen = true;
    }
    return seen;
}

// A type text so far that is a word written as a macro followed only by
// const or volatile (MACRO const File& f();): the type without the macro's
// word, which no type is (the macro is one the file does not define); else
// the text as it is.
static IdList* pars_dropMacroBeforeQualifiers(IdList* type)
{
    int n = idCount(type), at = -1;
    for (int i = 0; i < n; ++i) {
        int code = idCode(type, i);
        if (code == 0) continue;
        if (at < 0 && code == LEX_IDENT && pars_macroLikeWord(idWord(type, i)))
            at = i;
        else if (at < 0 || (code != LEX_CONST && code != LEX_VOLATILE))
            return type;
    }
    if (at < 0 || at == n - 1) return type;
    IdList* out = nullptr;
    for (int i = 0; i < n; ++i)
        if (i != at) out = id_Alloc(idWord(type, i), idCode(type, i), idNodeLine(type, i), idNodeColumn(type, i), out);
    id_Free(type);
    return out;
}

// Declaration specifiers up to the name limit: type words, names, class,
// struct, union and enum specifiers, extern and friend.  Stops at the first
// token that is none of them.
void pars_specifiers(Specifier* declSpec, unsigned long limit)
{
    for (;;) {
        int t = tok();
        if (t == LEX_EOF || !pars_belowLimit(limit)) return;
        switch (t) {
        case LEX_IDENT:
        case LEX_COLCOL: {
            // In C++ "auto" is the type: a name after it is the declarator's
            // (auto b (*p); declares b), whatever the parentheses hold.
            if (g.cpp && declCppCode() && pars_namesAutoOnly(declSpec->type)) return;
            if (g.cpp && t == LEX_IDENT && declCppCode()) declSpec->type = pars_dropMacroBeforeQualifiers(declSpec->type);
            // A C++ declaration names one type: of two names side by side
            // (EXPORT_MACRO String f(); String CALLING_CONVENTION g();)
            // the one written as a macro is a macro the file does not
            // define, no part of the type.
            int n = idCount(declSpec->type);
            bool afterName = g.cpp && n > 0 && idCode(declSpec->type, n - 1) == LEX_IDENT && declCppCode();
            bool lone = afterName && (n < 2 || idCode(declSpec->type, n - 2) != LEX_COLCOL);
            bool macroBefore = lone && pars_macroLikeWord(idWord(declSpec->type, n - 1));
            if (macroBefore) declSpec->type = idDropLastName(declSpec->type);
            bool macroNow = afterName && !macroBefore && t == LEX_IDENT && scanPeek() != LEX_COLCOL &&
                            scanPeek() != LEX_LT && pars_macroLikeWord(scanLiteral());
            declSpec->type = pars_qualifiedName(declSpec->type, true, limit);
            if (macroNow) declSpec->type = idDropLastName(declSpec->type);
            if (!limit) return;
            break;
        }
        case LEX_EXTERN:
            declSpec->type = idAddToken(declSpec->type);
            declSpec->ext = true;
            next();
            break;
        case LEX_FRIEND:
            declSpec->friendF = true;
            next();
            break;
        case LEX_CLASS:
        case LEX_STRUCT:
        case LEX_UNION:
        case LEX_ENUM:
            if (pars_memberNamedClass(declSpec)) {
                scanAsIdentifier();
                return;
            }
            if (t == LEX_ENUM)
                pars_enumSpecifier(declSpec);
            else
                pars_classSpecifier(declSpec);
            // Qualifiers may follow a tag (struct s const *p).
            while (tok() == LEX_CONST || tok() == LEX_VOLATILE) {
                declSpec->type = idAddToken(declSpec->type);
                next();
            }
            return;
        case LEX_TYPENAME:
            next();
            declSpec->type = pars_qualifiedName(declSpec->type, true, 0);
            return;
        default:
            // Type, storage class, qualifier and function words join the
            // type text as written (extern has its own case above).
            if (!pars_tokenHas(t, kSpecifierWord)) return;
            declSpec->type = idAddToken(declSpec->type);
            next();
            break;
        }
    }
}

// Base clause: ":" {access and virtual words, qualified name} separated by
// ",", each name recorded as a base reference of its kind.  A base that
// cannot be read is skipped to the next ",", "{", ";" or "}".
void pars_baseList()
{
    if (tok() != LEX_COLON) return;
    next();
    for (;;) {
        int t = tok();
        if (t == LEX_EOF || t == LEX_LBRACE || t == LEX_SEMI || t == LEX_RBRACE) return;
        int access = 0;
        bool virt = false;
        for (;;) {
            t = tok();
            if (t == LEX_PRIVATE)
                access = 1;
            else if (t == LEX_PROTECTED)
                access = 2;
            else if (t == LEX_PUBLIC)
                access = 3;
            else if (t == LEX_VIRTUAL)
                virt = true;
            else
                break;
            next();
        }
        int kind = access == 1 ? DECL_REF_PRIVATEBASE : access == 2 ? DECL_REF_PROTECTEDBASE : DECL_REF_PUBLICBASE;
        if (virt) kind += DECL_REF_VIRTUALPRIVATEBASE - DECL_REF_PRIVATEBASE;
        unsigned long before = scanSerial();
        IdList* name = pars_qualifiedName(nullptr, true, 0);
        if (name) declRefBase(kind, name);
        t = pars_skipTo(LEX_COMMA, LEX_LBRACE, LEX_SEMI, LEX_RBRACE);
        if (t == LEX_COMMA)
            next();
        else if (scanSerial() == before)
            next();
    }
}

// Class, struct or union specifier: key, name (an unexpanded decoration or
// final before the body passed over), then a forward declaration, an
// elaborated type or a definition with bases and members.  Members are read
// as external declarations until "}"; a member that consumes nothing loses
// one token, so a broken body still ends.
void pars_classSpecifier(Specifier* declSpec)
{
    DepthGuard guard;
    int keyword = tok();
    next();
    IdList* name = idAddPosition(nullptr);
    int t = tok();
    if (t != LEX_COLON && t != LEX_LBRACE) name = pars_qualifiedName(name, true, 0);
    t = tok();
    // class Name final { ... }: final is no name.
    auto isFinal = [] {
        if (!g.cpp || tok() != LEX_IDENT || (scanPeek() != LEX_LBRACE && scanPeek() != LEX_COLON)) return false;
        const char* w = scanLiteral();
        return w && std::strcmp(w, "final") == 0;
    };
    if (isFinal()) t = next();
    // class EXPORT_MACRO Name [final] { ... }: an unexpanded decoration
    // before the name; the word that the body or the base list follows is
    // the name.
    if (t == LEX_IDENT) {
        int p = scanPeek();
        bool decorated = p == LEX_LBRACE || (p == LEX_COLON && (scanPeek2() == LEX_IDENT || scanPeek2() == LEX_PUBLIC ||
                                                                scanPeek2() == LEX_PROTECTED || scanPeek2() == LEX_PRIVATE ||
                                                                scanPeek2() == LEX_VIRTUAL || scanPeek2() == LEX_COLCOL));
        if (!decorated && g.cpp && p == LEX_IDENT) {
            scanPush();
            next();
            decorated = isFinal();
            scanPop();
        }
        if (decorated) {
            id_Free(name);
            name = idAddPosition(nullptr);
            name = pars_qualifiedName(name, true, 0);
            t = tok();
            if (isFinal()) t = next();
        }
    }
    int refKind = declSpec->friendF ? DECL_REF_FRIEND : DECL_REF_DECLARATION;
    auto record = [&](IdList* n, int def) -> DeclEntity* {
        if (keyword == LEX_CLASS) return declEntityClass(n, refKind, def);
        if (keyword == LEX_STRUCT) return declEntityStruct(n, refKind, def);
        return declEntityUnion(n, refKind, def);
    };
    if (t == LEX_SEMI) {
        declSpec->entity = record(name, 0);
        return;
    }
    if ((t != LEX_COLON && t != LEX_LBRACE) || guard.tooDeep()) {
        name = idPrependCode(name, keyword);
        declSpec->type = pars_appendCopy(declSpec->type, name);
        id_Free(name);
        return;
    }
    declSpec->type = pars_appendCopy(declSpec->type, name);
    DeclEntity* e = record(name, 1);
    declSpec->entity = e;
    declContextEnter(e);
    declContextAccess(keyword == LEX_CLASS ? 1 : 3);
    pars_baseList();
    pars_skipTo(LEX_LBRACE, LEX_SEMI, LEX_RBRACE);
    if (tok() == LEX_LBRACE) {
        next();
        for (;;) {
            t = tok();
            if (t == LEX_EOF || t == LEX_RBRACE) break;
            if (t == LEX_PRIVATE || t == LEX_PROTECTED || t == LEX_PUBLIC) {
                declContextAccess(t == LEX_PRIVATE ? 1 : t == LEX_PROTECTED ? 2 : 3);
                if (next() == LEX_COLON) next();
                continue;
            }
            unsigned long before = scanSerial();
            bool outer = g.classBody, outerBlock = g.blockScope;
            g.classBody = true;
            g.blockScope = false;
            pars_external(nullptr);
            g.classBody = outer;
            g.blockScope = outerBlock;
            if (scanSerial() == before && tok() != LEX_RBRACE && tok() != LEX_EOF) next();
        }
        if (tok() == LEX_RBRACE) next();
    }
    declContextExit(scanLine());
}

// Enum specifier: enum [class|struct] [name] [: underlying type] [{ enumerators }].
// The underlying type is passed over; without a body nothing is recorded.
// Each enumerator ends at "," or "}"; a lost one is passed over to there.
void pars_enumSpecifier(Specifier* declSpec)
{
    next();
    bool scoped = g.cpp && (tok() == LEX_CLASS || tok() == LEX_STRUCT);
    if (scoped) next();
    IdList* name = idAddPosition(nullptr);
    if (tok() != LEX_LBRACE) name = pars_qualifiedName(name, true, 0);
    if (tok() == LEX_COLON) {
        int p = scanPeek();
        if (p == LEX_IDENT || p == LEX_COLCOL || pars_isDeclKeyword(p))
            pars_skipTo(LEX_LBRACE, LEX_SEMI, LEX_RBRACE, LEX_RPAREN);
    }
    declSpec->type = idAddCode(declSpec->type, LEX_ENUM);
    declSpec->type = pars_appendCopy(declSpec->type, name);
    if (tok() != LEX_LBRACE) {
        id_Free(name);
        return;
    }
    DeclEntity* e = declEntityEnum(name, 0, DECL_REF_DEFINITION);
    // A scoped enumeration says so in its type text: its enumerators
    // promote to no number, which the overload choice reads.
    if (e && scoped) declEnumScoped(e);
    declSpec->entity = e;
    declContextEnter(e);
    next();
    for (;;) {
        int t = tok();
        if (t == LEX_EOF || t == LEX_RBRACE || t == LEX_SEMI) break;
        unsigned long before = scanSerial();
        if (t == LEX_IDENT) {
            IdList* n = idAddToken(nullptr);
            next();
            if (tok() == LEX_ASSIGN) pars_exprRef(pars_initializer());
            declEntityEnumerator(n, 0, DECL_REF_DEFINITION);
        }
        t = pars_skipTo(LEX_COMMA, LEX_RBRACE, LEX_SEMI);
        if (t == LEX_COMMA)
            next();
        else if (scanSerial() == before && t != LEX_RBRACE && t != LEX_SEMI)
            next();
    }
    if (tok() == LEX_RBRACE) next();
    declContextExit(scanLine());
}

}  // namespace pars_int

// Parser: external declarations.  What may stand at file level, in a
// namespace, a linkage block or a class body: template headers, typedefs,
// using declarations, namespaces and linkage blocks, else a declaration.
#include "analyzer/pars_int.h"

#include <string>
#include <vector>

namespace pars_int {

// Typedef: typedef, specifiers, declarators, each recorded as a typedef.
// Stops before ";"; declarators without a name record nothing.
void pars_typedef(Specifier* declSpec)
{
    next();
    if (!declSpec) declSpec = g.specs.alloc();
    declSpec->internal = false;  // a type has no linkage
    unsigned long limit = pars_lookahead(0);
    pars_specifiers(declSpec, limit);
    for (;;) {
        Declarator* d = pars_declarator();
        Declaration* decl = pars_makeDeclaration(declSpec, d);
        if (tok() == LEX_ASSIGN) decl->init = pars_initializer();
        if (decl->name) {
            declEntityTypedef(decl->name, decl->type, 0, DECL_REF_DEFINITION, declSpec->entity);
            decl->name = decl->type = nullptr;
        }
        pars_declarationFree(decl);
        if (tok() != LEX_COMMA) break;
        next();
    }
    pars_specFree(declSpec);
}

// A qualified name as written ("a::b", "::a::f"), read up to the first
// token that does not continue it.
std::string pars_qualifiedName()
{
    std::string out;
    bool wantName = true;
    for (;; next()) {
        int t = tok();
        if (t == LEX_COLCOL) {
            out += "::";
            wantName = true;
        } else if (t == LEX_IDENT && wantName && scanLiteral()) {
            out += scanLiteral();
            wantName = false;
        } else {
            return out;
        }
    }
}

// using namespace a::b; and using a::f;: what calls may find from here on.
void pars_usingName()
{
    if (tok() == LEX_NAMESPACE) {
        next();
        std::string target = pars_qualifiedName();
        if (tok() == LEX_SEMI) declUsingNamespace(target.c_str());
    } else {
        std::string named = pars_qualifiedName();
        if (tok() == LEX_SEMI) declUsingName(named.c_str());
    }
}

// using: an alias declaration (using T = type;) records a typedef;
// using namespace N; and using A::b; name what calls may find, nothing new.
// Passed over up to and including ";".
void pars_using(Specifier* declSpec)
{
    pars_specFree(declSpec);
    next();  // using
    if (declInClassBody() && (tok() == LEX_IDENT || tok() == LEX_COLCOL) && scanPeek() != LEX_ASSIGN) {
        // using Base::f; (also using typename Base::T; passes here unread)
        IdList* named = pars_qualifiedName(nullptr, true, 0);
        if (tok() == LEX_SEMI)
            declUsingMember(named);
        else
            id_Free(named);
    } else if (tok() == LEX_NAMESPACE || (tok() == LEX_IDENT && scanPeek() != LEX_ASSIGN) || tok() == LEX_COLCOL)
        pars_usingName();
    if (tok() == LEX_IDENT && scanPeek() == LEX_ASSIGN) {
        IdList* name = idAddToken(nullptr);
        scanSkip2();
        std::string record = pars_aliasTemplateRecord();
        Specifier* s = g.specs.alloc();
        pars_specifiers(s, 0);
        Declaration* decl = pars_makeDeclaration(s, pars_declarator());
        DeclEntity* alias = declEntityTypedef(name, decl->type, 0, DECL_REF_DEFINITION, s->entity);
        if (!record.empty()) declAliasTemplate(alias, record);
        decl->type = nullptr;
        pars_declarationFree(decl);
        pars_specFree(s);
    }
    if (pars_skipTo(LEX_SEMI, LEX_RBRACE) == LEX_SEMI) next();
}

// "{" external declarations "}" of a linkage block or a namespace, each
// with a copy of the specifier (which is released).  A declaration that
// consumes nothing loses one token; the block ends at "}" or end of input.
void pars_blockOfExternals(Specifier* declSpec)
{
    next();  // "{"
    for (;;) {
        int t = tok();
        if (t == LEX_EOF || t == LEX_RBRACE) break;
        unsigned long before = scanSerial();
        pars_external(pars_specCopy(declSpec));
        if (scanSerial() == before && tok() != LEX_RBRACE && tok() != LEX_EOF) next();
    }
    if (tok() == LEX_RBRACE) next();
    pars_specFree(declSpec);
}

// namespace A = [::]b[::c...]; from its "=": the qualified names this file
// writes with A are b's (c's). Anything else after "=" names no namespace.
void pars_namespaceAlias(const std::string& alias)
{
    next();  // =
    std::string target = pars_qualifiedName();
    // A target ending in "::" (or none at all) names no namespace.
    bool named = !target.empty() && (target.size() < 2 || target.compare(target.size() - 2, 2, "::") != 0);
    if (tok() == LEX_SEMI && named) declNamespaceAlias(alias.c_str(), target.c_str());
}

// namespace [inline] [name[::name...]] { declarations }: the body is read
// as if it stood where the namespace does (the database has no namespace
// kind); an anonymous namespace gives its declarations static linkage.  A
// namespace alias (namespace A = B;) is passed over to its ";".  A linkage
// block's specifier handed down applies to the body as well.
void pars_namespace(Specifier* declSpec)
{
    // An inline namespace's names are its enclosing namespace's too: it
    // adds nothing to the path of what it declares.
    bool isInline = tok() == LEX_INLINE;
    if (isInline) next();
    next();  // namespace
    bool anonymous = true, wantName = true;
    std::vector<std::string> names;
    for (;;) {
        int t = tok();
        if (t == LEX_IDENT && wantName) {
            declNamespaceName(scanLiteral());
            names.emplace_back(scanLiteral() ? scanLiteral() : "");
            anonymous = false;
            wantName = false;
        } else if (t == LEX_COLCOL) {
            wantName = true;
        } else if (t == LEX_INLINE) {
            isInline = true;  // namespace a::inline b
        } else {
            break;
        }
        next();
    }
    if (tok() == LEX_ASSIGN && names.size() == 1) pars_namespaceAlias(names.back());
    // Words between the name and the body (a visibility macro, attributes)
    // are passed over; an alias (namespace A = B;) ends at its ";".
    if (tok() != LEX_LBRACE && (tok() == LEX_ASSIGN || pars_skipTo(LEX_SEMI, LEX_LBRACE, LEX_RBRACE) != LEX_LBRACE)) {
        pars_specFree(declSpec);
        if (pars_skipTo(LEX_SEMI, LEX_LBRACE, LEX_RBRACE) == LEX_SEMI) next();
        return;
    }
    if (!declSpec) declSpec = g.specs.alloc();
    if (anonymous) declSpec->internal = true;
    std::string inlineName;
    if (isInline && !names.empty()) inlineName.swap(names.back());
    if (anonymous) names.emplace_back();
    for (const std::string& n : names) declNamespaceEnter(n.c_str());
    if (!inlineName.empty()) declNamespaceInline(inlineName.c_str());
    pars_blockOfExternals(declSpec);
    for (size_t i = 0; i < names.size(); i++) declNamespaceLeave();
}

// Linkage specification: "extern" string, then either one external
// declaration or a "{" block of them, all marked extern.
void pars_externBlock(Specifier* declSpec)
{
    next();  // extern
    next();  // the string
    if (!declSpec) declSpec = g.specs.alloc();
    declSpec->ext = true;
    if (tok() != LEX_LBRACE) {
        pars_external(declSpec);
        return;
    }
    pars_blockOfExternals(declSpec);
}

// External declaration: template headers, linkage blocks, namespaces,
// typedefs, using declarations, else a declaration or function definition
// with its ";".  Past the nesting bound one token is passed over.
// A file read as C that starts a declaration with a C++ keyword (class X {,
// namespace, template <) was most likely meant as C++: its classes would be
// read as functions without a word, so the first such file of a run is named
// with the setting to change.
void pars_cppInC()
{
    if (g.cppWarned || scanCode() != LEX_IDENT) return;
    const char* w = scanLiteral();
    if (!w || (w[0] != 'c' && w[0] != 'n' && w[0] != 't')) return;
    // The look-ahead only once the word is one of them: peeking reads on.
    std::string what;
    if (std::strcmp(w, "class") == 0) {
        if (scanPeek() == LEX_IDENT && (scanPeek2() == LEX_LBRACE || scanPeek2() == LEX_COLON)) what = "class";
    } else if (std::strcmp(w, "namespace") == 0) {
        int p = scanPeek();
        if (p == LEX_IDENT || p == LEX_LBRACE) what = "namespace";
    } else if (std::strcmp(w, "template") == 0) {
        if (scanPeek() == LEX_LT) what = "template <";
    }
    if (what.empty()) return;
    g.cppWarned = true;
    const char* path = nullptr;
    uint32_t line = 0;
    scanPosition(&path, &line, nullptr);
    std::string file = path ? path : "";
    size_t slash = file.rfind('/');
    size_t dot = file.rfind('.');
    std::string ext =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? file.substr(dot + 1) : "";
    std::string text = "C++ keyword '" + what + "' in a file read as C: its classes are not read as classes; " +
                       (ext.empty() ? std::string("set Language:0 (every file C++)")
                                    : "move '" + ext + "' from LanguageExtC to LanguageExtCpp");
    msgPut(MSG_WARNING, file.c_str(), line, text.c_str());
}

// The template parameters a declaration's headers bring into scope end
// with the declaration, however it is left.
struct TemplateScope {
    size_t mark = declTemplateScopeMark();
    ~TemplateScope() { declTemplateScopeRelease(mark); }
};

void pars_external(Specifier* declSpec)
{
    DepthGuard guard;
    TemplateScope templateScope;
    for (;;) {
        int t = tok();
        if (t == LEX_EOF) {
            pars_specFree(declSpec);
            return;
        }
        if (!g.cpp && t == LEX_IDENT) pars_cppInC();
        if (guard.tooDeep()) {
            pars_specFree(declSpec);
            next();
            return;
        }
        if (t == LEX_IDENT && pars_skipUndefinedMacroCall(false)) continue;
        if (t == LEX_TEMPLATE || (t == LEX_EXPORT && scanPeek() == LEX_TEMPLATE)) {
            pars_skipTemplateHeader();
            continue;
        }
        if (t == LEX_EXPORT) {
            // Left for the scanner's guard, which drops it.
            pars_specFree(declSpec);
            return;
        }
        if (t == LEX_EXTERN && scanPeek() == LEX_STRING) {
            pars_externBlock(declSpec);
            return;
        }
        if (t == LEX_NAMESPACE || (t == LEX_INLINE && scanPeek() == LEX_NAMESPACE)) {
            pars_namespace(declSpec);
            return;
        }
        if (t == LEX_TYPEDEF) {
            pars_typedef(declSpec);
            if (tok() == LEX_SEMI) next();
            return;
        }
        if (t == LEX_USING) {
            pars_using(declSpec);
            return;
        }
        pars_declaration(declSpec);
        if (tok() == LEX_SEMI) next();
        return;
    }
}

}  // namespace pars_int

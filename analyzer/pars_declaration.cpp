// Parser: declarations and function definitions.  Specifiers and
// init-declarators, K&R parameter lines, constructor initializer lists, and
// the function bodies read as block scope.
#include "analyzer/pars_int.h"
#include "database/cpplib.h"
#include "database/overload.h"

namespace pars_int {

// Whether the tokens from here to "{" are declaration lines of the names of
// a K&R identifier list.  Walks without recording anything.
bool pars_knrLinesMatch(const std::vector<std::string>& names)
{
    if (tok() == LEX_LBRACE) return true;
    scanPush();
    bool ok = false;
    int lines = 0;
    bool lineHasName = false;
    long depth = 0;
    for (int steps = 0; steps < 4096; ++steps) {
        int t = tok();
        if (t == LEX_EOF || t == LEX_RBRACE) break;
        if (t == LEX_LBRACE) {
            ok = lines > 0 && depth == 0;
            break;
        }
        if (t == LEX_LPAREN)
            ++depth;
        else if (t == LEX_RPAREN)
            --depth;
        if (t == LEX_SEMI) {
            if (!lineHasName || depth != 0) break;
            ++lines;
            lineHasName = false;
        } else if (t == LEX_IDENT) {
            const char* w = scanLiteral();
            for (const std::string& n : names)
                if (w && n == w) lineHasName = true;
        }
        next();
    }
    scanPop();
    return ok;
}

// Whether the token after a C++ function declarator's parameters carries
// the declaration on (void f(T) const override;, A(T) : m(0) { }, auto
// f(T) -> int;) rather than starting a K&R parameter line or, in a file
// that is not read as it is built, the next unexpanded macro call.
bool pars_functionGoesOn()
{
    if (!declCppCode()) return false;
    int t = tok();
    if (t == LEX_CONST || t == LEX_VOLATILE || t == LEX_AMP || t == LEX_ANDAND || t == LEX_THROW ||
        t == LEX_ARROW || t == LEX_TRY || t == LEX_COLON)
        return true;
    if (t != LEX_IDENT) return false;
    const char* w = scanLiteral();
    return w && (std::strcmp(w, "override") == 0 || std::strcmp(w, "final") == 0 || std::strcmp(w, "noexcept") == 0 ||
                 std::strcmp(w, "requires") == 0);
}

// Constructor initializer list at ":": member names, each with a "(...)" or
// "{...}" group, separated by ",".  Passed over unread up to the body's "{"
// (or whatever token ends the list).
// The member and base initializers of the constructor being read (C++),
// each name with its arguments, recorded once its body's context is entered.
std::vector<std::pair<IdList*, ExprList*>> g_initializers;

void pars_initializersFree()
{
    for (auto& i : g_initializers) {
        id_Free(i.first);
        pars_exprFree(i.second);
    }
    g_initializers.clear();
}

void pars_ctorInitializers()
{
    next();  // ":"
    pars_initializersFree();
    for (;;) {
        int t = cur();
        if (t != LEX_IDENT && t != LEX_COLCOL) return;
        IdList* n = pars_qualifiedName(nullptr, true, 0);
        t = cur();
        if (t == LEX_LPAREN && g.cpp) {
            ExprList* e = g.exprs.alloc();
            pars_subExpr(e, X_CALL, LEX_RPAREN);
            g_initializers.emplace_back(n, e);
        } else if (t == LEX_LBRACE && g.cpp) {
            g_initializers.emplace_back(n, pars_initValue());
        } else {
            id_Free(n);
            if (t == LEX_LPAREN) {
                pars_skipParens();
            } else if (t == LEX_LBRACE) {
                if (!pars_skipBraces()) return;
            } else {
                return;
            }
        }
        if (cur() == LEX_ELLIPSIS) next();
        if (cur() != LEX_COMMA) return;
        next();
    }
}

// The initializers of the constructor whose context was entered: each
// calls the constructor of the base or member's class its arguments
// choose, and its arguments' references are its own.
void pars_recordInitializers()
{
    for (auto& i : g_initializers) {
        static std::string args;  // one buffer for the run
        pars_constructorArgs(i.second, args);
        if (!declRefInitializer(i.first, args)) id_Free(i.first);
        pars_exprRef(i.second);
    }
    g_initializers.clear();
}

// How many of the last parameters before any "..." have a default argument.
int pars_defaultsOf(const ArgList* params)
{
    if (!params) return 0;
    int count = 0;
    for (auto it = params->entries.rbegin(); it != params->entries.rend(); ++it) {
        const Declaration* d = (*it)->decls.empty() ? nullptr : (*it)->decls.front();
        if (!d) break;
        if (d->init) {
            count++;
            continue;
        }
        const char* word = it == params->entries.rbegin() && !d->type && d->name ? idWord(d->name, 0) : nullptr;
        if (!word || std::strcmp(word, "...") != 0) break;
    }
    return count;
}

// The calls and names written in a function's default arguments are the
// function's own: each default is recorded in the function's context
// (parameters not yet in scope, as C++ reads them), and consumed.
static void pars_defaultArgumentRefs(DeclEntity* fn, ArgList* params)
{
    if (!fn || !params) return;
    for (ArgEntry* a : params->entries)
        for (Declaration* d : a->decls)
            if (d->init) {
                pars_exprRef(d->init);
                d->init = nullptr;
            }
}

// Records the named parameters of a function as its parameters, or (locals)
// those of a lambda or an exception declaration as objects of the block
// being entered; the names and types move to the recorder.
void pars_recordParameters(ArgList* params, uint32_t flags, bool locals)
{
    if (!params) return;
    for (ArgEntry* a : params->entries) {
        for (Declaration* d : a->decls) {
            if (!d->name || (locals && !d->type)) continue;
            if (locals)
                declEntityVariable(d->name, d->type, flags, DECL_REF_DEFINITION, 0);
            else
                declEntityParameter(d->name, d->type, flags, DECL_REF_DEFINITION);
            d->name = d->type = nullptr;
        }
    }
}

// Function definition at "{": records the function and its parameters and
// reads the body (and catch handlers) as block scope.  A body whose function
// could not be recorded is passed over brace-balanced.
void pars_functionBody(Declaration* last, uint32_t flags)
{
    if (last->init) {
        flags |= DECL_F_PURE;
        pars_exprRef(last->init);
        last->init = nullptr;
    }
    uint32_t nameLine = idLine(last->name);
    std::string params;
    bool hasText = pars_argsText(last->params, params);
    DeclEntity* fn = nullptr;
    if (last->name) {
        fn = declEntityFunction(last->name, last->type, flags, DECL_REF_DEFINITION, hasText ? params.c_str() : nullptr);
        declFunctionDefaults(fn, pars_defaultsOf(last->params));
        last->name = last->type = nullptr;
    }
    if (!fn) {
        // A body whose function could not be recorded is passed over whole, so
        // that it cannot derail what follows.
        pars_initializersFree();
        pars_skipBraces();
        return;
    }
    declContextEnter(fn);
    pars_defaultArgumentRefs(fn, last->params);
    pars_recordParameters(last->params, flags, false);
    pars_recordInitializers();
    uint32_t endLine = 0, endColumn = 0;
    bool outer = g.classBody, outerBlock = g.blockScope;
    g.classBody = false;
    g.blockScope = true;
    pars_compound(&endLine, &endColumn);
    pars_handlers(&endLine, &endColumn);
    g.classBody = outer;
    g.blockScope = outerBlock;
    if (endLine == 0) {
        // The body ran to the end of the file: all that is pending is its own.
        declFunctionMetrics(fn, nameLine, nameLine);
        declContextExitAt(UINT32_MAX, UINT32_MAX - 1);
        return;
    }
    declFunctionMetrics(fn, nameLine, endLine < nameLine ? nameLine : endLine);
    declContextExitAt(endLine, endColumn);
}

// Whether a declared type says "auto" (const auto &x = ...).
bool pars_typeIsAuto(const IdList* type)
{
    for (int i = 0, n = idCount(type); i < n; ++i)
        if (idCode(type, i) == LEX_AUTO) return true;
    return false;
}

void pars_standInObject(DeclEntity*& object, bool& indexed, const DeclEntity** copy, bool* addressed,
                        bool* objectConst);

// Whether an item is a name of an object declared a pointer to a class
// (one "*", no standard library class): *p of it is the object.
bool pars_namesClassPointer(const ExprItem& it)
{
    if (it.kind != X_NAME || !it.name) return false;
    const char* declared = declArgumentType(it.name);
    std::string_view type = declared ? declared : "";
    while (!type.empty() && type.back() == ' ') type.remove_suffix(1);
    return !type.empty() && type.back() == '*' && type.find('*') == type.size() - 1 &&
           type.find_first_of("&([") == std::string_view::npos && type.find("std::") == std::string_view::npos &&
           declCallObjectClass(it.name, 1);
}

// The calls a range-for makes without writing them, at the range: begin()
// and end() on the range (through "->" where it is *p), then on the
// iterator begin() gives "!=" against what end() gives, prefix "++" and
// unary "*". Each is recorded as an operator written as such ("~"), so that
// the resolver takes the member of the range's class (its const overload
// through a const range), else the free function that takes the range, and
// shows nothing where none of the project's functions takes it (a library
// container, an array). rangeFact: what is known of the range (its
// argument text), typing end()'s result as the right operand of "!=".
// A range *this (thisRange, source null) calls begin() and end() as a plain
// call in the member function does: through "this", const in a const one.
// Returns the call of operator*, which the element is the result of; null
// where none is recorded. *elementFact, if given, is set to what is known
// of that element ("={F}::operator*()" of the iterator F begin() gives).
DeclEntity* pars_rangeForCalls(DeclEntity* source, bool deref, const std::string& rangeFact, uint32_t line,
                               uint32_t column, bool thisRange = false, std::string* elementFact = nullptr)
{
    if ((!source && !thisRange) || !g.cpp) return nullptr;
    // A range whose type the file states: of the standard library's (its
    // functions are no calls of the project), an array, a pointer or a
    // template's parameter (whose members the template's instances choose)
    // makes no call recorded.
    std::string_view fact(rangeFact);
    bool typedFact = !fact.empty() && std::string_view("%=^[!@&").find(fact[0]) != std::string_view::npos;
    std::string_view base = fact;
    bool constRange = false;
    if (!typedFact) {
        if (base.substr(0, 6) == "const ") base.remove_prefix(6), constRange = true;
        while (!base.empty() && (base.back() == '&' || base.back() == ' ')) base.remove_suffix(1);
        if (base.substr(0, 2) == "::") base.remove_prefix(2);
        if (base.empty() || base == "?" || base.substr(0, 5) == "std::" ||
            base.find_first_of("*[(, ") != std::string_view::npos || arithmeticClass(base) ||
            declIsTemplateParameter(std::string(base.substr(0, base.find('<'))).c_str()))
            return nullptr;
    }
    bool indexed = false;
    const DeclEntity* copy = nullptr;
    DeclEntity* object = source;
    bool addressed = false, addressConst = false;
    if (object) pars_standInObject(object, indexed, &copy, &addressed, &addressConst);
    // *p of an auto pointer holding an object's address: that object.
    if (addressed) deref = false;
    int via = !object ? kNoMember : indexed ? (deref ? kIndexedThenArrow : -1) : deref ? 1 : 0;
    bool objectConst = object && (addressConst || (!deref && object == source &&
                                                   declObjectConst(object, nullptr, false, kNoMember)));
    for (const char* name : {"begin", "end"})
        declRefCall(id_Alloc(name, LEX_IDENT, line, column, nullptr), "()~", object, via, objectConst, copy);
    // The iterator's operators, on what the range's member begin() returns
    // (a named object: an lvalue) and, for "!=", what its end() returns.
    auto operatorName = [&](int token) {
        return id_Alloc(nullptr, token, line, column, id_Alloc(nullptr, LEX_OPERATOR, line, column, nullptr));
    };
    const char* through = objectConst || constRange ? "() const" : "()";
    static std::string args, iterator;  // buffers kept for the run
    iterator = "={";
    iterator.append(fact).append("}::begin").append(through);
    args = "(" + iterator + ",%={";
    args.append(fact).append("}::end").append(through).append(")~");
    declRefFreeCall(operatorName(LEX_NE), args);
    args = "(" + iterator + ")~";
    declRefFreeCall(operatorName(LEX_INC), args);
    if (elementFact) elementFact->assign("={").append(iterator).append("}::operator*()");
    return declRefFreeCall(operatorName(LEX_STAR), args);
}

const char* pars_stdWord(const IdList* name)
{
    int n = idCount(name), first = n == 4 && idCode(name, 0) == LEX_COLCOL ? 1 : 0;
    if (n - first != 3 || idCode(name, first) != LEX_IDENT || std::strcmp(idWord(name, first), "std") != 0 ||
        idCode(name, first + 1) != LEX_COLCOL || idCode(name, n - 1) != LEX_IDENT)
        return nullptr;
    return idWord(name, n - 1);
}

// Whether a library algorithm gives an iterator of its first argument's
// type (std::find(first, last, v) is an iterator as first is).
static bool pars_iteratorAlgorithm(std::string_view name)
{
    for (std::string_view a : {"next", "prev", "find", "find_if", "find_if_not", "adjacent_find", "lower_bound",
                               "upper_bound", "min_element", "max_element", "partition_point", "is_sorted_until",
                               "search", "find_end", "find_first_of"})
        if (name == a) return true;
    return false;
}

// The element text of the iterator an expression [it, it + len) gives,
// as the language states it, where the file declares what it iterates: a
// container's begin(), end(), find(k) ... (and std::begin(c) ...), an
// iterator object, one stepped from it (it + n, std::next(it), a library
// algorithm's result over it), and *i of an iterator over iterators. Else
// null.
const char* pars_iteratorElement(const ExprItem* it, size_t len, int depth)
{
    if (!g.cpp || len == 0 || depth > 4) return nullptr;
    // (e): what e gives.
    if (len == 1 && it[0].kind == X_CALL && !it[0].name && it[0].sub)
        return pars_iteratorElement(it[0].sub->items.data(), it[0].sub->items.size(), depth + 1);
    if (len == 1 && it[0].kind == X_NAME) return declIteratorElement(it[0].name);
    // c.begin(), this->c.begin().
    size_t at = len == 6 && it[0].kind == X_TOKEN && it[0].token == LEX_THIS && it[1].kind == X_MEMBER &&
                        it[1].token == LEX_ARROW
                    ? 2
                    : 0;
    if (len == at + 4 && it[at].kind == X_NAME && it[at + 1].kind == X_MEMBER && it[at + 1].token != LEX_ARROW &&
        it[at + 2].kind == X_NAME && idCount(it[at + 2].name) == 1 && it[at + 3].kind == X_CALL &&
        idCode(it[at + 2].name, 0) == LEX_IDENT)
        return declContainerIteratorElement(it[at].name, idWord(it[at + 2].name, 0));
    // it + n, it - n.
    if (len == 3 && it[1].kind == X_TOKEN && (it[1].token == LEX_PLUS || it[1].token == LEX_MINUS) && it[1].line)
        return pars_iteratorElement(it, 1, depth + 1);
    // std::begin(c), std::next(it, n), std::find(it, end, v).
    if (len == 2 && it[0].kind == X_NAME && it[1].kind == X_CALL && it[1].sub && !it[1].sub->items.empty()) {
        const char* word = pars_stdWord(it[0].name);
        if (!word) return nullptr;
        const std::vector<ExprItem>& args = it[1].sub->items;
        size_t first = 0;
        while (first < args.size() && args[first].kind != X_COMMA) ++first;
        if (pars_iteratorAlgorithm(word)) return pars_iteratorElement(args.data(), first, depth + 1);
        std::string_view w(word);
        if (first == 1 && args.size() == 1 && args[0].kind == X_NAME && w.find("begin") != std::string_view::npos &&
            w.size() <= 7)
            return declContainerIteratorElement(args[0].name, w);
        if (first == 1 && args.size() == 1 && args[0].kind == X_NAME && w.find("end") != std::string_view::npos &&
            w.size() <= 5)
            return declContainerIteratorElement(args[0].name, w);
        return nullptr;
    }
    // *i of an iterator whose elements are iterators: one of those; *o.m of
    // a data member declared of an iterator type as well.
    if (len >= 2 && it[0].kind == X_TOKEN && it[0].token == LEX_STAR && !it[0].line) {
        const char* element = nullptr;
        if (len == 4 && it[1].kind == X_NAME && it[2].kind == X_MEMBER && it[3].kind == X_NAME)
            element = declMemberIteratorElement(it[1].name, it[3].name, it[2].token == LEX_ARROW);
        else
            element = pars_iteratorElement(it + 1, len - 1, depth + 1);
        if (!element) return nullptr;
        static std::string text;  // one buffer for the run
        text = element;
        return declIteratorTypeElement(text.c_str());
    }
    return nullptr;
}

// A range-for's range at ":": read up to the ")" as an expression of its
// own (a braced list as an initializer is), so that its references are
// recorded.
ExprList* pars_rangeExpression()
{
    next();  // ":"
    if (cur() == LEX_LBRACE) return pars_initValue();
    ExprList* e = g.exprs.alloc();
    pars_expression(e);
    return e;
}

// Declaration or function definition: specifiers, init-declarators (with
// "=", brace or constructor-argument initializers), K&R parameter lines,
// constructor initializer lists, then a body or the recording of every
// declarator.  Lost tokens are passed over up to ";", "{" or "}".
void pars_declaration(Specifier* declSpec, bool condition)
{
    DepthGuard guard;
    if (tok() == LEX_SEMI) {
        pars_specFree(declSpec);
        return;
    }
    if (!declSpec) declSpec = g.specs.alloc();
    unsigned long limit = pars_lookahead(0);
    pars_specifiers(declSpec, limit);
    DeclList* list = g.declLists.alloc();
    for (;;) {
        Declarator* d = pars_declarator();
        Declaration* decl = pars_makeDeclaration(declSpec, d);
        if (tok() == LEX_ASSIGN) {
            if (!pars_defaultOrDelete()) {
                pars_exprFree(decl->init);
                if (decl->name && !decl->params && scanPeek() == LEX_LBRACE)
                    g.initClass = declInitializedClass(decl->type, declSpec->entity, &g.initArrays);
                decl->init = pars_initializer();
            }
        } else if (g.cpp && tok() == LEX_LBRACE && !decl->params && decl->name) {
            // A brace initializer (int n{3}; std::vector<int> v{1, 2};).
            pars_exprFree(decl->init);
            g.initClass = declInitializedClass(decl->type, declSpec->entity, &g.initArrays);
            decl->init = pars_initValue();
            decl->direct = true;
        }
        list->items.push_back(decl);
        if (tok() != LEX_COMMA) break;
        next();
    }
    Declaration* last = list->items.back();
    ExprList* range = nullptr;  // a range-for's range: for (auto* s : suites_)
    uint32_t rangeLine = 0, rangeColumn = 0;  // where its ":" is
    uint32_t flags = 0;
    bool knr = false, knrFailed = false;
    if (!condition && last->params && tok() != LEX_SEMI && tok() != LEX_ASSIGN && !pars_functionGoesOn()) {
        std::vector<std::string> untyped;
        for (ArgEntry* a : last->params->entries)
            for (Declaration* d : a->decls)
                if (d->name && idText(d->type).empty()) untyped.push_back(idText(d->name));
        if (!untyped.empty()) {
            if (pars_knrLinesMatch(untyped))
                knr = true;
            else
                knrFailed = true;
        }
    }
    // In C++ code no K&R identifier list can stand: a parameter's lone name
    // is its type, A(T).
    for (Declaration* d : list->items) pars_parameterTypes(d->params);
    if (knr) {
        while (tok() != LEX_LBRACE && tok() != LEX_EOF) {
            unsigned long before = scanSerial();
            ArgEntry* a = g.args.alloc();
            a->declSpec = g.specs.alloc();
            unsigned long lim = pars_lookahead(0);
            pars_specifiers(a->declSpec, lim);
            for (;;) {
                Declarator* d = pars_declarator();
                a->decls.push_back(pars_makeDeclaration(a->declSpec, d));
                if (tok() != LEX_COMMA) break;
                next();
            }
            last->params->entries.push_back(a);
            if (pars_skipTo(LEX_SEMI, LEX_LBRACE) == LEX_SEMI) next();
            if (scanSerial() == before) next();
        }
    } else if (!knrFailed) {
        // Up to ";" or "{"; a "}" or a ";" ends a lost declaration at once.
        for (;;) {
            int t = tok();
            if (t == LEX_EOF || t == LEX_SEMI || t == LEX_LBRACE || t == LEX_RBRACE) break;
            if (condition && t == LEX_RPAREN) break;
            if (condition && t == LEX_COLON && g.cpp && !range) {
                rangeLine = scanLine();
                rangeColumn = scanColumn();
                range = pars_rangeExpression();
                continue;
            }
            // In a class body an access label ends a member that lost its ";".
            if (g.classBody && (t == LEX_PRIVATE || t == LEX_PROTECTED || t == LEX_PUBLIC)) break;
            if (t == LEX_COLON && g.cpp && !condition && last->params) {
                pars_ctorInitializers();
                continue;
            }
            // A trailing requires clause constrains the template as one
            // after its header does.
            if (!condition && last->params && pars_atRequires()) {
                unsigned long before = scanSerial();
                pars_requiresClause();
                if (scanSerial() != before) continue;
            }
            if (t == LEX_ASSIGN) {
                if (pars_defaultOrDelete()) continue;
                ExprList* e = pars_initializer();
                if (last->init) pars_exprFree(last->init);
                last->init = e;
                continue;
            }
            if (t == LEX_CONST) flags |= DECL_F_CONST;
            next();
        }
    }
    if (!condition && tok() == LEX_LBRACE && !knrFailed)
        pars_functionBody(last, declSpec->friendF && g.classBody ? flags | DECL_F_FRIEND : flags);

    int refKind = declSpec->friendF ? DECL_REF_FRIEND : declSpec->ext ? DECL_REF_DECLARATION : DECL_REF_DEFINITION;
    for (Declaration* d : list->items) {
        if (!d->name) continue;
        if (d->params) {
            uint32_t f = flags;
            if (d->init) {
                f |= DECL_F_PURE;
                pars_exprRef(d->init);
                d->init = nullptr;
            }
            std::string params;
            bool hasText = pars_argsText(d->params, params);
            DeclEntity* fn =
                declEntityFunction(d->name, d->type, f, refKind == DECL_REF_DEFINITION ? DECL_REF_DECLARATION : refKind,
                                   hasText ? params.c_str() : nullptr);
            declFunctionDefaults(fn, pars_defaultsOf(d->params));
            if (fn && pars_defaultsOf(d->params) > 0) {
                declDeclaredContextEnter(fn);
                pars_defaultArgumentRefs(fn, d->params);
                declDeclaredContextExitAt(scanLine(), scanColumn());
            }
            d->name = d->type = nullptr;
        } else if (declSpec->friendF) {
            declEntityClass(d->name, DECL_REF_FRIEND, 0);
            d->name = nullptr;
        } else {
            // auto x (e) and auto x {e} are of e's type as auto x = e is: the
            // one expression is the initializer.
            if (d->init && d->direct && g.cpp && pars_typeIsAuto(d->type) && d->init->items.size() == 1) {
                ExprItem& only = d->init->items[0];
                bool one = only.sub && (only.kind == X_INDEX || only.kind == X_CALL);
                for (size_t k = 0; one && k < only.sub->items.size(); ++k) one = only.sub->items[k].kind != X_COMMA;
                if (one) {
                    ExprList* inner = only.sub;
                    only.sub = nullptr;
                    pars_exprFree(d->init);
                    d->init = inner;
                }
            }
            bool hasInit = d->init != nullptr;
            // An auto variable is of its initializer's type: read what is
            // known of it before the initializer's references consume it.
            static std::string fact;  // one buffer for the run
            fact.clear();
            if (d->init && g.cpp && pars_typeIsAuto(d->type)) pars_initializerFact(d->init, fact);
            // An auto object holding a lambda: what a call of it returns.
            const char* lambdaResult = d->init && g.cpp && d->init->items.size() == 2 && pars_typeIsAuto(d->type)
                                           ? d->init->items[0].lambda
                                           : nullptr;
            // What an auto object stands for: one element of its range, or
            // the result of the call it is initialised with.
            DeclEntity* source = nullptr;
            DeclEntity* copied = nullptr;  // the named object an auto object is a copy of
            DeclEntity* addressed = nullptr;  // the named object whose address an auto pointer holds
            IdList* maker = nullptr;       // the function an auto object is the result of
            bool indexed = false;
            static std::string iteratorElement;  // one buffer for the run
            iteratorElement.clear();
            if (range && d == last) {
                // An element of a call's result the resolver types: "[F]".
                if (pars_typeIsAuto(d->type)) {
                    pars_initializerFact(range, fact);
                    // (Or of an auto object holding one: "=f()".)
                    bool result = fact.size() > 2 && (fact.compare(0, 2, "%=") == 0 || fact[0] == '=');
                    fact = result ? "[" + fact + "]" : std::string();
                }
                // What begin() and end() are called on, before its references
                // consume the range.
                static std::string rangeFact;  // one buffer for the run
                rangeFact.clear();
                if (g.cpp) pars_initializerFact(range, rangeFact);
                bool deref = false;
                bool pointer = false;  // the range is *p of a pointer p to a class
                // for (auto& e : *this): the object the member function is of.
                bool thisRange = g.cpp && range->items.size() == 2 && range->items[0].kind == X_TOKEN &&
                                 range->items[0].token == LEX_STAR && !range->items[0].line &&
                                 range->items[1].kind == X_TOKEN && range->items[1].token == LEX_THIS;
                // for (auto& e : *p): the elements of what p points to.
                if (g.cpp && range->items.size() > 1 && range->items[0].kind == X_TOKEN &&
                    range->items[0].token == LEX_STAR && !range->items[0].line) {
                    range->items.erase(range->items.begin());
                    deref = true;
                    pointer = range->items.size() == 1 && pars_namesClassPointer(range->items[0]);
                }
                bool call;
                source = pars_exprRefObject(range, &call);
                static std::string elementFact;  // one buffer for the run
                elementFact.clear();
                DeclEntity* element = pars_rangeForCalls(thisRange ? nullptr : source, deref, rangeFact, rangeLine,
                                                         rangeColumn, thisRange, &elementFact);
                // An element over *p (or *this) is what the iterator's
                // operator* gives, not p[i]: an argument naming it is of
                // that type.
                bool throughElement = (pointer || thisRange) && element && pars_typeIsAuto(d->type);
                if (throughElement) {
                    source = element;
                    if (fact.empty()) fact = elementFact;
                }
                range = nullptr;
                indexed = !throughElement;
            } else if (d->init && g.cpp && pars_typeIsAuto(d->type)) {
                // auto p = std::make_unique<C>(x): the name and its call
                // after the explicit template arguments.
                const std::vector<ExprItem>& in = d->init->items;
                const IdList* called = in.size() == 3 && in[0].kind == X_TEMPLATE_ARGS && in[1].kind == X_NAME &&
                                               in[2].kind == X_CALL
                                           ? in[1].name
                                           : nullptr;
                int words = idCount(called);
                const char* last = words > 0 && idCode(called, words - 1) == LEX_IDENT ? idWord(called, words - 1) : nullptr;
                if (last && cppSmartPointerMade(last)) maker = idCopy(called);
                // auto* p = &x.v: p holds the address of the object the rest
                // of the initializer names.
                bool address = !maker && in.size() > 1 && in[0].kind == X_TOKEN && in[0].token == LEX_AMP &&
                               !in[0].line;
                if (address) d->init->items.erase(d->init->items.begin());
                bool call = false;
                // auto it = v.begin(): an iterator over v's elements.
                const char* element = maker || address ? nullptr : pars_iteratorElement(in.data(), in.size(), 0);
                if (element) iteratorElement = element;
                if (maker)
                    pars_exprRef(d->init);
                else
                    source = pars_exprRefObject(d->init, &call);
                if (address) addressed = call ? nullptr : source, source = nullptr;
                if (!call && !address) copied = source, source = nullptr;
                d->init = nullptr;
            }
            if (d->init && g.cpp && !pars_typeIsAuto(d->type)) pars_initializerConversion(d->type, d->init, d->direct);
            if (d->init && d->direct && g.cpp && g.blockScope) pars_constructorCall(d->type, d->init);
            else if (g.cpp && g.blockScope && !source && !copied && !pars_typeIsAuto(d->type))
                pars_declaredObjectCall(d->type, d->init);
            if (d->init) {
                pars_exprRef(d->init);
                d->init = nullptr;
            }
            IdList* conditionName = condition && g.cpp && !range ? idCopy(d->name) : nullptr;
            uint32_t nameLine = idLine(d->name), nameColumn = idColumn(d->name);
            DeclEntity* v = declEntityVariable(d->name, d->type, flags, refKind, hasInit);
            if (conditionName) pars_conditionObject(conditionName);
            if (declSpec->entity) declOfUnnamedClass(v, declSpec->entity, nameLine, nameColumn);
            if (!fact.empty()) declAutoInitializer(v, fact);
            if (source) declStandsFor(v, source, indexed);
            if (lambdaResult) declLambdaResult(v, lambdaResult);
            if (copied) declAutoCopy(v, copied);
            if (addressed) declAutoAddress(v, addressed);
            if (!iteratorElement.empty()) declIterator(v, iteratorElement.c_str());
            if (maker) {
                declAutoSmartPointer(v, maker);
                id_Free(maker);
            }
            d->name = d->type = nullptr;
        }
    }
    // A range no declarator took (a lost declaration) is still read.
    if (range) pars_exprRef(range);
    pars_specFree(declSpec);
    pars_declListFree(list);
}

}  // namespace pars_int

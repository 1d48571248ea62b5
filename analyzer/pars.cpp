// Parser: the entry points, the run state and the release of the parser's
// records.  The grammar is read by the pars_*.cpp files, one area each.
#include "analyzer/pars.h"

#include "analyzer/pars_int.h"

namespace pars_int {

ParsState g;

// ---- records ----

void pars_exprFree(ExprList* e)
{
    if (!e) return;
    for (ExprItem& it : e->items) {
        id_Free(it.name);
        id_Free(it.memberTemplateArgs);
        pars_exprFree(it.sub);
    }
    // Pooled lists keep their room; the room of a huge initializer's list
    // goes back to the heap instead of staying with the pool all run.
    if (e->items.capacity() > 4096) std::vector<ExprItem>().swap(e->items);
    g.exprs.release(e);
}

void pars_specFree(Specifier* s)
{
    if (!s) return;
    id_Free(s->type);
    g.specs.release(s);
}

void pars_declarationFree(Declaration* d)
{
    if (!d) return;
    id_Free(d->name);
    id_Free(d->type);
    id_Free(d->nameAsType);
    pars_argsFree(d->params);
    pars_exprFree(d->init);
    g.decls.release(d);
}

void pars_argsFree(ArgList* a)
{
    if (!a) return;
    for (ArgEntry* e : a->entries) {
        pars_specFree(e->declSpec);
        for (Declaration* d : e->decls) pars_declarationFree(d);
        g.args.release(e);
    }
    g.argLists.release(a);
}

void pars_declaratorFree(Declarator* d)
{
    while (d) {
        Declarator* n = d->nested;
        id_Free(d->name);
        id_Free(d->ptr);
        id_Free(d->array);
        pars_argsFree(d->params);
        pars_exprFree(d->args);
        g.declarators.release(d);
        d = n;
    }
}

void pars_declListFree(DeclList* l)
{
    if (!l) return;
    for (Declaration* d : l->items) pars_declarationFree(d);
    g.declLists.release(l);
}

Specifier* pars_specCopy(const Specifier* s)
{
    Specifier* c = g.specs.alloc();
    c->ext = s->ext;
    c->friendF = s->friendF;
    c->internal = s->internal;
    c->type = idCopy(s->type);
    return c;
}

// Appends a copy of a list.
IdList* pars_appendCopy(IdList* to, const IdList* from)
{
    int n = idCount(from);
    for (int i = 0; i < n; ++i) {
        int code = idCode(from, i);
        to = id_Alloc(idWord(from, i), code, idNodeLine(from, i), idNodeColumn(from, i), to);
    }
    return to;
}

void pars_exprAdd(ExprList* e, int kind, IdList* name, int token, ExprList* sub)
{
    e->items.push_back(ExprItem{kind, name, token, sub});
}

void pars_exprMarkOperator(ExprList* e)
{
    if (!g.cpp || e->items.empty()) return;
    ExprItem& it = e->items.back();
    scanPosition(nullptr, &it.line, &it.column);
}

}  // namespace pars_int

using namespace pars_int;

void parsInit(void) { debugRegister("pars", "expr", 1, &g.exprTrace); }

// File: external declarations up to the end of the file.  A "}" that no
// declaration takes is passed over, and parsing starts again after it.
void parsFile(void)
{
    g.depth = 0;
    g.lookFrom = g.lookTo = g.lookLimit = 0;
    g.classBody = false;
    g.blockScope = false;
    g.cpp = lexLanguage() == 1;
    do {
        unsigned long before = scanSerial();
        pars_external(nullptr);
        // A stray "}" at file level is where a lost parse starts again.
        if (scanSerial() == before && scanToken() == LEX_RBRACE) scanNext();
    } while (scanToken() != LEX_EOF);
}

void parsReset(void)
{
    g.cppWarned = false;
    idReset();
    g.exprs.reset();
    g.specs.reset();
    g.declarators.reset();
    g.decls.reset();
    g.args.reset();
    g.argLists.reset();
    g.declLists.reset();
}

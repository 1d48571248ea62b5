// kendiag: the diagram engine from the command line. Opens a database,
// reads its view configuration and writes the diagram of one view for one
// entity as a text listing, or as a PostScript document with -ps FILE,
// laid out on the page by the printing options (see the usage text).
// Without -entity and -view it lists the views of the configuration.
// -entity takes a name or a member's full name (Class::member,
// ns::Class::member), with a parameter list as listings show it for an
// overload (Class::member(int)). Where several entities bear the name, -file
// PATH chooses the one of that file, a full name the one of that class, and
// the parameter list the overload; the one drawn and the others are named on
// standard error. Listings show every
// name whole, whatever the view's name length policy does in a drawing.
//
// Exit status 0 on success, 1 when anything failed (the message names the
// database, the entity or the view at fault).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "database/kdbkind.h"
#include "database/kdbr.h"
#include "database/pw.h"
#include "database/pwclass.h"
#include "diagrams/decl.h"
#include "diagrams/diag.h"
#include "diagrams/draw.h"
#include "diagrams/lookup.h"
#include "diagrams/main.h"
#include "diagrams/print.h"
#include "diagrams/text.h"
#include "diagrams/tree.h"
#include "diagrams/view.h"
#include "foundation/args.h"
#include "foundation/filrepl.h"
#include "foundation/mem.h"

namespace {

const char* kProgram = "kendiag";

void printText(void)
{
    char* title = get_TextDrawingTitle(nullptr);
    char* intro = get_TextDrawingIntro(nullptr);
    printf("%s\n", title ? title : "");
    if (intro && *intro) printf("%s\n", intro);
    memFree(title, "kendiag");
    memFree(intro, "kendiag");
    int count = get_TextDrawingLineCount();
    for (int i = 1; i <= count; i++) {
        const char* text = nullptr;
        if (get_TextDrawingLine(i, nullptr, nullptr, nullptr, nullptr, &text)) printf("%s\n", text);
    }
}

void printDecl(void)
{
    DeclDrawing* drawing = decl_drawingCurrent();
    if (!drawing) return;
    printf("%s\n", drawing->title ? drawing->title : "");
    printf("  size %d x %d\n", drawing->width, drawing->height);
    DeclNode* main = drawing->main;
    if (main) {
        char* name = decl_nodeWholeName(drawing, main);
        printf("  %s (%d,%d)-(%d,%d)\n", name, main->x1, main->y1, main->x2, main->y2);
        memFree(name, "kendiag");
    }
    for (int i = 0; i < DECL_REGION_COUNT; i++) {
        const DeclRegion& region = drawing->regions[i];
        if (!region.visible) continue;
        printf("    %s%s%s at (%d,%d)\n", decl_regionName(i), region.title ? ": " : "",
               region.title ? region.title : "", region.ox, region.oy);
        for (LSNODE* n = region.nodes->first; n; n = n->next) {
            DeclNode* node = static_cast<DeclNode*>(n->element);
            char* name = decl_nodeWholeName(drawing, node);
            printf("      %s (%d,%d)-(%d,%d)\n", name, node->x1, node->y1, node->x2, node->y2);
            memFree(name, "kendiag");
        }
    }
}

void printTree(void)
{
    TreeDrawing* drawing = tree_drawingCurrent();
    if (!drawing) return;
    printf("%s\n", drawing->title ? drawing->title : "");
    printf("  size %d x %d\n", drawing->width, drawing->height);
    int number = 0;
    for (LSNODE* n = drawing->nodes->first; n; n = n->next, number++) {
        TreeNode* node = static_cast<TreeNode*>(n->element);
        if (!node->shown) continue;
        // The box's name may be wrapped over lines or cut; a listing line
        // holds the whole name.
        char* name = tree_nodeWholeName(drawing, node);
        printf("%*s%s%s (%d,%d)-(%d,%d)\n", 2 * node->level, "", name, node->earlier >= 0 ? " ..." : "", node->x1,
               node->y1, node->x2, node->y2);
        memFree(name, "kendiag");
    }
}

int listViews(void)
{
    LS* groups = viewList(nullptr);
    for (LSNODE* n = groups->first; n; n = n->next)
        printf("%s\n", viewName(static_cast<Viewlog*>(n->element), nullptr));
    lsDestroy(groups);
    return 0;
}

int writePostScript(ViewConfig* view, KdbrEntity* entity, const char* file)
{
    // No diagram is written over an input of the run (the database, a
    // source it records, the view configuration) nor where this user could
    // not write; a missing folder is made, as for every output.
    std::string refused = filreplCheck(file);
    if (refused.empty()) filreplMakeFolders(file, &refused);
    if (!refused.empty()) {
        fprintf(stderr, "%s: %s: cannot create the PostScript file: %s\n", kProgram, file, refused.c_str());
        return 1;
    }
    int rc = main_psWrite(view, entity, file);
    std::string why = *filreplWhy() ? std::string(": ") + filreplWhy() : std::string();
    switch (rc) {
    case MAIN_PS_OK: return 0;
    case MAIN_PS_ERR_OPEN:
        fprintf(stderr, "%s: %s: cannot create the PostScript file%s\n", kProgram, file, why.c_str());
        break;
    case MAIN_PS_ERR_NOROOM:
        fprintf(stderr, "%s: %s: the margins leave no room on the paper for a drawing\n", kProgram, file);
        break;
    case MAIN_PS_ERR_KIND: fprintf(stderr, "%s: %s: the view draws nothing to print\n", kProgram, file); break;
    default: fprintf(stderr, "%s: %s: cannot write the PostScript file%s\n", kProgram, file, why.c_str()); break;
    }
    return 1;
}

// -file PATH: the file whose entity -entity names.
const char* entityFile = nullptr;

// The path of the file an entity is recorded in ("" when unknown); a
// header the project did not analyse is at the path its include found.
std::string fileOf(const KdbrEntity* e)
{
    KdbrEntity* f = kdbrEntityFile(e);
    if (!f && kdbKindCategory(int(kdbrEntityKind(e))) == KDB_CATEGORY_FILE) {
        const char* own = kdbrEntityLongname(e);
        return own && strchr(own, '/') ? own : "";
    }
    const char* path = f ? kdbrEntityLongname(f) : nullptr;
    if (!path && f) path = kdbrEntityName(f);
    return path ? path : "";
}

// Whether an entity lies in the file given: its full path, or a tail of it
// that starts at a folder boundary (src/a.cc matches /home/p/src/a.cc).
bool inFile(const KdbrEntity* e, const char* given)
{
    std::string path = fileOf(e);
    std::string want = given;
    if (want.empty() || path.size() < want.size()) return false;
    if (path == want) return true;
    return path.compare(path.size() - want.size(), want.size(), want) == 0 &&
           path[path.size() - want.size() - 1] == '/';
}

// "Public Member Function Store::Add in /p/store.cc" for the messages: the
// member's full name as the database sees it (its enclosing classes).
std::string describe(const KdbrEntity* e)
{
    std::string out = kdbKindName(int(kdbrEntityKind(e)));
    out += " ";
    std::string scope = pwclassScope(e);
    if (!scope.empty()) out += scope + "::";
    const char* name = kdbrEntityLongname(e) ? kdbrEntityLongname(e) : kdbrEntityName(e);
    out += name ? name : "";
    std::string file = fileOf(e);
    out += " in " + (file.empty() ? std::string("(no file)") : file);
    return out;
}

// Takes "-file PATH" out of the arguments (the other options are the
// engine's); answers false when it has no value.
bool takeFileOption(int* argc, char** argv)
{
    int out = 1;
    for (int i = 1; i < *argc; ++i) {
        if (strcmp(argv[i], "-file") == 0) {
            if (!(entityFile = argsValue(*argc, argv, &i))) return false;
            continue;
        }
        argv[out++] = argv[i];
    }
    *argc = out;
    argv[out] = nullptr;
    return true;
}

int drawView(const MainArgs* args)
{
    Viewlog* group = viewGroupFind(args->view, nullptr);
    if (!group) {
        fprintf(stderr, "%s: no view named '%s'\n", kProgram, args->view);
        return 1;
    }
    LS* found = lookup_entitiesByFullName(args->entity, nullptr);
    if (lsCount(found) == 0) {
        fprintf(stderr, "%s: no entity named '%s'\n", kProgram, args->entity);
        lsDestroy(found);
        return 1;
    }
    std::vector<KdbrEntity*> named;
    for (LSNODE* n = found->first; n; n = n->next) named.push_back(static_cast<KdbrEntity*>(n->element));
    lsDestroy(found);
    std::vector<KdbrEntity*> chosen;
    for (KdbrEntity* e : named)
        if (!entityFile || inFile(e, entityFile)) chosen.push_back(e);
    if (chosen.empty()) {
        fprintf(stderr, "%s: no entity named '%s' in '%s'; there are:\n", kProgram, args->entity, entityFile);
        for (KdbrEntity* e : named) fprintf(stderr, "  %s\n", describe(e).c_str());
        return 1;
    }
    // The first entity of that name (in that file) to which the view applies.
    KdbrEntity* entity = nullptr;
    ViewConfig* view = nullptr;
    for (KdbrEntity* e : chosen) {
        ViewConfig* v = viewFind(group, e, nullptr);
        int applies = 0;
        viewApplicable(v, e, &applies, nullptr);
        if (applies) {
            view = v;
            entity = e;
            break;
        }
    }
    if (!view) {
        fprintf(stderr, "%s: view '%s' does not apply to '%s'\n", kProgram, args->view, args->entity);
        return 1;
    }
    // Several entities of the name: say which one is drawn and name the
    // others, so that the right one can be chosen with -file.
    if (named.size() > 1) {
        fprintf(stderr, "%s: %zu entities named '%s'; drawing the %s\n", kProgram, named.size(), args->entity,
                describe(entity).c_str());
        // Entities of one name in one file differ by their class or
        // namespace (a full name chooses), or, overloads of one class, by
        // their parameter lists (the full name with the list as listed here
        // chooses).
        std::string byClass, byParams;
        for (KdbrEntity* e : named) {
            if (e == entity || fileOf(e) != fileOf(entity)) continue;
            const char* l = kdbrEntityLongname(e);
            const char* list = l ? strchr(l, '(') : nullptr;
            if (pwclassScope(e) != pwclassScope(entity))
                byClass = "a full name, Class::member";
            else if (pwclassQualifiedScope(e) != pwclassQualifiedScope(entity))
                byClass = "a full name, ns::name";
            else if (list && !(kdbrEntityLongname(entity) && strcmp(kdbrEntityLongname(entity), l) == 0))
                byParams = "the parameter list as listed, as in -entity '" +
                           (pwclassScope(e).empty() ? std::string() : pwclassScope(e) + "::") + l + "'";
            else if (kdbEntityIsMemberFunction(e) && kdbEntityIsConst(e) != kdbEntityIsConst(entity))
                // A const/non-const pair: "const" after the list chooses.
                byParams = "the parameter list as listed, with const for the const one, as in -entity '" +
                           (pwclassScope(e).empty() ? std::string() : pwclassScope(e) + "::") +
                           lookup_operatorName(l ? l : kdbrEntityName(e)) + (list ? "" : "()") + " const'";
        }
        std::string ways = "-file PATH";
        if (!byClass.empty()) ways += (byParams.empty() ? " or " : ", ") + byClass;
        if (!byParams.empty()) ways += " or " + byParams;
        fprintf(stderr, "%s: the others (choose with %s):\n", kProgram, ways.c_str());
        for (KdbrEntity* e : named)
            if (e != entity) fprintf(stderr, "  %s\n", describe(e).c_str());
    }
    if (args->psfile) return writePostScript(view, entity, args->psfile);
    int kind = diagNew(view, entity, DEVICE_NONE, nullptr);
    switch (kind) {
    case VIEW_KIND_TEXT: printText(); break;
    case VIEW_KIND_DECL: printDecl(); break;
    case VIEW_KIND_TREE: printTree(); break;
    default: fprintf(stderr, "%s: view '%s' draws nothing for '%s'\n", kProgram, args->view, args->entity); return 1;
    }
    return 0;
}

}  // namespace

// Listings measure text as a monospace screen font would: 7 units a
// character, 14 a line, so the coordinates they print are repeatable.
int kendiag_measure(const char* text, int* width, int* height)
{
    *width = 7 * static_cast<int>(strlen(text));
    *height = 14;
    return 0;
}

int main(int argc, char** argv)
{
    mainInit();
    set_TextMeasure(kendiag_measure);
    if (!takeFileOption(&argc, argv)) {
        fprintf(stderr, "%s: missing file specification (-file PATH)\n", kProgram);
        return 1;
    }
    int status = main_ParseArgs(argc, argv);
    if (status >= 0) return status;
    const MainArgs* args = main_Args();
    if (!args->database) {
        fprintf(stderr, "%s: no database given (-db FILE)\n", kProgram);
        main_Usage(kProgram);
        return 1;
    }
    if (entityFile && !args->entity) {
        fprintf(stderr, "%s: -file goes with -entity\n", kProgram);
        return 1;
    }
    // A PostScript file is one entity's view: without them there is
    // nothing to print.
    if (args->psfile && !args->entity) {
        fprintf(stderr, "%s: -ps goes with -entity and -view\n", kProgram);
        main_Usage(kProgram);
        return 1;
    }
    if ((args->entity != nullptr) != (args->view != nullptr)) {
        fprintf(stderr, "%s: -entity and -view go together\n", kProgram);
        return 1;
    }
    const char* error = nullptr;
    if (!OpentheDatabase(args->database, &error)) {
        fprintf(stderr, "%s: %s: %s\n", kProgram, args->database, error ? error : "cannot open");
        return 1;
    }
    filreplEndOnSignals();
    // The PostScript file takes its name when the run ends well; a run that
    // fails leaves no folder it made.
    filreplRunBegin();
    status = args->entity ? drawView(args) : listViews();
    std::string why, failed;
    if (!filreplRunEnd(status == 0, &why, &failed)) {
        fprintf(stderr, "%s: %s: cannot write the PostScript file: %s\n", kProgram, failed.c_str(), why.c_str());
        status = 1;
    }
    mainDbClose();
    fflush(stdout);
    if (ferror(stdout)) {
        fprintf(stderr, "%s: cannot write the listing\n", kProgram);
        return 1;
    }
    return status;
}

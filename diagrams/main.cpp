// Engine entry and database signals. See main.h.
#include "diagrams/main.h"

#include "database/kdbr.h"
#include "database/pw.h"
#include "diagrams/alias.h"
#include "diagrams/attrib.h"
#include "diagrams/config.h"
#include "diagrams/declps.h"
#include "diagrams/diag.h"
#include "diagrams/draw.h"
#include "diagrams/drawkind.h"
#include "diagrams/drvps.h"
#include "diagrams/fmt.h"
#include "diagrams/kind.h"
#include "diagrams/lookup.h"
#include "diagrams/option.h"
#include "diagrams/print.h"
#include "diagrams/prop.h"
#include "diagrams/psout.h"
#include "diagrams/treeps.h"
#include "diagrams/view.h"
#include "foundation/mem.h"
#include "foundation/str.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Runs the diagram engine from start to finish: it initialises the modules once, opens and closes
// one database at a time, parses the front end's command line and writes a single diagram as
// PostScript. An open closes the previous database, opens the new one through the access layer,
// signals the modules and then reads the view configuration; a failure at any of these steps
// leaves the engine closed with a message. The state lives in one static record, so the texts
// handed out point into it and change with later calls. Print options go straight to the print
// module as they are parsed, and main_psWrite later draws by those settings.
struct MainState {
    bool initialised = false;
    bool open = false;
    // Set by mainDbAbort and not cleared again: from then on mainDbOpen refuses each database.
    bool aborted = false;
    int language = 0;
    std::string error;
    bool hasError = false;
    unsigned generation = 0;
    // Front end settings.
    std::string config, database, entity, library, model, psfile, view;
    // The flags tell an unset text from an empty one; main_refreshArgs turns an unset one into
    // null.
    bool hasConfig = false, hasDatabase = false, hasEntity = false, hasLibrary = false, hasModel = false,
         hasPsfile = false, hasView = false;
    int quiet = 0;
    MainArgs args{};
};

MainState ms;
// Kept apart from ms and constant-initialised, so that the glue may install
// itself from a static initialiser of its own.
const MainGlueHooks* main_glue = nullptr;

// The message for an access layer code. A code without a case, such as 5, gives null, which
// main_setError stores as no message. Damage is worded by kdbrDamageMessage instead, and
// mainDbOpen uses this table only when that text is empty.
const char* main_openMessage(int code)
{
    switch (code) {
    case 1: return "Unable to open database.\nDatabase is corrupt";
    case 2: return "Library already exists";
    case 3: return "Unable to Create Database because it already exists";
    case 4: return "Unable to open database.\nDatabase has newer format than this executable.";
    case 6: return "Unable to open database.\nDatabase has unsupported old format.";
    case 7: return "Unable to create database file.";
    case 8: return "Unable to open database.\nDatabase does not exist or is unreadable.";
    default: return nullptr;
    }
}

const char* main_defaultConfig(int language)
{
    // Indexed directly by language number, with a null filler at 0: language 5 gives "cpp.cfg",
    // while 0 or 7 fails the range test and gives null, which mainDbOpen treats as a configuration
    // that cannot be opened.
    static const char* names[] = {nullptr, "ada83.cfg", "ada95.cfg", "asis.cfg", "c.cfg", "cpp.cfg", "f77.cfg"};
    return language >= 1 && language <= 6 ? names[language] : nullptr;
}

// Copies the text, so callers may pass strings that end with their own scope. Null clears the
// error. Pointers handed out earlier by mainDbError or OpentheDatabase do not survive this call.
void main_setError(const char* text)
{
    ms.hasError = text != nullptr;
    ms.error = text ? text : "";
}

}  // namespace

void mainSetGlue(const MainGlueHooks* hooks) { main_glue = hooks; }

int main_historyAdd(KdbrEntity* entity)
{
    // The table and each entry in it may be null independently, so both are tested before a hook
    // is called.
    if (!main_glue || !main_glue->historyAdd) return -1;
    return main_glue->historyAdd(entity);
}

KdbrEntity* main_historyEntity(int handle)
{
    if (!main_glue || !main_glue->historyEntity) return nullptr;
    return main_glue->historyEntity(handle);
}

void mainInit(void)
{
    if (ms.initialised) return;
    // Set before the modules start, so that a call to mainInit made from one of them returns at
    // once instead of starting everything again.
    ms.initialised = true;
    aliasInit();
    attribInit();
    configInit();
    pwInit();
    diagInit();
    drawInit();
    drvpsInit();
    kindInit();
    // The glue's init runs only if its table is installed before the first mainInit; a table
    // installed later gets the other hooks but not this one.
    if (main_glue && main_glue->init) main_glue->init();
    // These are the same three kinds main_psWrite accepts, each with its own lifecycle table.
    for (ViewKind kind : {VIEW_KIND_TEXT, VIEW_KIND_DECL, VIEW_KIND_TREE}) drawingLifecycle(kind)->listInit();
    optionInit();
    printInit();
    propInit();
    systemInit();
    viewInit();
}

// Tells the modules that a database is open. mainDbOpen calls it after ms.open and ms.language are
// set and before the configuration is read, so modules can already ask for the language but find
// no views of this database yet. The glue comes last, when the engine modules have reacted.
void signalDbOpen(const char* databaseName, int mode, int language)
{
    attribSignalDbOpen();
    diagSignalDbOpen(mode == 1);
    lookupSignalDbOpen(language);
    kindSignalDbOpen();
    if (main_glue && main_glue->signalDbOpen) main_glue->signalDbOpen(databaseName, language);
}

void signalFinish(void)
{
    // The same order as at the open, with the glue last again. Lookup is told of the open only and
    // has no finish signal.
    attribSignalFinish();
    diagSignalFinish();
    kindSignalFinish();
    if (main_glue && main_glue->signalFinish) main_glue->signalFinish();
}

void signalSpare1(int, int) {}
void signalSpare2(void) {}
void signalSpare3(void) {}

void mainDbOpen(const char* fileName)
{
    // The old database goes first, even if the new one then fails to open: there is no return to
    // the previous database.
    mainDbClose();
    if (ms.aborted) {
        // The access layer was finished by the abort: nothing sound is left
        // to open with.
        ms.language = 0;
        main_setError("Unable to open database.\nThe diagram engine was stopped by an earlier error.");
        return;
    }
    // Counted before the attempt, so a failed open changes the generation too. With a first open
    // at 1, opening a second database closes the first (2) and opens the next (3).
    ms.generation++;
    int language = 0;
    char* databaseName = nullptr;
    // The name comes back as memory this function must release, on the failure path as well as at
    // the end.
    int code = pwDbOpen(fileName, &language, &databaseName, 0, nullptr);
    if (code != PW_OK) {
        // A damaged or incomplete database is refused as a whole, with the
        // message every program gives for it; it is never shown in part.
        std::string damage = code == PW_DAMAGED ? kdbrDamageMessage(databaseName ? databaseName : fileName) : "";
        // The damage message is fetched before this close, while the access layer still holds the
        // refused database. Other failure codes have nothing to close here.
        if (code == PW_DAMAGED) pwDbClose();
        // The glue hears of the failure before the new error is stored, so mainDbError does not
        // yet give the reason while this hook runs.
        if (main_glue && main_glue->signalDbOpenFailed)
            main_glue->signalDbOpenFailed(code, databaseName ? databaseName : fileName);
        ms.open = false;
        ms.language = 0;
        main_setError(damage.empty() ? main_openMessage(code) : damage.c_str());
        memFree(databaseName, "mainDbOpen");
        return;
    }
    ms.open = true;
    ms.language = language;
    main_setError(nullptr);
    signalDbOpen(databaseName, 1, language);
    // A file set by main_setConfig wins over the language default and stays in force for later
    // opens, until it is replaced or main_ArgsReset clears it.
    const char* config = ms.hasConfig ? ms.config.c_str() : main_defaultConfig(language);
    const char* error = nullptr;
    int rc = config ? configAnalyze(config, &error) : CONFIG_ERR_OPEN;
    if (rc != CONFIG_OK) {
        // A database whose views cannot be read is not open: close it whole
        // (signals and access layer) so that the next open starts clean.
        std::string message = error ? error : "unable to open config file";
        // Works because ms.open is already set; otherwise mainDbClose would return without sending
        // the signals. The generation rises a second time here.
        mainDbClose();
        ms.language = 0;
        main_setError(message.c_str());
    }
    memFree(databaseName, "mainDbOpen");
}

int OpentheDatabase(const char* fileName, const char** errorText)
{
    mainInit();
    // An error of an earlier open must not be reported for this one.
    main_setError(nullptr);
    if (!fileName) {
        ms.open = false;
        return 0;
    }
    mainDbOpen(fileName);
    // Points into ms.error, so a caller that keeps the text must copy it.
    if (errorText) *errorText = ms.hasError ? ms.error.c_str() : nullptr;
    return ms.open ? 1 : 0;
}

// The finish signal goes out while the database is still open and the generation still the old
// one, so modules can release what they hold against a live access layer. Only then does the flag
// drop, the generation change and the access layer close.
void mainDbClose(void)
{
    if (!ms.open) return;
    signalFinish();
    ms.open = false;
    ms.generation++;
    pwDbClose();
}

// A plain close leaves the language as it was; a failed open sets it to 0. Use mainDbIsOpen to
// learn whether a database is there.
int mainDbLanguage(void) { return ms.language; }
int mainDbIsOpen(void) { return ms.open ? 1 : 0; }
const char* mainDbError(void) { return ms.hasError ? ms.error.c_str() : nullptr; }
unsigned mainDbGeneration(void) { return ms.generation; }

void mainDbAbort(void)
{
    if (ms.aborted) return;
    // Set before the close, so that an abort raised again while the modules react to the finish
    // signal returns at once. The database must be closed before pwFinish ends the access layer
    // under it.
    ms.aborted = true;
    mainDbClose();
    pwFinish();
}

// ---- front end --------------------------------------------------------------

namespace {

// Rebuilds the pointers on each call, because assigning to one of the strings may move its text.
// The same record is returned every time, so an earlier result changes with the next call and its
// texts are good only until a setting changes.
const MainArgs* main_refreshArgs(void)
{
    ms.args.config = ms.hasConfig ? ms.config.c_str() : nullptr;
    ms.args.database = ms.hasDatabase ? ms.database.c_str() : nullptr;
    ms.args.entity = ms.hasEntity ? ms.entity.c_str() : nullptr;
    ms.args.library = ms.hasLibrary ? ms.library.c_str() : nullptr;
    ms.args.model = ms.hasModel ? ms.model.c_str() : nullptr;
    ms.args.psfile = ms.hasPsfile ? ms.psfile.c_str() : nullptr;
    ms.args.view = ms.hasView ? ms.view.c_str() : nullptr;
    ms.args.quiet = ms.quiet;
    return &ms.args;
}

// Compares without regard to case, so "-DB" is accepted as "-db".
bool main_is(const char* arg, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (strICmp(arg, w) == 0) return true;
    return false;
}

// A whole number of decimal digits, or a decimal fraction when fraction is
// set ("0.5", C locale); false for anything else, so that a mistyped value
// is refused rather than read as 0.
bool main_number(const char* text, bool fraction, double* value)
{
    const char* end = text + strlen(text);
    if (!fraction) {
        long whole = 0;
        for (const char* p = text; p < end; p++) {
            // The limit is tested before the next digit is added, so the largest number accepted
            // is 10000009: its first seven digits make 1000000, which still passes. That keeps the
            // value within a long and lets the page number be cast to int.
            if (*p < '0' || *p > '9' || whole > 1000000) return false;
            whole = whole * 10 + (*p - '0');
        }
        *value = static_cast<double>(whole);
        // An empty text runs through the loop without a fault and is refused here.
        return end > text;
    }
    // The fixed format takes no exponent: "1e3" stops at the "e", short of the end, and is
    // refused. The finite test is needed because from_chars also reads "inf" and "nan".
    auto r = std::from_chars(text, end, *value, std::chars_format::fixed);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(*value);
}

// A print setting from an option's value: the messages say what was wrong.
int main_setting(const char* program, const char* what, const char* text, bool fraction,
                 const std::function<int(double)>& set)
{
    double value = 0;
    if (!main_number(text, fraction, &value)) {
        fprintf(stderr, "%s: invalid %s specification '%s'\n", program, what, text);
        return 1;
    }
    if (set(value) != PRINT_OK) {
        // The label chooses the wording, so the label of a margin option must begin with "margin".
        if (strncmp(what, "margin", 6) == 0)
            fprintf(stderr, "%s: %s '%s' leaves no room on the paper\n", program, what, text);
        else
            fprintf(stderr, "%s: invalid %s specification '%s'\n", program, what, text);
        return 1;
    }
    // The same convention as main_ParseArgs: -1 means go on, anything from 0 up is an exit status
    // to return at once.
    return -1;
}

}  // namespace

// Clears the flags only; the old texts stay in the strings but come out as null from the next
// main_Args. Orientation, margins, scale, page and mode belong to the print module and are not
// reset here.
void main_ArgsReset(void)
{
    ms.hasConfig = ms.hasDatabase = ms.hasEntity = ms.hasLibrary = ms.hasModel = ms.hasPsfile = ms.hasView = false;
    ms.quiet = 0;
}

void main_setConfig(const char* fileName)
{
    ms.hasConfig = fileName != nullptr;
    ms.config = fileName ? fileName : "";
}

const MainArgs* main_Args(void) { return main_refreshArgs(); }

void main_Usage(const char* programName)
{
    printf("usage: %s [options] [database]\n", programName);
    fputs("  [-c | -config]            config file(s)\n"
          "  [-db]                     database file\n"
          "  [-h | -help]              \n"
          "  [-q | -quiet]             \n"
          "\n"
          "     printing options:\n"
          "  [-entity]                 entity name\n"
          "  [-file]                   file of the entity, where several bear its name\n"
          "  [-landscape | -portrait]  \n"
          "  [-ml | -mr | -mt | -mb]   margin values (left, right, top, bottom)\n"
          "  [-page]                   start page number\n"
          "  [-ps | -psfile]           [postscript file]\n"
          "  [-scale]                  scale factor\n"
          "  [-shrink | -connected]    \n"
          "  [-view]                   view\n",
          stdout);
}

int main_ParseArgs(int argc, char** argv)
{
    const char* program = argc > 0 && argv[0] ? argv[0] : "kendiag";
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        // A following word counts as the value unless it begins with "-", so "-ml -1" is reported
        // as a missing margin rather than read as a negative one. An empty argument does count as
        // a value.
        bool hasValue = i + 1 < argc && argv[i + 1][0] != '-';
        // Answers 1 so that the caller can return the result directly as the exit status.
        auto missing = [&](const char* what) {
            fprintf(stderr, "%s: missing %s specification\n", program, what);
            return 1;
        };
        if (main_is(arg, {"-c", "-config"})) {
            if (!hasValue) {
                fprintf(stderr, "%s: missing config file specification\n", program);
                return 1;
            }
            main_setConfig(argv[++i]);
        } else if (main_is(arg, {"-connected"})) {
            printSetMode(1);
        } else if (main_is(arg, {"-db", "-l"})) {
            if (!hasValue) {
                fprintf(stderr, "%s: missing database specification\n", program);
                // Unlike the other options, a missing database name does not end the parse: it
                // drops a name given earlier and goes on with the next argument.
                ms.hasDatabase = false;
                continue;
            }
            ms.hasDatabase = true;
            ms.database = argv[++i];
        } else if (main_is(arg, {"-entity"})) {
            if (!hasValue) return missing("entity");
            // An entity name may contain blanks, so words are joined up to the next one that
            // begins with "-": "-entity operator new -view X" gives "operator new". Whatever
            // follows the name must therefore start with an option.
            std::string name = argv[++i];
            while (i + 1 < argc && argv[i + 1][0] != '-') name += std::string(" ") + argv[++i];
            ms.hasEntity = true;
            ms.entity = name;
        } else if (main_is(arg, {"-h", "-help"})) {
            main_Usage(program);
            // Ends the parse at once; options before this one have already taken effect, those
            // after it are not looked at.
            return 0;
        } else if (main_is(arg, {"-land", "-landscape"})) {
            printSetOrientation(1);
        } else if (main_is(arg, {"-port", "-portrait"})) {
            printSetOrientation(2);
        } else if (main_is(arg, {"-mb", "-marginb", "-marginbottom", "-margin_bottom"})) {
            if (!hasValue) return missing("margin_bottom");
            // The first argument of printSetMargin names the side: 1 bottom, 2 left, 3 right, 4
            // top.
            int rc =
                main_setting(program, "margin_bottom", argv[++i], true, [](double v) { return printSetMargin(1, v); });
            if (rc >= 0) return rc;
        } else if (main_is(arg, {"-ml", "-marginl", "-marginleft", "-margin_left"})) {
            if (!hasValue) return missing("margin_left");
            int rc =
                main_setting(program, "margin_left", argv[++i], true, [](double v) { return printSetMargin(2, v); });
            if (rc >= 0) return rc;
        } else if (main_is(arg, {"-mr", "-marginr", "-marginright", "-margin_right"})) {
            if (!hasValue) return missing("margin_right");
            int rc =
                main_setting(program, "margin_right", argv[++i], true, [](double v) { return printSetMargin(3, v); });
            if (rc >= 0) return rc;
        } else if (main_is(arg, {"-mt", "-margint", "-margintop", "-margin_top"})) {
            if (!hasValue) return missing("margin_top");
            int rc =
                main_setting(program, "margin_top", argv[++i], true, [](double v) { return printSetMargin(4, v); });
            if (rc >= 0) return rc;
        } else if (main_is(arg, {"-model"})) {
            if (!hasValue) return missing("model");
            ms.hasModel = true;
            ms.model = argv[++i];
        } else if (main_is(arg, {"-page"})) {
            if (!hasValue) return missing("page");
            // The setter has no failure to report, so a page is refused only when its text is not
            // a whole number.
            int rc = main_setting(program, "page", argv[++i], false, [](double v) {
                printSetPage(static_cast<int>(v));
                return PRINT_OK;
            });
            if (rc >= 0) return rc;
        } else if (main_is(arg, {"-ps", "-psfile"})) {
            if (!hasValue) return missing("psfile");
            ms.hasPsfile = true;
            ms.psfile = argv[++i];
        } else if (main_is(arg, {"-q", "-quiet"})) {
            ms.quiet = 1;
        } else if (main_is(arg, {"-scale"})) {
            if (!hasValue) return missing("scale");
            int rc = main_setting(program, "scale", argv[++i], true, [](double v) { return printSetScale(v); });
            if (rc >= 0) return rc;
        } else if (main_is(arg, {"-shrink"})) {
            printSetMode(2);
        } else if (main_is(arg, {"-library"})) {
            if (!hasValue) return missing("library");
            ms.hasLibrary = true;
            ms.library = argv[++i];
        } else if (main_is(arg, {"-view"})) {
            if (!hasValue) return missing("view");
            ms.hasView = true;
            ms.view = argv[++i];
        } else {
            fprintf(stderr, "%s: unexpected command line argument '%s'\n", program, arg);
            main_Usage(program);
            return 1;
        }
    }
    return -1;
}

// ---- PostScript output ------------------------------------------------------

int main_psWrite(ViewConfig* view, KdbrEntity* entity, const char* fileName)
{
    // Each step replaces both the view and the entity, since an alias may lead to a related
    // entity. The limit of 16 steps ends aliases that refer to each other in a circle.
    for (int hops = 0; view && view->kind == VIEW_KIND_ALIAS && hops < 16; hops++) {
        KdbrEntity* related = nullptr;
        view = aliasResolve(view, entity, nullptr, &related);
        entity = related;
    }
    if (!view || !fileName) return MAIN_PS_ERR_KIND;
    ViewKind kind = VIEW_KIND_NONE;
    OptionList* viewOptions = nullptr;
    viewKind(view, &kind, &viewOptions);
    if (kind != VIEW_KIND_TEXT && kind != VIEW_KIND_DECL && kind != VIEW_KIND_TREE) return MAIN_PS_ERR_KIND;
    double scale = 0;
    int roomWidth = 0, roomHeight = 0;
    // Only the return code matters here: it tells whether the margins leave room, before any
    // drawing or output file exists. The scale and sizes are not used further.
    if (drvps_scale(0, 0, &scale, &roomWidth, &roomHeight) != DRVPS_OK) return MAIN_PS_ERR_NOROOM;

    // A diagram of our own on the PostScript device: written and destroyed
    // here, never in the live list the drawing windows read.
    stDiagram* diagram = static_cast<stDiagram*>(memAllocZero(sizeof(stDiagram), "main_psWrite"));
    diagram->view = view;
    diagram->kind = kind;
    diagram->entity = entity;
    diagram->device = DEVICE_POSTSCRIPT;
    diagram->creationOptions = viewOptions;
    // A copy of its own, so that nothing done to the options while printing reaches the view;
    // viewOptions still belongs to the view and is not released here.
    diagram->options = optionListDuplicate(viewOptions, nullptr);
    // Every page shows the diagram's title, as its layout expands it.
    const char* titleFormat = nullptr;
    propValueGet(view, nullptr, "Title", diagram->options, &titleFormat);
    char* title = fmt_oneLine(attribExpand(titleFormat, nullptr, entity));
    printSetTitle(title);
    memFree(title, "main_psWrite");
    printSetOutfile(fileName);
    // The title and output file must be set before this call, which does the layout and the
    // writing.
    int rc = drawingLifecycle(kind)->print(diagram);
    // The diagram refers to its options, so they are released only after printing and before the
    // record that points to them.
    optionListDestroy(diagram->options);
    memFree(diagram, "main_psWrite");
    // The result may be a driver code or an output code; any code not named here is reported as a
    // write failure.
    if (rc == DRVPS_OK) return MAIN_PS_OK;
    if (rc == PSOUT_ERR_OPEN) return MAIN_PS_ERR_OPEN;
    if (rc == DRVPS_ERR_NOROOM) return MAIN_PS_ERR_NOROOM;
    return MAIN_PS_ERR_WRITE;
}

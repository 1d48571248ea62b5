#include "project/cpars.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "analyzer/pgm.h"
#include "database/pw.h"
#include "foundation/fil.h"
#include "foundation/filrepl.h"
#include "foundation/filsafe.h"
#include "foundation/ls.h"
#include "foundation/mem.h"
#include "foundation/msg.h"
#include "project/comp.h"
#include "project/proj.h"

#include "reports/report.h"
#include "reports/reportmetrics.h"
#include "reports/reportout.h"

namespace {

// A text setting: absent, or a value.
struct CparsText {
    bool set = false;
    std::string value;
    const char* get() const { return set ? value.c_str() : nullptr; }
    void put(const char* t)
    {
        set = t != nullptr;
        value = t ? t : "";
    }
};

struct CparsProject {
    int includecache = 1;
    int localobj = 1;
    int parameter = 1;
    int html = 1;
    int htmlOption = 1;
    int htmlOptionSplitsize = 250;
    int language = 2;
    int memory = 0;
    int metricsTitles = 1;
    int report = 0;
    int sep = 0;
    int text = 1;
    CparsText compiler;
    CparsText dbFilename;
    CparsText htmlDirname;
    CparsText languageExtC;
    CparsText languageExtCpp;
    CparsText metricsFilename;
    CparsText sepPrefix;
    CparsText sourceListfile;
    CparsText textFilename;
    CparsText version;
    CparsText wildCards;
    std::vector<std::string> defines;
    std::vector<std::string> dirDisabled;
    std::vector<std::string> dirEnabled;
    std::vector<std::string> includes;
    std::vector<std::string> search;
    std::vector<std::string> sources;
    std::vector<std::string> sourcesDisabled;
};

// A list setting with the array its getter hands out.
struct CparsList {
    std::vector<std::string> CparsProject::*member;
    std::vector<const char*> handed;
};

CparsReportOption cpars_reportRows[CPARS_REPORT_ROWS] = {
    {"RepLstDatad", "Data Dictionary", 0, 1, 1},        {"RepLstObj", "Object Cross Reference", 0, 1, 1},
    {"RepLstTyp", "Type Cross Reference", 0, 1, 1},     {"RepLstFunc", "Function Cross Reference", 0, 1, 1},
    {"RepLstMacro", "Macro Cross Reference", 0, 1, 1},  {"RepLstInc", "Include File Cross Reference", 0, 1, 1},
    {"RepLstInv", "Invocation Tree", 0, 1, 1},          {"RepFuncCplx", "Function Complexity", 0, 1, 1},
    {"RepFuncMet", "Function Metrics", 0, 1, 1},        {"RepFileMet", "File Metrics", 0, 1, 1},
    {"RepFileAvgMet", "File Average Metrics", 0, 1, 1}, {"RepProjMet", "Project Metrics", 0, 1, 1},
    {"RepUnusedFunc", "Unused Functions", 0, 1, 1},     {"RepUnusedObj", "Unused Objects", 0, 1, 1},
};
std::vector<CparsReportOption> cpars_reportHanded;

CparsProject cpars_makeDefaults()
{
    CparsProject p;
    p.compiler.put(compDefault());
    p.languageExtC.put("c");
    p.languageExtCpp.put("cpp cxx cc C");
    return p;
}

CparsProject cpars_project = cpars_makeDefaults();
bool cpars_started = false;
std::string cpars_programVersion;
// Absolute folder of the project file last opened or saved ("" for none),
// against which relative paths of the project are taken.
std::string cpars_projectDir;
// The project file's name without its folder and a final ".kdc" ("" for
// none): the default names of the report outputs are made from it.
std::string cpars_projectName;
// The project file itself as it was named ("" for none).
std::string cpars_projectFile;

CparsList cpars_defines{&CparsProject::defines, {}};
CparsList cpars_dirDisabled{&CparsProject::dirDisabled, {}};
CparsList cpars_dirEnabled{&CparsProject::dirEnabled, {}};
CparsList cpars_includes{&CparsProject::includes, {}};
CparsList cpars_search{&CparsProject::search, {}};
CparsList cpars_sources{&CparsProject::sources, {}};
CparsList cpars_sourcesDisabled{&CparsProject::sourcesDisabled, {}};

// Analysis status and run state.
int cpars_status = CPARS_STATUS_NONE;
std::string cpars_statusFile;
bool cpars_statusFileSet = false;
std::string cpars_statusMessage;
bool cpars_statusMessageSet = false;
float cpars_statusFraction = 0.0f;
bool cpars_cancel = false;
// The sources the last analysis skipped, with the reasons.
std::vector<std::pair<std::string, std::string>> cpars_skipped;
AnalyzeProgressCallback cpars_callback = nullptr;
// Texts last handed out by cparsAnalyzeStatusGet; they stay valid until the
// analysis goes on.
std::string cpars_handedFile;
std::string cpars_handedMessage;

void cpars_defaults() { cpars_project = cpars_makeDefaults(); }

void cpars_listGet(CparsList& l, const char*** array, int* count)
{
    const std::vector<std::string>& v = cpars_project.*l.member;
    l.handed.clear();
    for (const std::string& s : v) l.handed.push_back(s.c_str());
    if (array) *array = l.handed.empty() ? nullptr : l.handed.data();
    if (count) *count = static_cast<int>(l.handed.size());
}

void cpars_listSet(CparsList& l, const char* const* array, int count)
{
    std::vector<std::string> v;
    for (int i = 0; array && i < count; ++i) v.push_back(array[i] ? array[i] : "");
    l.handed.clear();
    cpars_project.*l.member = std::move(v);
}

void cpars_listRead(const char* key, CparsList& l)
{
    const std::vector<std::string>* v = proj_dbLookup(key);
    if (!v) return;
    l.handed.clear();
    cpars_project.*l.member = *v;
}

void cpars_listWrite(const char* key, const CparsList& l)
{
    const std::vector<std::string>& v = cpars_project.*l.member;
    for (const std::string& s : v) projValueStringWrite(key, s.c_str());
}

void cpars_textRead(const char* key, CparsText& t)
{
    const std::vector<std::string>* v = proj_dbLookup(key);
    if (v && !v->empty()) t.put(v->back().c_str());
}

void cpars_textWrite(const char* key, const CparsText& t)
{
    if (t.set) projValueStringWrite(key, t.value.c_str());
}

void cpars_reportOptionsRead()
{
    for (CparsReportOption& r : cpars_reportRows) {
        r.value = r.defaultValue;
        if (r.kind == 0)
            projValueBoolRead(r.key, &r.value);
        else if (r.kind == 1)
            projValueIntRead(r.key, &r.value);
        else
            msgPut(MSG_ERROR, "", 0, ("bad report option kind " + std::to_string(r.kind)).c_str());
    }
}

std::string cpars_dirOf(const char* path)
{
    std::string p(path ? path : "");
    size_t slash = p.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
    if (dir.empty() || dir[0] != '/') {
        std::string cwd = filCwd();
        if (cwd.empty()) return std::string();
        dir = cwd + "/" + dir;
    }
    char* std = filNameStd(dir.c_str(), 0, nullptr, 0);
    std::string out(std ? std : dir.c_str());
    memFree(std, "cpars_dirOf");
    return out;
}

// The file name of a project path without a final ".kdc" (exact case).
std::string cpars_nameOf(const char* path)
{
    std::string name(path ? path : "");
    size_t slash = name.rfind('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".kdc") == 0) name.erase(name.size() - 4);
    return name;
}

// Joins a relative path to a folder (absolute paths unchanged), normalised.
std::string cpars_resolveIn(const std::string& folder, const char* path) { return filNameJoin(folder, path, 1); }

void cpars_publishFile(const char* path)
{
    cpars_statusFileSet = path != nullptr;
    cpars_statusFile = path ? path : "";
}

void cpars_publishMessage(const char* message)
{
    cpars_statusMessageSet = message != nullptr;
    cpars_statusMessage = message ? message : "";
}

int cpars_ask()
{
    if (!cpars_callback) return 0;
    return cpars_callback();
}

// The driver's per-file progress: publish the file and ask the user.
int cpars_lineProgress(const char* path)
{
    cpars_publishFile(path);
    cpars_publishMessage(nullptr);
    if (cpars_ask()) {
        cpars_cancel = true;
        return 1;
    }
    return 0;
}

// Every key a project file may hold.
const char* const cpars_keys[] = {
    "AnalyzeIncludecache",
    "AnalyzeLocalobj",
    "AnalyzeParameter",
    "Compiler",
    "DbFilename",
    "Defines",
    "DirDisabled",
    "DirEnabled",
    "Html",
    "HtmlDirname",
    "HtmlOption",
    "HtmlOptionSplitsize",
    "Includes",
    "Language",
    "LanguageExtC",
    "LanguageExtCpp",
    "Memory",
    "MetricsFilename",
    "MetricsTitles",
    "Report",
    "Search",
    "Sep",
    "SepPrefix",
    "SourceListfile",
    "Sources",
    "SourcesDisabled",
    "Text",
    "TextFilename",
    "Version",
    "WildCards",
};

bool cpars_keyKnown(const std::string& key)
{
    for (const char* k : cpars_keys)
        if (key == k) return true;
    for (const CparsReportOption& r : cpars_reportRows)
        if (key == r.key) return true;
    return false;
}

// A text from the file as a warning can show it: control bytes as "?", cut
// after 60 characters.
std::string cpars_shown(const std::string& text)
{
    std::string out;
    for (char c : text.substr(0, 60)) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    if (text.size() > 60) out += "...";
    return out;
}

// The checks made as a project file is read, each a warning that names the
// file and line: the project still loads as the reading rules say, but a
// misspelt key or a missing colon would otherwise drop a setting without a
// word (a misspelt "Sources" leaves a project without sources). Answers the
// line of the last Compiler key (0 for none), whose name is checked once the
// file is closed (the compiler definitions are read through the same store).
unsigned long cpars_checkLines(const char* path)
{
    if (projFileKind(path) != PROJ_FILE_TEXT) {
        pgmWarning(path, 0, "not a text file (a database, UTF-16 or binary): its lines cannot be read");
        return 0;
    }
    unsigned long compilerLine = 0;
    for (const ProjLine& l : projLines()) {
        if (!l.hasKey)
            pgmWarning(path, l.number, "line without ':' ignored");
        else if (!cpars_keyKnown(l.key))
            pgmWarning(path, l.number, ("unknown key '" + cpars_shown(l.key) + "' ignored").c_str());
        else if (l.key == "Compiler")
            compilerLine = l.number;
    }
    return compilerLine;
}

// A compiler name with no definition installed applies no macros at all,
// which changes what the analysis sees.
void cpars_checkCompiler(const char* path, unsigned long line)
{
    const char* name = cpars_project.compiler.get();
    if (!line || !name || !*name) return;
    char** names = nullptr;
    int count = 0;
    compList(&names, &count);
    for (int i = 0; i < count; ++i)
        if (strcmp(name, names[i]) == 0) return;
    pgmWarning(
        path, line,
        ("no compiler definition named '" + cpars_shown(name) + "' is installed: its macros are not applied").c_str());
}

// An include folder that does not exist finds no header: every include of
// it would be unknown without a hint why. lines are the Includes lines in
// file order (used where they match the folders one for one).
void cpars_checkIncludes(const char* path, const std::vector<unsigned long>& lines)
{
    const std::vector<std::string>& folders = cpars_project.includes;
    for (size_t i = 0; i < folders.size(); ++i) {
        std::string folder = cpars_resolveIn(cpars_projectDir, folders[i].c_str());
        struct stat st;
        if (stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        unsigned long line = lines.size() == folders.size() ? lines[i] : 0;
        for (char& c : folder)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        pgmWarning(path, line, ("include folder '" + folder + "' does not exist").c_str());
    }
}

// Each path the open list names, taken from the list's folder.
void cpars_listParse(FILE* f, const std::string& folder, std::vector<std::string>* paths)
{
    std::string line;
    while (projReadLine(f, line)) {
        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] == '!' || line[i] == '#') continue;
        size_t end = line.find_first_of(" \t", i);
        std::string word = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
        if (paths) paths->push_back(cpars_resolveIn(folder, word.c_str()));
    }
}

// The open project's inputs, named again whenever the project is read or
// saved: its file, its source list and every source. The list is read
// here only when it is a regular file, without a word: an analysis reads it
// again and names what it lists then.
void cpars_inputsName()
{
    filreplInputsDrop(kFilreplOwnerProject);
    filreplInputsDrop(kFilreplOwnerProjectSources);
    if (cpars_projectFile.empty()) return;
    filreplInput(kFilreplOwnerProject, cpars_projectFile.c_str(), "project file");
    const CparsProject& p = cpars_project;
    for (const std::string& s : p.sources)
        filreplInput(kFilreplOwnerProjectSources, cpars_resolveIn(cpars_projectDir, s.c_str()).c_str(), "source file");
    if (!p.sourceListfile.set || p.sourceListfile.value.empty()) return;
    std::string list = cpars_resolveIn(cpars_projectDir, p.sourceListfile.get());
    filreplInput(kFilreplOwnerProjectSources, list.c_str(), "source list");
    // The sources the list names when a file is written, besides those it
    // names now: a source added to it later is as much an input. Read again
    // only when the list changed.
    struct ListRead {
        std::string list, folder;
        struct stat seen {};
        FilreplNames names;
    };
    auto read = std::make_shared<ListRead>();
    read->list = list;
    read->folder = cpars_dirOf(list.c_str());
    filreplInputsRead(kFilreplOwnerProjectSources, "source file", [read]() -> FilreplNames {
        struct stat st;
        if (stat(read->list.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
        const struct stat& was = read->seen;
        if (read->names && st.st_dev == was.st_dev && st.st_ino == was.st_ino && st.st_size == was.st_size &&
            st.st_mtim.tv_sec == was.st_mtim.tv_sec && st.st_mtim.tv_nsec == was.st_mtim.tv_nsec &&
            st.st_ctim.tv_sec == was.st_ctim.tv_sec && st.st_ctim.tv_nsec == was.st_ctim.tv_nsec)
            return read->names;
        FILE* f = filsafeOpenRead(read->list.c_str(), nullptr);
        if (!f) return nullptr;
        auto named = std::make_shared<std::vector<std::string>>();
        cpars_listParse(f, read->folder, named.get());
        fclose(f);
        read->seen = st;
        read->names = std::move(named);
        return read->names;
    });
    // Not even opened when it is a pipe: its writer would see its reader go.
    struct stat st;
    FILE* f = stat(list.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? filsafeOpenRead(list.c_str(), nullptr) : nullptr;
    if (!f) return;
    std::vector<std::string> listed;
    cpars_listParse(f, cpars_dirOf(list.c_str()), &listed);
    fclose(f);
    for (const std::string& s : listed) filreplInput(kFilreplOwnerProjectSources, s.c_str(), "source file");
}

// The run of cparsAnalyze: 0 completed or cancelled (see cpars_cancel),
// 1 the database could not be created, 2 it could not be completed, 3 the
// project names no source (nor a list file), 4 none of its sources could be
// analysed.
int cpars_run()
{
    CparsProject& p = cpars_project;
    cpars_status = CPARS_STATUS_RUNNING;
    cpars_statusFraction = 0.0f;

    std::string db;
    if (p.dbFilename.set) db = cpars_resolveIn(cpars_projectDir, p.dbFilename.get());
    PgmRunSetup run;
    run.output = p.dbFilename.set ? db.c_str() : nullptr;
    run.step = 1000;
    run.progress = cpars_lineProgress;
    run.setCompiler = true;
    run.compiler = p.compiler.get();
    run.includecache = p.includecache;
    run.localobjDefine = p.localobj;
    run.localobjRef = p.localobj;
    run.parameterRef = p.parameter;
    if (p.language == 0 || p.language == 1 || p.language == 2) {
        run.setLanguage = true;
        run.languageC = p.language == 0 ? "" : p.language == 1 ? "*" : p.languageExtC.get();
        run.languageCpp = p.language == 0 ? "*" : p.language == 1 ? "" : p.languageExtCpp.get();
    }
    run.macros = p.defines;
    for (const std::string& inc : p.includes) run.includes.push_back(cpars_resolveIn(cpars_projectDir, inc.c_str()));
    bool listNamed = p.sourceListfile.set && !p.sourceListfile.value.empty();
    // The database is written over none of the run's inputs: the project
    // file, its source list and every source, as they are now.
    cpars_inputsName();
    // The missing folders on the way to the database are made only for a
    // name that is not refused: a refused run makes no folder.
    if (p.dbFilename.set) {
        char* kdb = nullptr;
        filName(nullptr, db.c_str(), "kdb", &kdb, 0);
        bool ready = filreplPrepare(kdb ? kdb : db.c_str(), nullptr, kFilreplOwnerDatabase);
        memFree(kdb, "cpars_run");
        if (!ready) return 1;
    }
    run.collect = [&p, listNamed](std::vector<std::string>& files) {
        std::vector<std::string> listed;
        if (listNamed) cparsListfileRead(cpars_resolveIn(cpars_projectDir, p.sourceListfile.get()).c_str(), &listed);
        for (const std::string& s : listed) filreplInput(kFilreplOwnerProjectSources, s.c_str(), "source file");
        std::set<std::string> set(listed.begin(), listed.end());
        for (const std::string& s : p.sources) set.insert(cpars_resolveIn(cpars_projectDir, s.c_str()));
        files.assign(set.begin(), set.end());
    };
    run.cancelled = [] { return cpars_cancel; };
    // The whole is every file of the run, so the fraction stays within 0..1.
    run.before = [](const std::string& path, size_t index, size_t count) {
        cpars_statusFraction = count ? static_cast<float>(index) / static_cast<float>(count) : 0.0f;
        cpars_publishFile(path.c_str());
        int stop = cpars_ask();
        cpars_publishFile(nullptr);
        if (!stop) {
            std::string message = "Analyze " + filNameLast(path);
            cpars_publishMessage(message.c_str());
            stop = cpars_ask();
            cpars_publishMessage(nullptr);
        }
        if (stop) cpars_cancel = true;
        return stop;
    };
    PgmRunResult result;
    if (pgmRun(run, &result) != 0) return 1;
    cpars_skipped = result.skipped;
    if (result.abandoned) return 0;
    if (!cpars_cancel) cpars_statusFraction = 1.0f;
    if (result.analysed == 0 && !cpars_cancel) return result.files == 0 && !listNamed ? 3 : 4;
    return result.end != 0 ? 2 : 0;
}

}  // namespace

void cparsInit(const char* version)
{
    if (cpars_started) return;
    cpars_started = true;
    cpars_programVersion = version ? version : "";
    pgmInit();
    pgmSetCompilerApply(compApply);
    reportInit();
    cpars_defaults();
}

int cparsProjectOpen(const char* path)
{
    cparsProjectClose();
    if (projOpen(path) != 0) return 1;
    unsigned long compilerLine = cpars_checkLines(path);
    cpars_projectDir = cpars_dirOf(path);
    cpars_projectName = cpars_nameOf(path);
    cpars_projectFile = path;

    int v;
    if (projValueBoolRead("AnalyzeIncludecache", &v)) cparsAnalyzeIncludecacheSet(v);
    if (projValueBoolRead("AnalyzeLocalobj", &v)) cparsAnalyzeLocalobjSet(v);
    if (projValueBoolRead("AnalyzeParameter", &v)) cparsAnalyzeParameterSet(v);
    if (projValueBoolRead("Html", &v)) cparsHtmlSet(v);
    if (projValueIntRead("HtmlOption", &v)) cparsHtmlOptionSet(v);
    if (projValueIntRead("HtmlOptionSplitsize", &v)) cparsHtmlOptionSplitsizeSet(v);
    if (projValueIntRead("Language", &v)) cparsLanguageSet(v);
    if (projValueBoolRead("Memory", &v)) cparsMemorySet(v);
    if (projValueBoolRead("MetricsTitles", &v)) cparsMetricsTitlesSet(v);
    if (projValueBoolRead("Report", &v)) cparsReportSet(v);
    if (projValueBoolRead("Sep", &v)) cparsSepSet(v);
    if (projValueBoolRead("Text", &v)) cparsTextSet(v);

    cpars_listRead("Defines", cpars_defines);
    cpars_listRead("DirDisabled", cpars_dirDisabled);
    cpars_listRead("DirEnabled", cpars_dirEnabled);
    cpars_listRead("Includes", cpars_includes);
    cpars_listRead("Search", cpars_search);
    cpars_listRead("Sources", cpars_sources);
    cpars_listRead("SourcesDisabled", cpars_sourcesDisabled);

    cpars_reportOptionsRead();

    CparsProject& p = cpars_project;
    cpars_textRead("Compiler", p.compiler);
    cpars_textRead("DbFilename", p.dbFilename);
    cpars_textRead("HtmlDirname", p.htmlDirname);
    cpars_textRead("LanguageExtC", p.languageExtC);
    cpars_textRead("LanguageExtCpp", p.languageExtCpp);
    cpars_textRead("MetricsFilename", p.metricsFilename);
    cpars_textRead("SepPrefix", p.sepPrefix);
    cpars_textRead("SourceListfile", p.sourceListfile);
    cpars_textRead("TextFilename", p.textFilename);
    cpars_textRead("Version", p.version);
    cpars_textRead("WildCards", p.wildCards);
    std::vector<unsigned long> includeLines;
    for (const ProjLine& l : projLines())
        if (l.hasKey && l.key == "Includes") includeLines.push_back(l.number);
    projClose();
    cpars_checkCompiler(path, compilerLine);
    cpars_checkIncludes(path, includeLines);
    cpars_inputsName();
    return 0;
}

int cparsProjectSave(const char* path)
{
    if (projCreate(path) != 0) return 1;
    CparsProject& p = cpars_project;
    p.version.put(cpars_programVersion.c_str());
    if (!p.compiler.set) p.compiler.put("");

    projValueBoolWrite("AnalyzeIncludecache", p.includecache);
    projValueBoolWrite("AnalyzeLocalobj", p.localobj);
    projValueBoolWrite("AnalyzeParameter", p.parameter);
    projValueBoolWrite("Html", p.html);
    projValueIntWrite("HtmlOption", p.htmlOption);
    projValueIntWrite("HtmlOptionSplitsize", p.htmlOptionSplitsize);
    projValueIntWrite("Language", p.language);
    projValueBoolWrite("Memory", p.memory);
    projValueBoolWrite("MetricsTitles", p.metricsTitles);
    projValueBoolWrite("Report", p.report);
    projValueBoolWrite("Sep", p.sep);
    projValueBoolWrite("Text", p.text);

    cpars_listWrite("Defines", cpars_defines);
    cpars_listWrite("DirDisabled", cpars_dirDisabled);
    cpars_listWrite("DirEnabled", cpars_dirEnabled);
    cpars_listWrite("Includes", cpars_includes);
    cpars_listWrite("Search", cpars_search);
    cpars_listWrite("Sources", cpars_sources);
    cpars_listWrite("SourcesDisabled", cpars_sourcesDisabled);

    cpars_textWrite("Compiler", p.compiler);
    cpars_textWrite("DbFilename", p.dbFilename);
    cpars_textWrite("HtmlDirname", p.htmlDirname);
    cpars_textWrite("LanguageExtC", p.languageExtC);
    cpars_textWrite("LanguageExtCpp", p.languageExtCpp);
    cpars_textWrite("MetricsFilename", p.metricsFilename);
    cpars_textWrite("SepPrefix", p.sepPrefix);
    cpars_textWrite("SourceListfile", p.sourceListfile);
    cpars_textWrite("TextFilename", p.textFilename);
    cpars_textWrite("Version", p.version);
    cpars_textWrite("WildCards", p.wildCards);

    for (const CparsReportOption& r : cpars_reportRows) {
        if (r.kind == 0)
            projValueBoolWrite(r.key, r.value);
        else if (r.kind == 1)
            projValueIntWrite(r.key, r.value);
    }
    if (projClose() != 0) return 1;
    cpars_projectDir = cpars_dirOf(path);
    cpars_projectName = cpars_nameOf(path);
    cpars_projectFile = path;
    cpars_inputsName();
    return 0;
}

void cparsProjectClose(void)
{
    cpars_defaults();
    for (CparsList* l : {&cpars_defines, &cpars_dirDisabled, &cpars_dirEnabled, &cpars_includes, &cpars_search,
                         &cpars_sources, &cpars_sourcesDisabled})
        l->handed.clear();
    cpars_projectDir.clear();
    cpars_projectName.clear();
    cpars_projectFile.clear();
    cpars_inputsName();
}

void cparsBuild(const char*) {}

char* cparsPathResolve(const char* path)
{
    if (!path) return nullptr;
    return memStr(cpars_resolveIn(cpars_projectDir, path).c_str(), "cparsPathResolve");
}

// Booleans and integers.
void cparsAnalyzeIncludecacheGet(int* flag)
{
    if (flag) *flag = cpars_project.includecache;
}
void cparsAnalyzeIncludecacheSet(int flag) { cpars_project.includecache = flag ? 1 : 0; }
void cparsAnalyzeLocalobjGet(int* flag)
{
    if (flag) *flag = cpars_project.localobj;
}
void cparsAnalyzeLocalobjSet(int flag) { cpars_project.localobj = flag ? 1 : 0; }
void cparsAnalyzeParameterGet(int* flag)
{
    if (flag) *flag = cpars_project.parameter;
}
void cparsAnalyzeParameterSet(int flag) { cpars_project.parameter = flag ? 1 : 0; }
void cparsHtmlGet(int* flag)
{
    if (flag) *flag = cpars_project.html;
}
void cparsHtmlSet(int flag) { cpars_project.html = flag ? 1 : 0; }
void cparsMemoryGet(int* flag)
{
    if (flag) *flag = cpars_project.memory;
}
void cparsMemorySet(int flag) { cpars_project.memory = flag ? 1 : 0; }
void cparsMetricsTitlesGet(int* flag)
{
    if (flag) *flag = cpars_project.metricsTitles;
}
void cparsMetricsTitlesSet(int flag) { cpars_project.metricsTitles = flag ? 1 : 0; }
void cparsReportGet(int* flag)
{
    if (flag) *flag = cpars_project.report;
}
void cparsReportSet(int flag) { cpars_project.report = flag ? 1 : 0; }
void cparsSepGet(int* flag)
{
    if (flag) *flag = cpars_project.sep;
}
void cparsSepSet(int flag)
{
    cpars_project.sep = flag ? 1 : 0;
    if (flag) cpars_project.text = 0;
}
void cparsTextGet(int* flag)
{
    if (flag) *flag = cpars_project.text;
}
void cparsTextSet(int flag)
{
    cpars_project.text = flag ? 1 : 0;
    if (flag) cpars_project.sep = 0;
}
void cparsHtmlOptionGet(int* value)
{
    if (value) *value = cpars_project.htmlOption;
}
void cparsHtmlOptionSet(int value) { cpars_project.htmlOption = value; }
void cparsHtmlOptionSplitsizeGet(int* value)
{
    if (value) *value = cpars_project.htmlOptionSplitsize;
}
void cparsHtmlOptionSplitsizeSet(int value) { cpars_project.htmlOptionSplitsize = value; }
void cparsLanguageGet(int* value)
{
    if (value) *value = cpars_project.language;
}
void cparsLanguageSet(int value) { cpars_project.language = value; }

// Texts.
#define CPARS_TEXT(Get, Set, field)                                                                                    \
    void Get(const char** text)                                                                                        \
    {                                                                                                                  \
        if (text) *text = cpars_project.field.get();                                                                   \
    }                                                                                                                  \
    void Set(const char* text) { cpars_project.field.put(text); }
CPARS_TEXT(cparsCompilerGet, cparsCompilerSet, compiler)
CPARS_TEXT(cparsDbFilenameGet, cparsDbFilenameSet, dbFilename)
CPARS_TEXT(cparsHtmlDirnameGet, cparsHtmlDirnameSet, htmlDirname)
CPARS_TEXT(cparsLanguageExtensionsCGet, cparsLanguageExtensionsCSet, languageExtC)
CPARS_TEXT(cparsLanguageExtensionsCppGet, cparsLanguageExtensionsCppSet, languageExtCpp)
CPARS_TEXT(cparsMetricsFilenameGet, cparsMetricsFilenameSet, metricsFilename)
CPARS_TEXT(cparsSepPrefixGet, cparsSepPrefixSet, sepPrefix)
CPARS_TEXT(cparsSourceListfileGet, cparsSourceListfileSet, sourceListfile)
CPARS_TEXT(cparsTextFilenameGet, cparsTextFilenameSet, textFilename)
CPARS_TEXT(cparsWildCardsGet, cparsWildCardsSet, wildCards)
#undef CPARS_TEXT

void cparsVersionGet(const char** text)
{
    if (!cpars_project.version.set) cpars_project.version.put("1.2.4");
    if (text) *text = cpars_project.version.get();
}
void cparsVersionSet(const char* text) { cpars_project.version.put(text); }

// Lists.
#define CPARS_LIST(Get, Set, list)                                                                                     \
    void Get(const char*** array, int* count) { cpars_listGet(list, array, count); }                                   \
    void Set(const char* const* array, int count) { cpars_listSet(list, array, count); }
CPARS_LIST(cparsDefinelistGet, cparsDefinelistSet, cpars_defines)
CPARS_LIST(cparsDirectoriesDisabledlistGet, cparsDirectoriesDisabledlistSet, cpars_dirDisabled)
CPARS_LIST(cparsDirectoriesEnabledlistGet, cparsDirectoriesEnabledlistSet, cpars_dirEnabled)
CPARS_LIST(cparsIncludelistGet, cparsIncludelistSet, cpars_includes)
CPARS_LIST(cparsSearchlistGet, cparsSearchlistSet, cpars_search)
CPARS_LIST(cparsSourcelistGet, cparsSourcelistSet, cpars_sources)
CPARS_LIST(cparsSourcelistDisabledGet, cparsSourcelistDisabledSet, cpars_sourcesDisabled)
#undef CPARS_LIST

void cparsSourcelistAdd(const char* path) { cpars_project.sources.push_back(path ? path : ""); }

void cparsCompilerListGet(char*** array, int* count) { compList(array, count); }

void cparsReportListGet(CparsReportOption** rows, int* count)
{
    cpars_reportHanded.assign(cpars_reportRows, cpars_reportRows + CPARS_REPORT_ROWS);
    for (CparsReportOption& r : cpars_reportHanded) r.key = nullptr;
    if (rows) *rows = cpars_reportHanded.data();
    if (count) *count = CPARS_REPORT_ROWS;
}

void cparsReportListSet(const CparsReportOption* rows)
{
    if (!rows) return;
    for (int i = 0; i < CPARS_REPORT_ROWS; ++i) cpars_reportRows[i].value = rows[i].value;
}

void cparsReportOptionsGet(CparsReportOption** array, int* count)
{
    if (array) *array = nullptr;
    if (count) *count = 0;
}

int cparsAnalyze(AnalyzeProgressCallback callback)
{
    pgmReset();
    cpars_cancel = false;
    cpars_skipped.clear();
    cpars_callback = callback;
    int failed = cpars_run();
    cpars_callback = nullptr;
    cpars_publishFile(nullptr);
    cpars_publishMessage(nullptr);
    if (failed) {
        cparsAnalyzeAbort();
        cpars_status = CPARS_STATUS_FAILED;
        return failed;
    }
    if (cpars_cancel) {
        cparsAnalyzeAbort();
        cpars_status = CPARS_STATUS_CANCELLED;
        return -1;
    }
    cpars_status = CPARS_STATUS_DONE;
    return 0;
}

void cparsAnalyzeAbort(void) { pgmAbort(); }

void cparsAnalyzeStatusGet(int* status, const char** file, const char** message, float* fraction)
{
    if (status) *status = cpars_status;
    if (file) {
        *file = nullptr;
        if (cpars_statusFileSet) {
            cpars_handedFile = cpars_statusFile;
            *file = cpars_handedFile.c_str();
        }
    }
    if (message) {
        *message = nullptr;
        if (cpars_statusMessageSet) {
            cpars_handedMessage = cpars_statusMessage;
            *message = cpars_handedMessage.c_str();
        }
    }
    if (fraction) *fraction = cpars_statusFraction;
    cpars_publishFile(nullptr);
    cpars_publishMessage(nullptr);
}

int cparsAnalyzeResult(void) { return 0; }

const std::vector<std::pair<std::string, std::string>>& cparsAnalyzeSkipped(void) { return cpars_skipped; }

void cparsReportEnable(void)
{
    reportSelect(0, nullptr);
    for (const CparsReportOption& r : cpars_reportRows)
        if (r.value) reportEnable(r.title);
}

namespace {

// Why a run of the outputs o of the open project writes nothing; empty when
// it writes something. The HTML set is written whatever reports are
// selected (its annotated sources and index); text reports only exist for
// the reports selected.
std::string cpars_nothingWritten(const CparsOutputs& o)
{
    const CparsProject& p = cpars_project;
    if (o.html) return std::string();
    bool anySelected = false;
    for (const CparsReportOption& r : cpars_reportRows)
        if (r.value) anySelected = true;
    if ((o.text || o.separate) && anySelected) return std::string();
    if (p.html && o.htmlDir.empty()) return "it names no HTML folder and has no file name to make one from";
    if (o.text || o.separate) return "it asks for text reports alone (Html:False) and selects none of them";
    if (p.report) return "it asks for text reports (Report:True) with no file name to write them to";
    if (p.sep || p.text)
        return std::string("it asks for text reports (") + (p.sep ? "Sep" : "Text") +
               ":True) and no HTML (Html:False), but text reports are off until Report:True";
    return "it asks for no HTML (Html:False) and no text reports (Report:False)";
}

}  // namespace

void cparsOutputsGet(CparsOutputs* out)
{
    const CparsProject& p = cpars_project;
    CparsOutputs o;
    // A name that is unset or empty is the project's own default, made from
    // the project file's name beside it; none without a project file.
    std::string base =
        cpars_projectName.empty() ? std::string() : cpars_resolveIn(cpars_projectDir, cpars_projectName.c_str());
    auto name = [&base](const CparsText& t, const char* suffix) {
        if (t.set && !t.value.empty()) return cpars_resolveIn(cpars_projectDir, t.get());
        return base.empty() ? std::string() : base + suffix;
    };
    o.htmlDir = name(p.htmlDirname, "_html");
    o.textFile = name(p.textFilename, ".txt");
    o.sepPrefix = name(p.sepPrefix, "");
    o.html = p.html != 0 && !o.htmlDir.empty();
    // Pages of n entities need n of at least 1; any other mode (or a split
    // below 1) pages alphabetically.
    o.htmlMode = p.htmlOption == 0 ? 0 : p.htmlOption == 2 && p.htmlOptionSplitsize > 0 ? 2 : 1;
    o.htmlSplit = o.htmlMode == 2 ? p.htmlOptionSplitsize : 0;
    // Report switches the text reports on; Sep and Text only say where
    // they go, so a project with Report off writes none whatever Text says.
    o.separate = p.report != 0 && p.sep != 0 && !o.sepPrefix.empty();
    o.text = p.report != 0 && !p.sep && !o.textFile.empty();
    o.nothing = cpars_nothingWritten(o);
    // Text reports with no report selected would replace the old text by
    // an empty file: none is written beside the HTML, and the run says so.
    bool anySelected = false;
    for (const CparsReportOption& r : cpars_reportRows)
        if (r.value) anySelected = true;
    if (o.nothing.empty() && (o.text || o.separate) && !anySelected) {
        o.textNone = "it selects none of the text reports, so \"" + (o.text ? o.textFile : o.sepPrefix + ".*") +
                     "\" is left as it was";
        o.text = o.separate = false;
    }
    *out = o;
}

int cparsGenerateReport(ReportProgressCallback callback)
{
    CparsOutputs o;
    cparsOutputsGet(&o);
    cparsReportEnable();
    if (o.html) reportSetHtml(o.htmlDir.c_str(), o.htmlMode, o.htmlSplit);
    if (o.separate) {
        char* dir = nullptr;
        char* name = nullptr;
        filNameSplt(o.sepPrefix.c_str(), &dir, 0, &name);
        reportSetSeparate(dir, name);
        memFree(dir, "cparsGenerateReport");
        memFree(name, "cparsGenerateReport");
    }
    if (o.text) reportSetText(o.textFile.c_str());
    return reportGenerate(100, callback);
}

int cparsGenerateMetrics(ReportProgressCallback callback)
{
    CparsProject& p = cpars_project;
    std::string file = cpars_resolveIn(cpars_projectDir, p.metricsFilename.get());
    reportoutClear();
    return reportmetricsWrite(p.metricsFilename.set ? file.c_str() : nullptr, p.metricsTitles, 100, callback);
}

int cparsListfileRead(const char* file, std::vector<std::string>* paths)
{
    if (!file || !*file) return 1;
    std::string why;
    FILE* f = projListOpen(file, &why);
    if (!f) {
        pgmWarning(file, 0, ("source list cannot be read: " + why).c_str());
        return 1;
    }
    cpars_listParse(f, cpars_dirOf(file), paths);
    fclose(f);
    return 0;
}

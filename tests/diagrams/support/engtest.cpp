/*
 * Prepares what the diagram tests stand on: started modules, an open database of the shapes
 * fixture, and kind lists turned into plain vectors for comparing. The database is built by kenc
 * at the first successful open and its path kept in eng_db, so later opens in the same process
 * reuse it. An open is to be paired with engClose, which undoes its steps in reverse.
 */
#include "engtest.h"

#include "common/testfs.h"
#include "diagrams/attrib.h"
#include "diagrams/config.h"
#include "diagrams/kind.h"
#include "diagrams/main.h"
#include "diagrams/option.h"
#include "diagrams/prop.h"
#include "diagrams/view.h"

#include <cstdlib>
#include <cstring>

namespace {

std::string eng_db;  // the fixture's database, once made

}  // namespace

void engStart(void)
{
    mainInit();  // once per process; later calls return at once
}

bool engOpenShapes(std::string* why)
{
    engStart();
    if (eng_db.empty()) {
        // The folder goes when the program ends.
        static testfs::TempFolder folder("kwdiag-");
        const std::string& dir = folder.path();
        testfs::writeFile(dir + "/shapes.cpp",
                          testfs::readFile(std::string(KENWISE_SOURCE_DIR) + "/tests/diagrams/data/shapes.cpp"));
        std::string out;
        int status = testfs::runProgram("kenc", {"-db", "shapes.kdb", "shapes.cpp"}, dir, &out);
        if (status != 0) {
            *why = "kenc failed: " + out;
            return false;
        }
        // Set only after kenc succeeded, so a failed run leaves it empty and the next call builds
        // again.
        eng_db = dir + "/shapes.kdb";
    }
    int language = 0;
    if (pwDbOpen(eng_db.c_str(), &language, nullptr) != PW_OK) {
        *why = "cannot open " + eng_db;
        return false;
    }
    attribSignalDbOpen();
    kindSignalDbOpen();
    return true;
}

void engClose(void)
{
    // The finish signals go out while the database is still open.
    attribSignalFinish();
    kindSignalFinish();
    pwDbClose();
}

KdbrEntity* engEntity(const std::string& name)
{
    LS* all = pwEntityList(nullptr, nullptr, nullptr);
    KdbrEntity* found = nullptr;
    for (LSNODE* n = all->first; n && !found; n = n->next)
        if (name == pwEntityName(static_cast<KdbrEntity*>(n->element))) found = static_cast<KdbrEntity*>(n->element);
    lsDestroy(all);
    return found;
}

std::vector<int> engCodes(LS* kinds)
{
    std::vector<int> codes;
    for (LSNODE* n = kinds ? kinds->first : nullptr; n; n = n->next)
        codes.push_back(pwKindCode(static_cast<PwKind*>(n->element)));
    return codes;
}

LS* engElements(const std::string& text)
{
    LS* elements = kind_elementListNew();
    size_t start = 0;
    // Text without a comma gives one element, and "a,b" gives two. An empty part still adds an
    // element, so a trailing comma adds one more.
    for (;;) {
        size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        lsAdd(elements, LS_LAST, kind_listParse(part.c_str(), nullptr));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return elements;
}

LS* engKinds(const std::string& text)
{
    LS* elements = engElements(text);
    LS* kinds = kind_listEval(elements, nullptr);
    lsDestroy(elements);
    return kinds;
}

std::vector<int> engKindCodes(const std::string& text)
{
    LS* kinds = engKinds(text);
    std::vector<int> codes = engCodes(kinds);
    lsDestroy(kinds);
    return codes;
}

int engFakeMeasure(const char* text, int* width, int* height)
{
    *width = 7 * static_cast<int>(strlen(text));
    *height = 14;
    return 0;
}

// Zero means accepted: an entity gives 0 and null gives 1.
static int engAcceptHistory(KdbrEntity* entity) { return entity ? 0 : 1; }

const MainGlueHooks engAcceptingGlue = {nullptr, nullptr, nullptr, nullptr, engAcceptHistory, nullptr};

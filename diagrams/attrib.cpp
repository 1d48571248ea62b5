// Attribute tables and expansion. See attrib.h.
#include "diagrams/attrib.h"

#include "foundation/allocstr.h"
#include "foundation/mem.h"
#include "foundation/str.h"

#include <map>
#include <string>

namespace {

// An entry answers through callback or through kind: system entries set the callback, user entries
// set the kind. attrib_lookup tries the callback first, and an entry with neither has no value.
struct Attrib {
    const PwKind* kind = nullptr;
    std::string name;
    AttribLookupCallback callback = nullptr;
};

// Keyed by the lower-case name, so lookups ignore case and walks run in name
// order.
typedef std::map<std::string, Attrib> AttribTable;

struct AttribState {
    int uses = 0;
    AttribTable system;
    AttribTable user;
    bool userOpen = false;
};

AttribState as;

// Null gives the same key as an empty name. Defining and finding both go through here, so "Type"
// and "TYPE" meet at "type".
std::string attrib_key(const char* name)
{
    std::string s(name ? name : "");
    strLower(&s[0]);
    return s;
}

// The pointer leads into one of the maps, so it must not be kept across a call that redefines or
// clears entries, such as attribSignalDbOpen.
const Attrib* attrib_find(const char* name)
{
    std::string key = attrib_key(name);
    auto it = as.user.find(key);
    if (it != as.user.end()) return &it->second;
    it = as.system.find(key);
    return it == as.system.end() ? nullptr : &it->second;
}

}  // namespace

void attribInit(void)
{
    if (as.uses++ == 0) {
        lsInit();
        as.system.clear();
        attrib_defineSystem("library", attrib_lookupLibrary);
    }
}

void attribFinish(void)
{
    // The test for a positive count makes a surplus call harmless; only the call that matches the
    // first attribInit empties the tables.
    if (as.uses > 0 && --as.uses == 0) {
        as.system.clear();
        as.user.clear();
        lsFinish();
    }
}

void attribSignalDbOpen(void)
{
    // Entries point at kinds of the database that was open before, so they go before the new kinds
    // are listed.
    as.user.clear();
    as.userOpen = true;
    LS* kinds = pwAttribkindList(nullptr);
    for (LSNODE* n = kinds->first; n; n = n->next) {
        const PwKind* kind = static_cast<const PwKind*>(n->element);
        char* name = pwAttribkindInfo(kind, nullptr);
        if (name && *name) attrib_defineUser(kind, name);
        memFree(name, "attribSignalDbOpen");
    }
    lsDestroy(kinds);
}

void attribSignalFinish(void)
{
    as.user.clear();
    as.userOpen = false;
}

void attrib_defineSystem(const char* name, AttribLookupCallback callback)
{
    Attrib a;
    a.name = name ? name : "";
    a.callback = callback;
    as.system[attrib_key(name)] = a;
}

void attrib_defineUser(const PwKind* kind, const char* name)
{
    Attrib a;
    a.kind = kind;
    a.name = name ? name : "";
    as.user[attrib_key(name)] = a;
}

char* attrib_lookup(const char* name, void* library, KdbrEntity* entity)
{
    const Attrib* a = attrib_find(name);
    if (!a) return nullptr;
    char* value = nullptr;
    if (a->callback)
        value = a->callback(library, entity);
    else if (a->kind)
        value = pwAttribLookup(entity, a->kind, nullptr);
    // An empty value is freed and turned into null, so callers test one case only and attribExpand
    // drops the whole bracket.
    if (value && !*value) {
        memFree(value, "attrib_lookup");
        value = nullptr;
    }
    return value;
}

char* attrib_lookupLibrary(void*, KdbrEntity*) { return memStr("** all **", "attrib_lookupLibrary"); }

char* attribKind(const PwKind* kind) { return memStr(kind ? pwKindName(kind) : "", "attribKind"); }

char* attribExpand(const char* text, void* library, KdbrEntity* entity)
{
    ALLOCSTR* out = allocstrNew();
    const char* p = text ? text : "";
    while (*p) {
        if (p[0] == '\\' && p[1] == 'n') {
            allocstrAppendChar(out, '\n');
            p += 2;
            continue;
        }
        if (*p != '[') {
            allocstrAppendChar(out, *p++);
            continue;
        }
        const char* name = ++p;
        while (*p && *p != ']' && *p != ' ') p++;
        std::string attrName(name, static_cast<size_t>(p - name));
        // For "[type ]" the name is "type" and rest is " ", so a value "class" gives "class ".
        // Without a value neither part is written.
        const char* rest = p;
        while (*p && *p != ']') p++;
        char* value = attrib_lookup(attrName.c_str(), library, entity);
        if (value) {
            allocstrAppend(out, value);
            allocstrAppendN(out, rest, static_cast<size_t>(p - rest));
            memFree(value, "attribExpand");
        }
        // At the end of the text there is no bracket to step over, and stepping would run past the
        // terminator.
        if (*p == ']') p++;
    }
    return allocstrDecode(out);
}

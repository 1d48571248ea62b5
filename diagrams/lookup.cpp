// Entity lookup. See lookup.h.
#include "diagrams/lookup.h"

#include "database/pwclass.h"
#include "foundation/str.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {
int lookup_language = 0;

// Names in the order of the language's comparison: exact in C, else
// ignoring case.
struct NameLess {
    bool exact;
    bool operator()(const char* a, const char* b) const { return (exact ? strcmp(a, b) : strICmp(a, b)) < 0; }
};
}  // namespace

int entityLookup(const char* name, const char* fileName, uint32_t line, uint32_t column, int exactLine,
                 KdbrEntity** entity, uint32_t* foundLine)
{
    return pwEntityLookup(name, fileName, line, column, exactLine, entity, foundLine);
}

void lookupSignalDbOpen(int language) { lookup_language = language; }

LS* lookup_entitiesByName(const char* name, LS** list)
{
    LS* result = lsNew();
    if (name) {
        bool exact = pwLanguageIsC(lookup_language);
        LS* all = pwEntityList(nullptr, nullptr, nullptr);
        for (LSNODE* n = all->first; n; n = n->next) {
            KdbrEntity* e = static_cast<KdbrEntity*>(n->element);
            const char* s = pwEntityName(e);
            const char* l = pwEntityLongname(e);
            auto same = [&](const char* t) { return t && (exact ? strcmp(t, name) == 0 : strICmp(t, name) == 0); };
            if (same(s) || same(l)) lsAdd(result, LS_LAST, e);
        }
        lsDestroy(all);
    }
    if (list) *list = result;
    return result;
}

std::vector<std::string> lookup_nameParts(const char* name)
{
    std::vector<std::string> parts;
    if (!name) return parts;
    std::string text = name;
    size_t start = 0;
    auto trim = [](std::string t) {
        size_t a = t.find_first_not_of(" \t"), b = t.find_last_not_of(" \t");
        return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
    };
    for (;;) {
        size_t at = text.find("::", start);
        std::string part = trim(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (part.empty() && !(parts.empty() && at != std::string::npos && start == 0)) return {};
        if (!part.empty()) parts.push_back(part);
        if (at == std::string::npos) break;
        start = at + 2;
    }
    return parts;
}

LS* lookup_entitiesByFullName(const char* name, LS** list)
{
    std::vector<std::string> parts = lookup_nameParts(name);
    if (!name || !strstr(name, "::") || parts.empty()) return lookup_entitiesByName(name, list);
    LS* result = lsNew();
    bool exact = pwLanguageIsC(lookup_language);
    auto same = [&](const char* t, const std::string& want) {
        return t && (exact ? want == t : strICmp(t, want.c_str()) == 0);
    };
    LS* all = pwEntityList(nullptr, nullptr, nullptr);
    // A part left over on the left stands for a namespace; one that names a
    // class would have been among the entity's enclosing classes. The class
    // names are read when a part is first left over.
    std::set<const char*, NameLess> classes(NameLess{exact});
    bool classesRead = false;
    auto namesClass = [&](const std::string& part) {
        if (!classesRead) {
            classesRead = true;
            for (LSNODE* n = all->first; n; n = n->next) {
                KdbrEntity* e = static_cast<KdbrEntity*>(n->element);
                const char* s = pwEntityName(e);
                if (s && kdbEntityIsClass(e) && kdbEntityIsResolved(e)) classes.insert(s);
            }
        }
        return classes.count(part.c_str()) != 0;
    };
    for (LSNODE* n = all->first; n; n = n->next) {
        KdbrEntity* e = static_cast<KdbrEntity*>(n->element);
        bool match = same(pwEntityName(e), std::string(name)) || same(pwEntityLongname(e), std::string(name));
        if (!match && same(pwEntityName(e), parts.back())) {
            // The enclosing classes, innermost last, against the parts
            // before the name, from the right.
            std::vector<std::string> scope = lookup_nameParts(pwclassScope(e).c_str());
            size_t q = parts.size() - 1;
            match = scope.size() <= q;
            for (size_t k = 0; match && k < scope.size(); k++)
                match = same(scope[scope.size() - 1 - k].c_str(), parts[q - 1 - k]);
            for (size_t k = 0; match && k < q - scope.size(); k++) match = !namesClass(parts[k]);
        }
        if (match) lsAdd(result, LS_LAST, e);
    }
    lsDestroy(all);
    if (list) *list = result;
    return result;
}

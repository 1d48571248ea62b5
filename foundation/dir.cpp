/*
 * Reads all names into a vector, closes the folder, sorts, and only then builds the linked list,
 * so dirNext merely walks memory and later changes to the folder do not show. The list owns its
 * texts until dirClose frees them.
 */
#include "foundation/dir.h"

#include <algorithm>
#include <dirent.h>
#include <string>
#include <vector>

#include "foundation/fil.h"
#include "foundation/mem.h"

DIRLIST* dirOpen(const char* folder)
{
    if (!folder) return nullptr;
    DIR* d = opendir(folder);
    if (!d) return nullptr;
    std::vector<std::string> names;
    while (struct dirent* e = readdir(d)) names.emplace_back(e->d_name);
    closedir(d);
    std::sort(names.begin(), names.end());

    DIRLIST* list = static_cast<DIRLIST*>(memAlloc(sizeof(DIRLIST), "dirOpen"));
    list->folder = memStr(folder, "dirOpen");
    list->first = nullptr;
    // tail points at the link to fill next, so entries are appended in sorted order without a
    // special case for the first.
    DIRENTRY** tail = &list->first;
    for (const std::string& name : names) {
        DIRENTRY* e = static_cast<DIRENTRY*>(memAlloc(sizeof(DIRENTRY), "dirOpen"));
        e->name = memStr(name.c_str(), "dirOpen");
        e->path = nullptr;
        // The null path asks filName to allocate the text; the null extension keeps the name's
        // own, so "a" and "b.c" give "a/b.c".
        filName(folder, name.c_str(), nullptr, &e->path, 0);
        e->next = nullptr;
        *tail = e;
        tail = &e->next;
    }
    list->cursor = list->first;
    return list;
}

const char* dirNext(DIRLIST* list, bool fullPath)
{
    if (!list || !list->cursor) return nullptr;
    DIRENTRY* e = list->cursor;
    list->cursor = e->next;
    return fullPath ? e->path : e->name;
}

void dirClose(DIRLIST* list)
{
    if (!list) return;
    for (DIRENTRY* e = list->first; e;) {
        DIRENTRY* next = e->next;
        memFree(e->name, "dirClose");
        memFree(e->path, "dirClose");
        memFree(e, "dirClose");
        e = next;
    }
    memFree(list->folder, "dirClose");
    memFree(list, "dirClose");
}

// Prints the include graph a database draws: for every analysed file the
// files that include it, one "FILE<TAB>INCLUDER" line each by full path, and
// "FILE<TAB>" for a file nothing includes. bench/include-files.sh compares
// it with the compiler's own resolution of each #include.
#include "database/kdbkind.h"
#include "database/kdbr.h"
#include "database/pw.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: include_files DATABASE\n");
        return 2;
    }
    pwInit();
    if (pwDbOpen(argv[1], nullptr, nullptr) != PW_OK) {
        std::fprintf(stderr, "%s: not readable\n", argv[1]);
        return 1;
    }
    uint32_t n = 0;
    kdbrEntityCount(&n);
    for (uint32_t i = 1; i <= n; ++i) {
        KdbrEntity* e = kdbrEntityGet(i);
        int kind = int(kdbrEntityKind(e));
        if (kind != KDB_ENT_CODE_FILE && kind != KDB_ENT_HEADER_FILE) continue;
        KdbrEntity* own = kdbrEntityFile(e);
        const char* path = own ? kdbrEntityLongname(own) : nullptr;
        if (!path) continue;
        KdbrReferenceList* list = nullptr;
        uint32_t refs = kdbrReferenceList(e, &list, nullptr);
        bool any = false;
        for (uint32_t k = 1; k <= refs; k++) {
            KdbrReference* r = kdbrReferenceGet(list, k);
            if (kdbrReferenceKind(r) != KDB_REF_INCLUDEBY) continue;
            KdbrEntity* by = kdbrEntityFile(kdbrReferenceEntity(r));
            const char* from = by ? kdbrEntityLongname(by) : nullptr;
            if (!from) continue;
            std::printf("%s\t%s\n", path, from);
            any = true;
        }
        kdbrReferenceListFree(list);
        if (!any) std::printf("%s\t\n", path);
    }
    pwDbClose();
    pwFinish();
    return 0;
}

// clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -I. tests/database/fuzz/fuzz_reader.cpp database/kdbr.cpp database/kdbr_entity.cpp database/res.cpp database/kdbrf.cpp database/kdbkind.cpp foundation/*.cpp -o fuzz_reader && ./fuzz_reader -max_len=4096
//
// Fuzz target over the database reader: every input is written to a scratch
// file, opened, and every query is run over whatever loaded. Not part of the
// normal build; run it by hand from the top of the source tree.
#include "database/kdbr.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string scratch()
{
    static std::string path;
    if (path.empty()) {
        const char* dir = getenv("TMPDIR");
        std::string t = std::string(dir && *dir ? dir : "/tmp") + "/kdbrfuzzXXXXXX";
        int fd = mkstemp(&t[0]);
        if (fd >= 0) close(fd);
        path = t;
    }
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string path = scratch();
    FILE* fp = fopen(path.c_str(), "wb");
    if (!fp) return 0;
    if (size) fwrite(data, 1, size, fp);
    fclose(fp);
    if (kdbrSetInput(path.c_str()) != KDBR_OK) return 0;
    uint32_t n = kdbrEntityCount(nullptr);
    for (uint32_t i = 1; i <= n; i++) {
        KdbrEntity* e = kdbrEntityGet(i);
        // A walk up the parents must end within the entity count.
        uint32_t up = 0;
        for (KdbrEntity* p = kdbrEntityParent(e); p; p = kdbrEntityParent(p))
            if (++up > n) abort();
        kdbrEntityFile(e);
        for (int t = 0; t <= 9; t++) kdbrEntityFlagTest(e, t);
        for (uint32_t id = 0; id < 18; id++) kdbrEntityMetric(e, id);
        for (uint32_t line = 0; line < 8; line++) kdbrLineActive(e, line);
        KdbrReferenceList* l = nullptr;
        uint32_t c = kdbrReferenceList(e, &l, nullptr);
        for (uint32_t k = 1; k <= c; k++) {
            KdbrReference* r = kdbrReferenceGet(l, k);
            kdbrReferenceEntity(r);
            kdbrReferenceFile(r);
        }
        kdbrReferenceListFree(l);
        if (kdbEntityIsFile(e)) {
            kdbrEntityLookupNear(e, kdbrEntityName(e), 3, 1, nullptr);
            kdbrFileLookup(kdbrEntityLongname(e));
        }
    }
    for (uint32_t id = 0; id < 18; id++) kdbrProjectMetric(id);
    kdbrReset();
    return 0;
}

// Fuzz target over the database reader: every input is written to a scratch
// file, opened, and every query is run over whatever loaded. Built by
// scripts/fuzz.sh (KENWISE_FUZZ); run: bash scripts/fuzz.sh fuzz_reader, which
// seeds the corpus with small databases that kenc writes.
#include "database/kdbr.h"
#include "tests/analyzer/fuzz/fuzz_scratch.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzscratch::begin("kwfuzzdb");
    std::string path = fuzzscratch::write("in.kdb", data, size);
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

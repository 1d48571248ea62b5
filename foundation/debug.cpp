/*
 * Holds the settings as a vector of slots: a module and flag, the text of the value and, once
 * registered, the variable it drives. debugArgs turns switch words into slots and debugRegister
 * binds a variable to its slot; whichever comes second applies the value. Among competing
 * command-line settings the later one wins, and a setting for ALL also stays as a slot of its own
 * for flags registered afterwards.
 */
#include "foundation/debug.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

// The registry must not allocate through the mem module: the allocator reads
// its own switches from here on its first call, and the command line has to
// be recorded before that.

namespace {

const size_t kNameMax = 250;

struct DebugSlot {
    std::string module;  // upper-cased
    std::string flag;    // upper-cased
    std::string value;
    int type;
    // Null until debugRegister binds it. Later settings write through this pointer, so the
    // variable has to outlive the registry's use.
    int* variable;
};

std::vector<DebugSlot> g_slots;

std::string debug_upper(const char* s, size_t n)
{
    std::string out(s, n < kNameMax ? n : kNameMax);
    for (char& c : out) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string debug_upper(const char* s) { return debug_upper(s, strlen(s)); }

DebugSlot* debug_find(const std::string& module, const std::string& flag)
{
    for (DebugSlot& slot : g_slots)
        if (slot.module == module && slot.flag == flag) return &slot;
    return nullptr;
}

// A null variable is normal here: the setting was read before its flag was registered, and the
// slot keeps the text until then.
void debug_apply(const std::string& value, int type, int* variable)
{
    if (!variable || type != DEBUG_TYPE_BOOL) return;
    std::string v = debug_upper(value.c_str());
    if (v == "TRUE" || v == "ON" || v == "YES" || v == "1")
        *variable = 1;
    else if (v == "FALSE" || v == "OFF" || v == "NO" || v == "0")
        *variable = 0;
}

// "mem:check=1" gives MEM, CHECK and "1"; "mem:check" gives the value "on". A word without a
// colon, or with an empty module or flag, is dropped silently.
void debug_record(const char* word)
{
    const char* colon = strchr(word, ':');
    if (!colon || colon == word) return;
    const char* flagStart = colon + 1;
    const char* eq = strchr(flagStart, '=');
    size_t flagLen = eq ? static_cast<size_t>(eq - flagStart) : strlen(flagStart);
    if (flagLen == 0) return;
    std::string module = debug_upper(word, static_cast<size_t>(colon - word));
    std::string flag = debug_upper(flagStart, flagLen);
    std::string value = eq ? std::string(eq + 1) : std::string("on");
    if (value.size() > kNameMax) value.resize(kNameMax);

    if (module == "ALL") {
        // Every setting for ALL reaches every module that reads the flag, also
        // when an earlier ALL setting already made the ALL slot; a later
        // setting of one module's own flag still overrides it.
        bool haveAllSlot = false;
        for (DebugSlot& slot : g_slots) {
            if (slot.flag != flag) continue;
            slot.value = value;
            debug_apply(value, slot.type, slot.variable);
            if (slot.module == "ALL") haveAllSlot = true;
        }
        if (!haveAllSlot) g_slots.push_back({module, flag, value, 0, nullptr});
        return;
    }
    if (DebugSlot* slot = debug_find(module, flag)) {
        slot->value = value;
        debug_apply(value, slot->type, slot->variable);
        return;
    }
    g_slots.push_back({module, flag, value, 0, nullptr});
}

bool debug_isSwitchWord(const char* w) { return strcasecmp(w, "-DEBUG") == 0 || strcasecmp(w, "-QMSDEBUG") == 0; }

}  // namespace

void debugArgs(int* argc, char** argv)
{
    if (!argc || !argv || *argc < 1) return;
    int n = *argc;
    int out = 1;
    // Compacts in place, which works because out never passes i. With "p -DEBUG m:f x", x moves to
    // argv[1] and *argc becomes 2. A switch as the last word is removed and records nothing.
    for (int i = 1; i < n; ++i) {
        if (argv[i] && debug_isSwitchWord(argv[i])) {
            if (i + 1 < n && argv[i + 1]) debug_record(argv[i + 1]);
            ++i;
            continue;
        }
        argv[out++] = argv[i];
    }
    *argc = out;
    argv[out] = nullptr;
}

void debugRegister(const char* module, const char* flag, int type, int* variable)
{
    if (!module || !flag) return;
    std::string m = debug_upper(module);
    std::string f = debug_upper(flag);
    if (m == "ALL" || f == "ALL") return;
    if (DebugSlot* slot = debug_find(m, f)) {
        slot->type = type;
        slot->variable = variable;
        debug_apply(slot->value, type, variable);
        return;
    }
    std::string env = std::string("DEBUG_") + module + "_" + flag;
    // Reached only without a slot for this flag, and it comes before any ALL setting. The
    // variable's presence is enough; its text is not read.
    if (getenv(env.c_str())) {
        if (variable) *variable = 1;
        return;
    }
    // "NONE" matches no boolean word, so applying it leaves the variable alone. The ALL slot is
    // looked up after the push because growing the vector may move the slots.
    g_slots.push_back({m, f, "NONE", type, variable});
    if (DebugSlot* all = debug_find("ALL", f)) debug_apply(all->value, type, variable);
}

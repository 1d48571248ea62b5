// C data member references against the compiler's own binding: reads the
// sites that bench/c-member-truth.py wrote (file, line, column, member, the
// field's declaration "file:line", written, in a macro's use) and, for each,
// the references the database records there to an entity of the member's
// name (Set, Use, Modify, or the Call through a function-pointer member)
// from a function or, for a file-scope initializer, from the file. A site is
// right when one of them reaches a member object the database declares at
// the field's file and line; wrong when none does but one reaches another
// entity the database declares (a member of another struct, a member of
// this name declared elsewhere, an object); other when they reach only an
// unknown member, or nothing is recorded. Prints the counts for every site
// and for the sites written at their site (a macro's body makes the others:
// the source shows only the macro's use there), and writes the sites not
// right, LIMIT of them (all when LIMIT is absent), with what the database
// reached and the source line, to LISTING.
//
// A site written at its site is matched at its column first (the database
// counts columns from 0, clang from 1), then anywhere on its line. A site a
// macro's use holds stands at the macro's name in clang's truth, and its
// reference may stand anywhere from there to the parenthesis that closes
// the use (at the member's name where an argument spells it, past the
// parenthesis where the macro's body does): every line between is read.
//
// usage: c_member_bench DATABASE TRUTH LISTING [LIMIT]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "bench/cppgtest.h"
#include "bench/dbwalk.h"

namespace {

struct Site {
    std::string file, name, declared;
    unsigned line = 0, column = 0;
    unsigned lastLine = 0;  // the last line its reference may stand on
    bool macro = false;     // made by a macro's body
    bool use = false;       // a macro's use holds it
};

struct Recorded {
    KdbrEntity* entity;
    unsigned column;  // from 0
};

enum Outcome { RIGHT, WRONG, OTHER, OUTCOMES };

// What a listing shows of an entity the database reached.
std::string shown(KdbrEntity* e, dbwalk::Declarations& declarations)
{
    std::string what = kdbKindName(int(kdbrEntityKind(e)));
    const char* longname = kdbrEntityLongname(e);
    what += std::string(" ") + (longname ? longname : kdbrEntityName(e));
    const auto& places = declarations.of(e);
    if (!places.empty()) what += " (" + places.front() + ")";
    return what;
}

}  // namespace

int main(int argc, char** argv)
{
    if (int status = dbwalk::openInput(argc, argv, 4, "c_member_bench DATABASE TRUTH LISTING [LIMIT]")) return status;
    long limit = argc > 4 ? std::strtol(argv[4], nullptr, 10) : -1;
    // Every data reference from a function or a file, by (file, line, name).
    std::map<std::tuple<std::string, unsigned, std::string>, std::vector<Recorded>> recorded;
    dbwalk::references(
        [](KdbrEntity* e) { return kdbEntityIsFunction(e) || kdbEntityIsFile(e); },
        [](uint32_t kind) {
            return kind == KDB_REF_SET || kind == KDB_REF_USE || kind == KDB_REF_MODIFY || kind == KDB_REF_CALL;
        },
        [&](KdbrReference* r, KdbrEntity* to, const char* path) {
            recorded[{path, kdbrReferenceLine(r), kdbrEntityName(to)}].push_back(Recorded{to, kdbrReferenceColumn(r)});
        });

    std::vector<Site> sites;
    cppgtest::UseEnds uses;
    for (auto& f : cppgtest::readRows(argv[2])) {
        f.resize(7);
        Site s;
        s.file = f[0];
        s.line = unsigned(std::strtoul(f[1].c_str(), nullptr, 10));
        s.column = unsigned(std::strtoul(f[2].c_str(), nullptr, 10));
        s.name = f[3];
        s.declared = f[4];
        s.macro = f[5] == "macro";
        s.use = f[6] == "use";
        s.lastLine = s.use ? std::max(s.line, uses.end(s.file, s.line, s.column)) : s.line;
        sites.push_back(s);
    }

    dbwalk::Declarations declarations;
    std::vector<unsigned> all(OUTCOMES), written(OUTCOMES);
    std::vector<std::pair<const Site*, std::string>> notRight;
    for (const Site& s : sites) {
        std::vector<Recorded> candidates;
        for (unsigned line = s.line; line <= s.lastLine; ++line) {
            auto it = recorded.find({s.file, line, s.name});
            if (it != recorded.end()) candidates.insert(candidates.end(), it->second.begin(), it->second.end());
        }
        if (!s.use) {
            std::vector<Recorded> atColumn;
            for (const Recorded& r : candidates)
                if (r.column + 1 == s.column) atColumn.push_back(r);
            if (!atColumn.empty()) candidates.swap(atColumn);
        }
        Outcome outcome = OTHER;
        std::string reached = candidates.empty() ? "nothing" : "";
        for (const Recorded& r : candidates) {
            if (kdbEntityIsUnknown(r.entity)) {
                if (reached.empty()) reached = "an unknown member";
                continue;
            }
            const auto& places = declarations.of(r.entity);
            if (kdbEntityIsMember(r.entity) && kdbEntityIsObject(r.entity) &&
                std::find(places.begin(), places.end(), s.declared) != places.end()) {
                outcome = RIGHT;
                break;
            }
            if (outcome != WRONG) {
                outcome = WRONG;
                reached = shown(r.entity, declarations);
            }
        }
        all[outcome]++;
        if (!s.macro) written[outcome]++;
        if (outcome != RIGHT) notRight.push_back({&s, reached});
    }

    auto print = [](const char* title, const std::vector<unsigned>& v) {
        unsigned total = v[RIGHT] + v[WRONG] + v[OTHER];
        auto pct = [&](unsigned k) { return total ? 100.0 * k / total : 0.0; };
        std::printf("%-22s %7u %7u %6.1f%% %7u %6.1f%% %7u %6.1f%%\n", title, total, v[RIGHT], pct(v[RIGHT]),
                    v[WRONG], pct(v[WRONG]), v[OTHER], pct(v[OTHER]));
    };
    std::printf("%-22s %7s %15s %15s %15s\n", "member references", "sites", "right", "wrong", "other");
    print("all", all);
    print("written at their site", written);

    std::sort(notRight.begin(), notRight.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first->file, a.first->line, a.first->column) <
               std::tie(b.first->file, b.first->line, b.first->column);
    });
    FILE* out = std::fopen(argv[3], "w");
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    size_t shownCount = limit < 0 ? notRight.size() : std::min(notRight.size(), size_t(limit));
    std::fprintf(out, "sites not right (%zu, %zu shown): file:line:column member (declared at; made by a macro's body) "
                 "reached | source line\n", notRight.size(), shownCount);
    for (size_t i = 0; i < shownCount; ++i) {
        const Site& s = *notRight[i].first;
        std::fprintf(out, "  %s:%u:%u %s (%s%s) %s | %s\n", s.file.c_str(), s.line, s.column, s.name.c_str(),
                     s.declared.c_str(), s.macro ? "; macro" : "", notRight[i].second.c_str(),
                     cppgtest::sourceLine(s.file, s.line).c_str());
    }
    std::fclose(out);
    kdbrReset();
    return 0;
}

// Compiler definitions: the "*.cfg" files of the installation folder
// conf/kenwise/compilers, each a key and value file (see proj.h) with the
// keys Compiler (display name; last one counts; blanks and tabs around it
// dropped), Macro (one macro definition text per line), Has (what one of the
// compiler's #if query operators answers, "__has_builtin(__builtin_expect)"
// or "__has_cpp_attribute(nodiscard)=201907L"; see macroCompilerHas), Ignore
// (a word the lexer skips), Type (a word read as a type name) and Extension
// (kept, not applied).
//
// Applying a definition hands its macros to the macro module's compiler
// table and its words to the lexer. A file that cannot be read, or has no
// Compiler key, is passed over; an unknown name applies nothing.
#ifndef KENWISE_PROJECT_COMP_H
#define KENWISE_PROJECT_COMP_H

#include "foundation/ls.h"

// One definition, owned by whoever loaded it (comp_defnFree). Each list is
// an LS of owned texts in file order, or null when the file lacks the key.
struct CompDefn {
    char* path;
    char* name;
    LS* Macro;
    LS* Has;
    LS* Type;
    LS* Ignore;
    LS* Extension;
};

// The default display name (a constant): the GNU definition for x86-64
// Linux that the installation ships.
const char* compDefault(void);

// The display names of every definition, sorted (strcmp) and each once.
// The array and its names belong to the module until the next call.
void compList(char*** names, int* count);

// The definitions folder (a directory path ending in "/"); freed by the
// caller with memFree.
char* comp_dirName(void);
// Full paths of the folder's definition files (name of at least four
// characters ending in ".cfg", any letter case), in name order; empty when
// the folder cannot be read. The list owns its texts.
LS* comp_dirList(void);

void comp_defnAlloc(CompDefn** out);
// 0 and a new record in *out, or 1 and null when the file cannot be opened.
int comp_defnLoad(const char* path, CompDefn** out);
void comp_defnFree(CompDefn* defn);

// Applies the first definition (folder order) whose display name equals
// name exactly.
void compApply(const char* name);

#endif

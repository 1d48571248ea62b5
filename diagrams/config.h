// View configuration file: the file that declares the options, views,
// subviews and property definitions the diagram engine can draw. It is read
// at each database open.
//
// Location: the name as given when a regular file of that name exists
// (absolute, or relative to the current directory); else
// "conf/kenwise/configs/<name>" below the installation directory.
//
// Syntax (keywords OPTION, VIEW, SUBVIEW and view kinds in any letter case;
// "#" starts a comment to the end of the line; CR is a blank):
//   Key: items, items;                 a definition (file level or in a view)
//   Key: selector = items;             ... for the kinds of the selector only
//   OPTION "name" [Global, Default] = "value" ;  or  { definitions } [;]
//   Decl VIEW "name" { definitions, options, SUBVIEW [name] { ... } } [;]
// An item is a word, a string in double quotes or a parenthesised list.
//
// The first error ends the parse; what was built before it stays. Messages:
//   "Syntax Error in config file '<path>' at line <n> at token '<text>'"
//   "Error in config file '<path>' at line <n>\n<detail>" with the details
//       "Unknown view kind '<word>'", "Duplicate subview '<name>'",
//       "Duplicate unnamed subview", "Unknown option modifier '<word>'"
//   "unable to open config file '<path>'"
// Line numbers are those of the token at fault (1-based; line feeds inside
// strings count). Parentheses nest at most CONFIG_MAX_NESTING deep.
//
// The debug switch "config" "pars" traces the rules on standard output.
#ifndef KENWISE_DIAGRAMS_CONFIG_H
#define KENWISE_DIAGRAMS_CONFIG_H

#include <cstddef>

struct OptionList;

enum {
    CONFIG_OK = 0,
    CONFIG_ERR_OPEN = 1,  // the file could not be read; the models are unchanged
    CONFIG_ERR_PARSE = 2  // a syntax or semantic error; see the error text
};

enum { CONFIG_MAX_NESTING = 100 };

void configInit(void);
void configFinish(void);

// Reads a view configuration file. *errorText (when given) is null on
// success, else the message: the module's own text, valid until the next
// read. A null name does nothing at all (the previous views stay) and
// answers CONFIG_OK. Before parsing, the property contexts, the view table
// and the file-level option list are reset.
int configAnalyze(const char* fileName, const char** errorText);
// As configAnalyze, with the file's content given in memory; path is the
// name the messages show.
int configAnalyzeBuffer(const char* path, const char* data, size_t size, const char** errorText);
// The message of the last read (null after a success).
const char* configError(void);
// The file-level option list of the last read.
OptionList* configFileOptions(void);

#endif

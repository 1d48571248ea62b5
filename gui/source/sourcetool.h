// User tools run from a source view's popup: which tools the popup offers
// (settings sections "TOOL_MENU", "POPUP_TOOL_MENU", "TOOL_PARAMETER") and
// the argument vector a tool is started with.
//
// A parameter template is first split into words (blanks separate, quotes
// group, as the platform layer splits command lines); each word is then cut
// by the source line tokenizer and rebuilt token by token: DeclFile,
// DeclLine, DeclCol, CurFile, CurLine and CurCol (compared ignoring case) are
// replaced by their values, "$" tokens are dropped, every other token stays.
// A substituted file name therefore stays one argument whatever it holds
// (blanks, ";", quotes): nothing is ever handed to a shell.
#ifndef KENWISE_GUI_SOURCE_SOURCETOOL_H
#define KENWISE_GUI_SOURCE_SOURCETOOL_H

#include <string>
#include <vector>

class SettingsFile;

struct SourceToolValues {
    std::string declFile;  // empty: adds nothing
    long declLine = 0;
    std::string curFile;
    long curLine = 0;
    int curCol = 0;
};

// The arguments of a tool for the template and values.
std::vector<std::string> sourceToolArguments(const std::string& parameterTemplate, const SourceToolValues& values);

struct SourceToolItem {
    int number;         // the tool's number n: menu id 3000 + n
    std::string label;  // its "TOOL_MENU" text
    bool needsDecl;     // its parameters mention $D/$d (a declaration)
    bool needsCur;      // its parameters mention $C/$c (the current position)
};

// The tools the popups offer, in "POPUP_TOOL_MENU" order; numbers outside
// the "TOOL_MENU" list add nothing.
std::vector<SourceToolItem> sourcePopupTools(const SettingsFile& settings);

// The command and arguments of tool n; false when the tool has no
// "TOOL_PARAMETER" entry (such a tool is not run).
bool sourceToolCommand(const SettingsFile& settings, int n, const SourceToolValues& values, std::string* command,
                       std::vector<std::string>* arguments);

#endif

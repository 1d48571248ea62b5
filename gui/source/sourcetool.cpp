/*
 * Reads the numbered user tools from the settings and turns a tool's parameter template into
 * arguments. The popup list and the launch meet in the tool number: sourcePopupTools puts it in
 * each item, and sourceToolCommand uses it as the settings key. Nothing is kept between calls, so
 * each call sees the settings as they are then.
 */
#include "gui/source/sourcetool.h"

#include "gui/main/guiplatform.h"
#include "gui/main/settingsfile.h"
#include "gui/main/sourcetoken.h"

#include <strings.h>

namespace {

bool mentions(const std::string& text, char lower)
{
    // Writing the bound as i + 1 keeps text[i + 1] inside the string and stops an empty text from
    // wrapping size() - 1 around.
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '$' && (text[i + 1] == lower || text[i + 1] == lower - 'a' + 'A')) return true;
    return false;
}

}  // namespace

std::vector<std::string> sourceToolArguments(const std::string& tmpl, const SourceToolValues& v)
{
    std::vector<std::string> args;
    for (const std::string& word : launchSplitWords(tmpl)) {
        std::string arg;
        // With curLine 12, the word "+$CurLine" becomes "+12".
        for (const std::string& t : sourceSplitWords(word)) {
            const char* s = t.c_str();
            if (strcasecmp(s, "DeclFile") == 0)
                arg += v.declFile;
            else if (strcasecmp(s, "DeclLine") == 0)
                arg += std::to_string(v.declLine);
            else if (strcasecmp(s, "DeclCol") == 0)
                arg += "1";
            else if (strcasecmp(s, "CurFile") == 0)
                arg += v.curFile;
            else if (strcasecmp(s, "CurLine") == 0)
                arg += std::to_string(v.curLine);
            else if (strcasecmp(s, "CurCol") == 0)
                arg += std::to_string(v.curCol);
            else if (t != "$")
                arg += t;
        }
        // Pushed even when empty, so an empty declFile does not shift the arguments after it.
        args.push_back(arg);
    }
    return args;
}

std::vector<SourceToolItem> sourcePopupTools(const SettingsFile& settings)
{
    std::vector<std::string> names;
    // The first missing number ends the list: with entries 1, 2 and 4, only 1 and 2 are read.
    for (int i = 1;; ++i) {
        std::string name;
        if (!settings.ReadString("TOOL_MENU", std::to_string(i), name)) break;
        names.push_back(name);
    }
    std::vector<SourceToolItem> items;
    for (int i = 1;; ++i) {
        int n = 0;
        std::string key = std::to_string(i);
        std::string text;
        if (!settings.ReadString("POPUP_TOOL_MENU", key, text)) break;
        // An unusable entry is skipped without ending the list; the range check keeps names[n - 1]
        // valid.
        if (!settings.ReadInt("POPUP_TOOL_MENU", key, &n) || n < 1 || static_cast<size_t>(n) > names.size()) continue;
        std::string params;
        settings.ReadString("TOOL_PARAMETER", std::to_string(n), params);
        items.push_back({n, names[n - 1], mentions(params, 'd'), mentions(params, 'c')});
    }
    return items;
}

bool sourceToolCommand(const SettingsFile& settings, int n, const SourceToolValues& values, std::string* command,
                       std::vector<std::string>* arguments)
{
    std::string cmd, params;
    settings.ReadString("TOOL_COMMAND", std::to_string(n), cmd);
    // On failure neither output has been written.
    if (!settings.ReadString("TOOL_PARAMETER", std::to_string(n), params)) return false;
    if (command) *command = cmd;
    if (arguments) *arguments = sourceToolArguments(params, values);
    return true;
}

// The main frame's decisions that need no window.
#include "gui/main/mainlogic.h"

#include "gui/main/guiplatform.h"
#include "gui/main/settingsfile.h"

#include <algorithm>
#include <charconv>
#include <sys/stat.h>

// Makes the main frame's decisions from plain values, so that the windows only have to act on the
// answers: what a state enables, what a client's text means, which settings outlast a run. The
// functions keep no state between calls; what they change is the list, settings or result the
// caller passes in. Settings go round in a loop: the read fills a MainSettings, passing stored
// projects through the same add step that serves new ones, and the close writes the list and
// window geometry back. That step bounds the list, so it fits the eight keys written.
int mainRuleEnabled(MainMenuRule rule, const MainMenuState& s)
{
    switch (rule) {
    case MainMenuRule::Project: return s.project ? 1 : 0;
    case MainMenuRule::Database: return s.database ? 1 : 0;
    case MainMenuRule::Classes: return s.database && s.classCount > 0 ? 1 : 0;
    case MainMenuRule::HtmlReport: return s.htmlReport ? 1 : 0;
    case MainMenuRule::TextReport: return s.textReport ? 1 : 0;
    case MainMenuRule::Always: break;
    }
    return -1;
}

// Without a database the count is ignored. The results are string literals, so the caller has
// nothing to free.
const char* mainStatusText(bool database, long entityCount)
{
    if (!database) return "";
    return entityCount == 0 ? "Database does not yet contain any parsed information"
                            : "Right Click Over an Entity for More Options";
}

std::string mainClientShort(const char* text)
{
    // A null text counts as empty, because std::string must not be built from a null pointer.
    std::string s(text ? text : "");
    // The dots come on top of the 200 characters, so a text of 201 gives 203, while one of exactly
    // 200 passes unchanged.
    if (s.size() > 200) s = s.substr(0, 200) + "...";
    return s;
}

std::string mainClientProjectPath(const std::string& text)
{
    return text.find(".kdc") == std::string::npos ? text + ".kdc" : text;
}

std::vector<std::string> mainSelectionWords(const std::string& text)
{
    // Starting with one empty word keeps words.back() valid from the first character on, and gives
    // an empty text its one word.
    std::vector<std::string> words(1);
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            // Inside quotes a backslash is dropped only before a quote or another backslash;
            // elsewhere it stays as ordinary text.
            if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\'))
                words.back() += text[++i];
            else if (c == '"')
                quoted = false;
            else
                words.back() += c;
        } else if (c == ' ') {
            // A blank after the fourth word ends the scan: "f a.c 12 3 x" loses the x. Two blanks
            // in a row leave an empty word between them.
            if (words.size() == 4) break;
            words.emplace_back();
        } else if (c == '"') {
            // The quote marks are not kept and do not end the word: a"b c"d is the single word ab
            // cd.
            quoted = true;
        } else {
            words.back() += c;
        }
    }
    return words;
}

bool mainParseIntInRange(const std::string& text, int lo, int hi, int* out)
{
    // A text of blanks alone leaves both positions at npos, so testing the first is enough.
    size_t b = text.find_first_not_of(" \t"), e = text.find_last_not_of(" \t");
    if (b == std::string::npos) return false;
    const char *first = text.data() + b, *last = text.data() + e + 1;
    if (*first == '+') ++first;
    long long v = 0;
    auto r = std::from_chars(first, last, v);
    // Parsing as long long lets a value too big for int, such as 3000000000, fail the range test
    // instead of wrapping; one too big even for long long sets r.ec. The pointer test rejects
    // "12a", where parsing stops before the end.
    if (r.ec != std::errc() || r.ptr != last || v < lo || v > hi) return false;
    *out = int(v);
    return true;
}

std::string EscapeMenuLabel(const std::string& text)
{
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '&') out += '&';
    }
    return out;
}

void mainRecentAdd(std::vector<std::string>& recent, const std::string& path)
{
    if (path.empty()) return;
    // Removing the equal entry before appending makes a reopened project the newest: a, b, c with
    // a added becomes b, c, a. The path must not refer to an element of the list itself, since the
    // erase moves the elements.
    recent.erase(std::remove(recent.begin(), recent.end(), path), recent.end());
    recent.push_back(path);
    while (recent.size() > MAIN_RECENT_MAX) recent.erase(recent.begin());
}

void mainRecentWrite(SettingsFile& settings, const std::vector<std::string>& recent)
{
    // Runs over all eight keys, not just the list's length: with five entries, "0" to "4" are
    // written and "5" to "7" deleted, so old paths do not come back at the next start.
    for (int i = 0; i < MAIN_RECENT_MAX; ++i) {
        std::string key = std::to_string(i);
        if (size_t(i) < recent.size())
            settings.WriteString("PAST_PROJECTS", key, recent[size_t(i)]);
        else
            settings.DeleteKey("PAST_PROJECTS", key);
    }
}

void mainSettingsRead(const SettingsFile& s, MainSettings& out)
{
    out.recent.clear();
    // Keys are read from "0" up, oldest first, the order mainRecentAdd expects. Dropped paths
    // leave no gaps in the list.
    for (int i = 0; i < MAIN_RECENT_MAX; ++i) {
        std::string path;
        if (s.ReadString("PAST_PROJECTS", std::to_string(i), path) && guiFileExists(path))
            mainRecentAdd(out.recent, path);
    }
    s.ReadString("TEXT_BROWSER", "text_browser", out.textBrowser);
    s.ReadString("PDF_BROWSER", "pdf_browser", out.pdfBrowser);
    s.ReadString("BANNER_TEXT", "header", out.headerBanner);
    s.ReadString("BANNER_TEXT", "footer", out.footerBanner);
    s.ReadInt("USE_BANNER", "footer", &out.printFooter);
    s.ReadInt("USE_BANNER", "header", &out.printHeader);
    s.ReadString("SOURCE_EDITOR", "source_editor", out.sourceEditor);
    s.ReadInt("SOURCE_FONT", "source_font", &out.sourceFontSize);
    s.ReadString("HTML_BROWSER", "browser", out.htmlBrowser);
    // A program's name never begins with a blank (a hand-edited "key =  x").
    for (std::string* program : {&out.textBrowser, &out.pdfBrowser, &out.sourceEditor, &out.htmlBrowser})
        program->erase(0, program->find_first_not_of(' '));
    s.ReadInt("MAIN_VIEWS_ONOPEN", "show", &out.openMainViews);
    s.ReadFloat("PRINT_BOX_OFFSET", "offset", &out.boxOffset);
    s.ReadFloat("MARGIN", "lr", &out.marginLR);
    s.ReadFloat("MARGIN", "tb", &out.marginTB);
    s.ReadInt("MARGIN", "cut", &out.printCut);
    // The poster print preferences store the title flag as "title"; "print"
    // is read first so that a settings file holding only that key still
    // counts, and "title" wins where both stand.
    s.ReadInt("MARGIN", "print", &out.printTitle);
    s.ReadInt("MARGIN", "title", &out.printTitle);
    // Places and sizes are clamped to what a screen can hold: the window and
    // the list's columns are sized from them and their sums must not overflow.
    s.ReadInt("LOCATOR", "posx", &out.posx, -MAIN_GEOMETRY_MAX, MAIN_GEOMETRY_MAX);
    s.ReadInt("LOCATOR", "posy", &out.posy, -MAIN_GEOMETRY_MAX, MAIN_GEOMETRY_MAX);
    s.ReadInt("LOCATOR", "lheight", &out.lheight, 0, MAIN_GEOMETRY_MAX);
    s.ReadInt("LOCATOR", "lwidth", &out.lwidth, 0, MAIN_GEOMETRY_MAX);
    s.ReadInt("LOCATOR", "viewtypew", &out.viewtypew, 0, MAIN_COLUMN_WIDTH_MAX);
    s.ReadInt("LOCATOR", "viewfilew", &out.viewfilew, 0, MAIN_COLUMN_WIDTH_MAX);
    s.ReadInt("LOCATOR", "viewentw", &out.viewentw, 0, MAIN_COLUMN_WIDTH_MAX);
    s.ReadInt("LOCATOR", "viewdeclaredinw", &out.viewdeclaredinw, 0, MAIN_COLUMN_WIDTH_MAX);
}

void mainSettingsWriteOnClose(SettingsFile& s, const MainSettings& v, bool iconized)
{
    s.WriteFloat("PRINT_BOX_OFFSET", "offset", v.boxOffset);
    mainRecentWrite(s, v.recent);
    // The offset and recent list are already written here; an iconized window leaves the stored
    // place and sizes as they were.
    if (iconized) return;
    s.WriteInt("LOCATOR", "posx", v.posx);
    s.WriteInt("LOCATOR", "posy", v.posy);
    // A size of 0 or less is skipped, so the value stored earlier stays. Positions do not pass
    // through here, as they may be 0 or negative.
    auto positive = [&](const char* key, int value) {
        if (value > 0) s.WriteInt("LOCATOR", key, value);
    };
    positive("lheight", v.lheight);
    positive("lwidth", v.lwidth);
    positive("viewtypew", v.viewtypew);
    positive("viewfilew", v.viewfilew);
    positive("viewentw", v.viewentw);
    positive("viewdeclaredinw", v.viewdeclaredinw);
}

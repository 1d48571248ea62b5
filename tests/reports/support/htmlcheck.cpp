/*
 * Finds broken links in a folder of HTML pages by scanning the text, without building a document
 * tree. A small tag scanner turns a page into tags with their attributes, and the anchor and link
 * collectors each filter that result. The checker lists the pages first, then splits every
 * internal link at its "#" and looks up the page part in that list and the fragment among the
 * anchors of the target page. Nothing is kept between calls.
 */
#include "reports/support/htmlcheck.h"

#include <cctype>
#include <map>
#include <set>

namespace htmlcheck {

namespace {

// An attribute written without "=" keeps an empty value.
struct Attribute {
    std::string name;  // lower case
    std::string value;
};

// The attributes of every tag of a page, tag by tag.
std::vector<std::pair<std::string, std::vector<Attribute>>> tags(const std::string& html)
{
    std::vector<std::pair<std::string, std::vector<Attribute>>> out;
    size_t i = 0, n = html.size();
    while ((i = html.find('<', i)) != std::string::npos) {
        size_t j = i + 1;
        std::string tag;
        // "/" and "!" count as part of the tag name, so a closing tag comes out as "/a" and is not
        // taken for an "a".
        while (j < n && (std::isalnum((unsigned char)html[j]) || html[j] == '/' || html[j] == '!')) {
            tag += (char)std::tolower((unsigned char)html[j]);
            j++;
        }
        std::vector<Attribute> attrs;
        while (j < n && html[j] != '>') {
            if (std::isspace((unsigned char)html[j])) {
                j++;
                continue;
            }
            Attribute a;
            while (j < n && !std::isspace((unsigned char)html[j]) && html[j] != '=' && html[j] != '>')
                a.name += (char)std::tolower((unsigned char)html[j++]);
            while (j < n && std::isspace((unsigned char)html[j])) j++;
            if (j < n && html[j] == '=') {
                j++;
                while (j < n && std::isspace((unsigned char)html[j])) j++;
                // A quoted value runs to the same quote character, so it may hold blanks, ">" and
                // the other kind of quote.
                if (j < n && (html[j] == '"' || html[j] == '\'')) {
                    char q = html[j++];
                    size_t end = html.find(q, j);
                    // A quote that is never closed takes the rest of the page as its value, which
                    // also ends the scan.
                    if (end == std::string::npos) end = n;
                    a.value = html.substr(j, end - j);
                    j = end < n ? end + 1 : n;
                } else {
                    while (j < n && !std::isspace((unsigned char)html[j]) && html[j] != '>') a.value += html[j++];
                }
            }
            if (a.name.empty()) {
                j++;
                continue;
            }
            attrs.push_back(a);
        }
        out.emplace_back(tag, attrs);
        i = j;
    }
    return out;
}

bool external(const std::string& link)
{
    size_t colon = link.find(':');
    if (colon == std::string::npos) return false;
    size_t slash = link.find_first_of("/#");
    return slash == std::string::npos || colon < slash;
}

}  // namespace

std::vector<std::string> pages(const std::string& folder)
{
    std::vector<std::string> out;
    // The length must exceed 5, so a file called just ".html" is no page.
    for (const std::string& name : testfs::listDir(folder))
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".html") == 0) out.push_back(name);
    return out;
}

std::vector<std::string> anchors(const std::string& html)
{
    std::vector<std::string> out;
    for (const auto& t : tags(html))
        if (t.first == "a")
            for (const auto& a : t.second)
                if (a.name == "name" || a.name == "id") out.push_back(a.value);
    return out;
}

// An href counts on any tag, a src only on a frame, so images and scripts are not checked.
std::vector<std::string> links(const std::string& html)
{
    std::vector<std::string> out;
    for (const auto& t : tags(html))
        for (const auto& a : t.second)
            if ((a.name == "href" || (a.name == "src" && t.first == "frame")) && !external(a.value))
                out.push_back(a.value);
    return out;
}

std::vector<std::string> check(const std::string& folder, size_t* count)
{
    std::vector<std::string> problems;
    std::vector<std::string> all = pages(folder);
    std::set<std::string> present(all.begin(), all.end());
    std::map<std::string, std::set<std::string>> anchorCache;
    // Reads and scans a page for anchors at most once, however many links point to it. The
    // returned reference stays valid because inserting into a std::map does not move its elements.
    auto anchorsOf = [&](const std::string& page) -> const std::set<std::string>& {
        auto it = anchorCache.find(page);
        if (it != anchorCache.end()) return it->second;
        std::vector<std::string> a = anchors(readFile(folder + "/" + page));
        return anchorCache[page] = std::set<std::string>(a.begin(), a.end());
    };
    size_t checked = 0;
    for (const std::string& page : all) {
        for (const std::string& link : links(readFile(folder + "/" + page))) {
            // Counted before the link is resolved, so broken links are in the total too.
            checked++;
            size_t hash = link.find('#');
            std::string target = hash == std::string::npos ? link : link.substr(0, hash);
            std::string fragment = hash == std::string::npos ? std::string() : link.substr(hash + 1);
            // A link such as "#top" has no page part and refers to the page it stands on.
            if (target.empty()) target = page;
            if (!present.count(target)) {
                problems.push_back(page + ": " + link + " (no such page)");
                // A missing page gives one problem line. Its fragment is not looked up, as there
                // is no page to read.
                continue;
            }
            if (hash != std::string::npos && !anchorsOf(target).count(fragment))
                problems.push_back(page + ": " + link + " (no such anchor)");
        }
    }
    if (count) *count = checked;
    return problems;
}

}  // namespace htmlcheck

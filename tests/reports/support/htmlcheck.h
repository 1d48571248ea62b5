// Link checker for a generated HTML report set: walks every page of a
// folder and checks that each internal link (href and frame src) names a
// page of the folder and, when it has a "#fragment", an anchor (name="...")
// of that page. Links with a scheme (http:, mailto:, ...) are external and
// not checked.
#ifndef KENWISE_TESTS_REPORTS_SUPPORT_HTMLCHECK_H
#define KENWISE_TESTS_REPORTS_SUPPORT_HTMLCHECK_H

#include <string>
#include <vector>

#include "common/testfs.h"

namespace htmlcheck {

// The .html files of a folder, sorted by name.
std::vector<std::string> pages(const std::string& folder);

// A whole file; empty when it cannot be read.
using testfs::readFile;

// The anchors (name="...") and the internal links of one page's text.
std::vector<std::string> anchors(const std::string& html);
std::vector<std::string> links(const std::string& html);

// One line per link that does not resolve: "page: link (reason)". Empty
// when every internal link of every page resolves. links counts the
// internal links checked (may be null).
std::vector<std::string> check(const std::string& folder, size_t* links = nullptr);

}  // namespace htmlcheck

#endif

// Stand-ins for modules that are not yet part of the tree (see parse_deps.h).
#include "analyzer/parse_deps.h"
#include "analyzer/lex.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#ifndef KW_HAVE_DEBUG
int debugRegister(const char *module, const char *flag, int, int *variable) {
  std::string env = std::string("DEBUG_") + module + "_" + flag;
  if (variable && std::getenv(env.c_str())) *variable = 1;
  return 0;
}
#endif

#ifndef KW_HAVE_MET
void metControl(uint32_t, int) {}
uint32_t metFile(void) { return 0; }
void metFileEnd(const char *) {}
uint32_t metFunction(uint32_t, uint32_t, const char *) { return 0; }
void metClass(const char *) {}
#endif

#ifndef KW_HAVE_KDBW
struct KdbwEntity { int n; };
namespace {
std::vector<std::unique_ptr<KdbwEntity>> g_ents;
bool g_open = false;
KdbwEntity *newEnt() {
  g_ents.emplace_back(new KdbwEntity{static_cast<int>(g_ents.size())});
  return g_ents.back().get();
}
}  // namespace
KdbwEntity *kdbwFileBegin(const char *, int) {
  if (g_open) return nullptr;
  g_open = true;
  return newEnt();
}
KdbwEntity *kdbwEntityAdd(const char *, const char *, const char *, int, KdbwEntity *, uint32_t) {
  return g_open ? newEnt() : nullptr;
}
void kdbwReferenceAdd(KdbwEntity *, int, int, KdbwEntity *, uint32_t, uint32_t) {}
void kdbwInactiveAdd(uint32_t, uint32_t) {}
void kdbwFileEnd(uint32_t) {
  g_ents.clear();
  g_open = false;
}
#endif

#ifndef KW_HAVE_KDBKIND
const char *kdbKindName(int) { return ""; }
int kdbKindReverse(int code) {
  if (code < 1 || code > 42) return code;
  return (code & 1) ? code + 1 : code - 1;
}
#endif

#ifndef KW_HAVE_PP
// A raw tokenizer without directives or macros, enough to feed the lexer.
namespace {
struct StubFile {
  std::string path, text;
  size_t pos = 0;
  uint32_t line = 1, column = 0;
  bool open = false;
} g_pp;
struct Unget {
  int cls = 0, code = 0;
  uint32_t line = 0, column = 0;
  const char *text = nullptr;
  uint32_t length = 0;
} g_unget;

const char *const kOps[] = {"", "", "", "", "", "", "", "&", "&&", "&=", "->", "->*", "|", "||",
                            "|=", "^", "^=", ":", "::", ",", ".", "...", ".*", "=", "==", "!",
                            ">", ">=", ">>", ">>=", "{", "<", "<=", "<<", "", "<<=", "(", "[",
                            "-", "-=", "--", "!=", "%", "%=", "+", "+=", "++", "?", "}", ")",
                            "]", ";", "/", "/=", "*", "*=", "~"};

void advance(size_t to) {
  for (; g_pp.pos < to; ++g_pp.pos) {
    char c = g_pp.text[g_pp.pos];
    if (c == '\n') { ++g_pp.line; g_pp.column = 0; }
    else if (c == '\t') g_pp.column = (g_pp.column / 8 + 1) * 8;
    else ++g_pp.column;
  }
}
}  // namespace

int ppFile(const char *path) {
  FILE *f = std::fopen(path, "rb");
  if (!f) return 1;
  std::string t;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) t.append(buf, n);
  std::fclose(f);
  std::string out;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') continue;
    out += t[i];
  }
  if (out.empty() || out.back() != '\n') out += '\n';
  g_pp = StubFile();
  g_pp.path = path;
  g_pp.text = out;
  g_pp.open = true;
  g_unget = Unget();
  lexSetLanguage(std::strstr(path, ".cpp") || std::strstr(path, ".cc") ? 1 : 0);
  return 0;
}

const char *ppFileName(void) { return g_pp.open ? g_pp.path.c_str() : nullptr; }

void ppTokenUnget(int cls, int code, uint32_t line, uint32_t column, const char *text,
                  uint32_t length) {
  g_unget = Unget{cls, code, line, column, text, length};
}

int pp_Token(int *code, uint32_t *line, uint32_t *column, const char **text, uint32_t *length) {
  if (g_unget.cls) {
    Unget u = g_unget;
    g_unget.cls = 0;
    *code = u.code; *line = u.line; *column = u.column; *text = u.text; *length = u.length;
    return u.cls;
  }
  if (!g_pp.open) { *code = 0; *line = 0; *column = 0; *text = nullptr; *length = 0; return 0; }
  const std::string &s = g_pp.text;
  for (;;) {
    size_t p = g_pp.pos;
    if (p + 1 < s.size() && s[p] == '\\' && s[p + 1] == '\n') { advance(p + 2); continue; }
    break;
  }
  size_t p = g_pp.pos;
  *line = g_pp.line; *column = g_pp.column; *text = s.c_str() + p; *code = 0;
  if (p >= s.size()) {
    g_pp.open = false;
    *line = 0; *column = 0; *text = nullptr; *length = 0;
    return 0;
  }
  char c = s[p];
  size_t e = p + 1;
  int cls;
  auto isid = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '$'; };
  if (c == ' ' || c == '\t') {
    while (e < s.size() && (s[e] == ' ' || s[e] == '\t')) ++e;
    cls = 2;
  } else if (c == '\n') {
    cls = 1;
  } else if (c == '#') {
    while (e < s.size() && s[e] != '\n') { if (s[e] == '\\' && e + 1 < s.size()) ++e; ++e; }
    if (e < s.size()) ++e;
    cls = 3;
  } else if (c == '/' && p + 1 < s.size() && (s[p + 1] == '/' || s[p + 1] == '*')) {
    if (s[p + 1] == '/') { while (e < s.size() && s[e] != '\n') ++e; if (e < s.size()) ++e; }
    else { e = s.find("*/", p + 2); e = e == std::string::npos ? s.size() : e + 2; }
    cls = 4; *code = 2;
  } else if (c == '\'' || c == '"' || (c == 'L' && p + 1 < s.size() && (s[p + 1] == '"' || s[p + 1] == '\''))) {
    char q = c == 'L' ? s[p + 1] : c;
    e = c == 'L' ? p + 2 : p + 1;
    while (e < s.size() && s[e] != q) { if (s[e] == '\\') ++e; ++e; }
    if (e < s.size()) ++e;
    if (e > s.size()) e = s.size();
    cls = q == '"' ? 6 : 5; *code = q == '"' ? 6 : 1;
  } else if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && p + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[p + 1])))) {
    while (e < s.size() && (isid(s[e]) || s[e] == '.')) ++e;
    cls = 7; *code = 5;
  } else if (isid(c)) {
    while (e < s.size() && isid(s[e])) ++e;
    cls = 8; *code = 4;
  } else {
    int best = 57; size_t bl = 1;
    for (int k = 7; k <= 56; ++k) {
      size_t l = std::strlen(kOps[k]);
      if (l && l >= bl && s.compare(p, l, kOps[k]) == 0 && (best == 57 || l > bl)) { best = k; bl = l; }
    }
    e = p + bl;
    cls = 9; *code = best;
  }
  *length = static_cast<uint32_t>(e - p);
  advance(e);
  return cls;
}

int ppToken(uint32_t *line, uint32_t *column, const char **text, uint32_t *length) {
  for (;;) {
    int code;
    int cls = pp_Token(&code, line, column, text, length);
    if (cls == 0) return 0;
    if (cls == 1 || cls == 2 || cls == 3) continue;
    return code;
  }
}
#endif

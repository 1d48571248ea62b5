#include "gui/source/sourceglue.h"

#include "database/kdbkind.h"
#include "database/pw.h"
#include "foundation/fil.h"
#include "foundation/mem.h"
#include "gui/source/sourcetoken.h"

#include <cstdio>
#include <cstring>

int historyHandleCount = 0;

namespace {

std::vector<KdbrEntity *> g_history;
std::string g_language;

bool isFileKind(KdbrEntity *e) {
  int code = pwKindCode(pwEntityKind(e));
  return code == KDB_ENT_CODE_FILE || code == KDB_ENT_HEADER_FILE;
}

// The file entities of the open database in the access layer's order.
std::vector<KdbrEntity *> fileList() {
  std::vector<KdbrEntity *> files;
  LS *all = pwEntityList(nullptr, nullptr, nullptr);
  if (!all) return files;
  for (lsSeek(all, LS_FIRST); lsHasCurrent(all); lsSeek(all, LS_NEXT)) {
    void *e = nullptr;
    lsGet(all, LS_CURRENT, &e);
    if (e && isFileKind(static_cast<KdbrEntity *>(e))) files.push_back(static_cast<KdbrEntity *>(e));
  }
  lsDestroy(all);
  return files;
}

void notAvailable(const char *what) {
  std::fprintf(stderr, "kenwise: %s is not available yet\n", what);
}

}  // namespace

int historyHandleNext() { return ++historyHandleCount; }

int mainiHistoryAdd(KdbrEntity *entity) {
  g_history.push_back(entity);
  return 0;
}

KdbrEntity *mainiHistoryEntity(EntityHandle handle) {
  if (handle < 1 || static_cast<size_t>(handle) > g_history.size()) return nullptr;
  return g_history[handle - 1];
}

int mainiHistoryAddByLocation(const char *name, const char *file, long line, int column,
                              int exactLine) {
  if (!name || !*name || line < 0 || column < 0) return 0;
  KdbrEntity *found = nullptr;
  uint32_t foundLine = 0;
  if (!pwEntityLookup(name, file, static_cast<uint32_t>(line), static_cast<uint32_t>(column),
                      exactLine, &found, &foundLine) ||
      !found)
    return 0;
  mainiHistoryAdd(found);
  return 1;
}

int mainiIsLineActive(EntityHandle file, long line) {
  KdbrEntity *e = mainiHistoryEntity(file);
  if (!e || line < 1) return 1;
  return pwLineActive(e, static_cast<uint32_t>(line));
}

int mainiHasSourceFile(EntityHandle handle) {
  KdbrEntity *e = mainiHistoryEntity(handle);
  if (!e) return 0;
  uint32_t line = 0;
  char *file = nullptr;
  pwEntityFilename(e, &file, &line);
  int has = file && *file;
  if (file) memFree(file, "mainiHasSourceFile");
  return has;
}

long mainiGetHistoryEntityFile(EntityHandle handle, std::string *file) {
  if (file) file->clear();
  KdbrEntity *e = mainiHistoryEntity(handle);
  if (!e) return 0;
  uint32_t line = 0;
  char *text = nullptr;
  pwEntityFilename(e, &text, &line);
  if (!text) return 0;
  if (file) *file = text;
  memFree(text, "mainiGetHistoryEntityFile");
  return static_cast<long>(line);
}

int mainiHistoryEntityName(EntityHandle handle, std::string *name) {
  if (name) name->clear();
  KdbrEntity *e = mainiHistoryEntity(handle);
  if (!e) return 0;
  const char *n = pwEntityName(e);
  if (name && n) *name = n;
  return 1;
}

int get_FileEntityIndex(const char *name) {
  if (!name || !*name) return -1;
  std::vector<KdbrEntity *> files = fileList();
  for (size_t i = 0; i < files.size(); ++i) {
    const char *ln = pwEntityLongname(files[i]);
    if (ln && std::strcmp(ln, name) == 0) return static_cast<int>(i) + 1;
  }
  const char *base = std::strrchr(name, '/');
  base = base ? base + 1 : name;
  for (size_t i = 0; i < files.size(); ++i) {
    const char *n = pwEntityName(files[i]);
    if (n && std::strcmp(n, base) == 0) return static_cast<int>(i) + 1;
  }
  return -1;
}

int mainiHistoryAddFile(int n) {
  std::vector<KdbrEntity *> files = fileList();
  if (n < 1 || static_cast<size_t>(n) > files.size()) return 0;
  mainiHistoryAdd(files[n - 1]);
  return 1;
}

EntityHandle sourceFileHandle(const char *path) {
  if (!path || !*path) return -1;
  for (KdbrEntity *f : fileList()) {
    const char *ln = pwEntityLongname(f);
    if (ln && std::strcmp(ln, path) == 0) {
      mainiHistoryAdd(f);
      return historyHandleNext();
    }
  }
  return -1;
}

void mainxSignalDbOpen(const char *, int, int language) {
  static const char *const names[] = {"", "Ada83", "Ada95", "ASIS", "C", "C++", "Fortran"};
  g_language = language >= 1 && language <= 6 ? names[language] : "";
  sourceTokenSetLanguage(g_language.c_str());
}

const char *mainiGetLanguageName() { return g_language.c_str(); }

int get_ViewCount() { return 0; }

void getpopupFromHistoryEntity(EntityHandle, int *count, std::vector<std::string> *texts,
                               std::vector<char> *enabled, std::vector<int> *views) {
  // No view configuration is loaded until the diagram engine is part of the
  // GUI: no entity has view entries yet.
  if (count) *count = 0;
  if (texts) texts->clear();
  if (enabled) enabled->clear();
  if (views) views->clear();
}

int mainiIsClassKind(EntityHandle) { return 0; }
int mainiIsBrowsableClass(EntityHandle) { return 0; }
int mainiIsClassMember(EntityHandle) { return 0; }
int mainiHasParentClass(EntityHandle) { return 0; }
int mainiHistoryAddParent(EntityHandle) { return 0; }

void drawingOpen(int, EntityHandle) { notAvailable("the drawing window"); }
void drawingSyncAll(EntityHandle, int, const int *) {}
void classBrowserOpenForEntity(EntityHandle) { notAvailable("the class browser"); }
void fileBrowserOpenAt(const std::string &, long, const std::string &) {
  notAvailable("the File Browser");
}

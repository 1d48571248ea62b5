// What the windows ask of the open database and the diagram engine, under
// one set of names: entity handles and the history list behind them,
// questions about an entity, the "View %s" entries of the views that apply,
// diagrams of a view, the file list, the locator's kind sets and index, the
// class browser's queries, libraries and installation paths.
//
// Windows include this header only; the records of the access layer and the
// glue the diagram engine calls back into (maini.h, mainiloc.h) stay behind
// it. Every text comes back as a std::string (or a vector of them), so no
// window frees engine memory. The one exception is the locator's row texts,
// which are read for every row while sorting and filtering: they are the
// database's own (const char*), valid until the database closes.
//
// Every question answers none, 0, false or "" while no database is open.
#ifndef KENWISE_GUI_MAIN_ENGINE_H
#define KENWISE_GUI_MAIN_ENGINE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct OptionList;

// An entity as windows hold it: its position in the history list (1-based;
// the list only grows, so a position is never reused) and the database
// generation the entry was made under. Once that database is closed the
// handle resolves to nothing, even when a later database is open.
//
// Handles travel as plain numbers too (menu payloads, client commands, the
// diagram engine's callbacks); a handle made from a number takes the
// generation of the entry at that position, so it resolves exactly as the
// entry does.
class EntityHandle {
public:
    EntityHandle() = default;
    EntityHandle(int position);  // NOLINT: numbers and handles mix freely
    EntityHandle(int position, unsigned generation) : position_(position), generation_(generation) {}

    operator int() const { return position_; }  // NOLINT
    int Position() const { return position_; }
    unsigned Generation() const { return generation_; }
    // Whether the handle still names an entity of the open database.
    bool Resolves() const;

private:
    int position_ = 0;
    unsigned generation_ = 0;
};

namespace engine {

// ---- the engine and the database -------------------------------------------------
// Installs the glue's hooks in the diagram engine and initialises it once.
void start();
// Closes the open database (the history entries stay, but resolve to nothing).
void closeDatabase();
// The language of the open database's code ("C", "C++", ...; "" before any).
std::string languageName();

// ---- remembering entities ----------------------------------------------------------
// Each call appends one entity to the history list and answers its handle,
// or the none handle (0) when there is nothing to append; no other handle is
// taken on the way.
//
// The entity named `name` nearest to (line, column) of the file; exactLine:
// only an entity referenced on that very line counts.
EntityHandle rememberAt(const std::string& name, const std::string& file, long line, int column, bool exactLine);
// File n (1-based) of the database's file list.
EntityHandle rememberFile(int n);
// The file entity whose full path is exactly `path`; the handle -1 (as a
// source view keeps for a file the database does not hold) when none.
EntityHandle rememberFilePath(const std::string& path);
// The class the entity is a member of.
EntityHandle rememberParentClass(EntityHandle entity);
// The handle's entity again, as the entry appended last; for an invalid
// handle an empty entry (the answer then resolves to nothing).
EntityHandle rememberAgain(EntityHandle entity);
// The entity of a locator row (0-based position in the index), of its
// declaring entity or of its file.
enum class LocatorPart { Entity, DeclaredIn, File };
EntityHandle rememberLocatorRow(int row, LocatorPart part = LocatorPart::Entity);
// The entity the diagram engine itself appended last (a selected node, a
// text drawing's entity), once; none when it appended nothing since.
EntityHandle takeEngineEntity();
// The handle taken last, by any of the calls above or by the engine's own
// entities (the entity a drawing selection made current).
EntityHandle lastHandle();
// The number of entries in the history list.
int historyLength();

// ---- questions about an entity ---------------------------------------------------------
// The entity's short name.
std::string entityName(EntityHandle entity);
// The database's "name" attribute of the entity, as drawings show it.
std::string entityNameAttribute(EntityHandle entity);
// The file that holds the entity (its own path for a file) and the line;
// 0 and "" when it has none.
long entityFile(EntityHandle entity, std::string* file);
bool hasSourceFile(EntityHandle entity);
// Whether the line lies outside every inactive region of the file; true for
// an invalid handle or line, and for a file the database does not hold.
bool lineActive(EntityHandle file, long line);
bool fileLineActive(const std::string& fullName, long line);
bool isClass(EntityHandle entity);
bool isBrowsableClass(EntityHandle entity);
bool isAbstractClass(EntityHandle entity);
bool isClassMember(EntityHandle entity);
bool hasParentClass(EntityHandle entity);
// Whether two handles name the same entity (two handles that name nothing
// count as the same).
bool sameEntity(EntityHandle a, EntityHandle b);

// ---- views ------------------------------------------------------------------------
// The number of view groups of the loaded view configuration.
int viewCount();
// The view group named `name` (case ignored; 1-based), 0 when none.
int viewByName(const std::string& name);
// Whether view group `group` applies to the entity and is switched on.
bool viewApplies(EntityHandle entity, int group);
// The "View %s" entries of the views that apply to the entity: texts,
// whether each is enabled and its view group; answers the count.
int viewEntries(EntityHandle entity, std::vector<std::string>* texts, std::vector<char>* enabled,
                std::vector<int>* views);
// Remembers file n of the file list and fills the entries of its views the
// way the drawing engine's own popup calls fill theirs (slots sized by
// viewCount(), the texts into EngineTexts); false when n is no file.
bool fileViews(int n, int* count, char** texts, unsigned char* enabled, int* views);
// The main view groups (1-based names; "" beyond them).
int mainViewCount();
std::string mainViewName(int n);
// A new diagram of view group `group` for the entity (with its options, or
// the view's own); the drawing kind, 0 when none applies.
int newDiagram(int group, EntityHandle entity, OptionList* options);

// ---- the file list -------------------------------------------------------------------
// The 1-based position of a file in the database's file list, first by its
// full path, then by its name without folder; -1 when absent.
int fileIndex(const std::string& name);
// The same for a file a client names: a name with folders finds only a
// file whose path ends with them ("a/u.h" finds ".../a/u.h", never
// ".../b/u.h"); -1 when absent.
int fileIndexByPathEnd(const std::string& name);
// True when the database holds the file as the locator's selection finds
// it: by its full path, or its name.
bool fileKnown(const std::string& name);
// The full paths of the file list, in its order.
std::vector<std::string> fileNames();
// The full paths of the files the analysis read (its code and header
// files), without the headers it named but never found.
std::vector<std::string> analysedFiles();

// ---- the locator ---------------------------------------------------------------------
// The kind sets of the view configuration (1-based titles, "" beyond).
int kindSetCount();
std::string kindSetTitle(int n);
// Builds the index of kind set n, or of the entities main view group n
// applies to (narrow: the Top list), in sort mode 0..3; the flags pick long
// names for the entity, its parent and its file and a case-sensitive
// compare. Answers the count (0 for no such set or no database).
int locatorBuild(int mode, bool longEntity, bool longParent, bool longFile, bool caseSensitive, int kindSet);
int locatorBuildForView(int mode, bool longEntity, bool longParent, bool longFile, bool caseSensitive, int group,
                        bool narrow);
void locatorFree();
int locatorCount();
// The texts of a row (the database's own, null for none).
const char* locatorRowName(int row, bool longName);
const char* locatorRowKind(int row);
const char* locatorRowDeclaredIn(int row, bool longName);
const char* locatorRowFile(int row, bool longName);
// The namespaces and classes enclosing the row's entity ("app::Outer");
// empty for none.
std::string locatorRowScope(int row);
bool locatorRowHasSourceFile(int row);
// The position (in `shown`) of the first shown row that holds the entity
// looked up by name, file, line and column; 0 when none (*foundLine gets
// the line the look-up answered).
int locatorFindRow(const std::vector<unsigned>& shown, const std::string& name, const std::string& file, int line,
                   int column, bool exactLine, int* foundLine);

// ---- the class browser -------------------------------------------------------------------
// Classes by number (from 0) in the database's class list.
int classCount();
std::string className(int n);
int classFind(const std::string& name);  // -1 when none
bool classIsBrowsable(int n);
EntityHandle rememberClass(int n);
// Member lists: a class's own members make a list (numbered from 1), to
// which the non-private members of its bases can be added. *count gets the
// number of own members; answers true when the list was made just now.
bool classMembersLoad(EntityHandle cls, int* list, int* count);
int classMembersFill(EntityHandle base, int list, bool fill);
int classMemberCount(int list);
std::vector<std::string> classMemberNames(int list);
struct MemberInfo {
    int access = 0, kind = 0, isStatic = 0, isVirtual = 0, isConst = 0;
    std::string type;
};
MemberInfo classMemberInfo(int list, int member);
std::string classMemberParamText(int list, int member);
EntityHandle rememberClassMember(int list, int member);
// Where a member is defined or declared: the file and line; the file is
// remembered (fileHandle) when the line is above 0.
struct MemberPlace {
    std::string file;
    uint32_t line = 0;
    EntityHandle fileHandle;
};
MemberPlace classMemberDefinition(int list, int member);
MemberPlace classMemberDeclaration(int list, int member);
bool classMemberHasDefinition(int list, int member);
// Friends of a class: names and kind codes.
int classFriendCount(EntityHandle cls);
void classFriends(EntityHandle cls, std::vector<std::string>* names, std::vector<int>* codes);
EntityHandle rememberClassFriend(EntityHandle cls, int n);
// Direct base classes: the count, then base n (from 0) remembered with its
// access and virtual marks.
int classSupers(EntityHandle cls);
EntityHandle rememberClassSuper(int n, int* access, int* isVirtual);
bool superIsAbstract(int n);
// The word for a member attribute code ("Public", "Static", ...).
std::string memberAttributeName(int code);

// ---- libraries and paths ------------------------------------------------------------------
int libraryCount();
std::string libraryName(int n);
// Files of the installation; "" when absent (installedFile: the relative
// path itself).
std::string installedFile(const std::string& relative);
std::string manualPdfPath(const std::string& program);
std::string quickstartPath(const std::string& program);
// A path as the open project takes it (a relative one from the project
// file's folder); the path itself when it cannot be resolved.
std::string projectPath(const std::string& path);

// ---- texts the diagram engine hands over ---------------------------------------------
// The drawing engine's own calls (titles, node names, option menus, popup
// entries of a drawing) answer new texts through char** slots. These own
// them: pass Slot() (or Slots() for an array) to the engine call and read
// the text back; the texts are freed with the owner.
class EngineText {
public:
    EngineText() = default;
    ~EngineText();
    EngineText(const EngineText&) = delete;
    EngineText& operator=(const EngineText&) = delete;
    // Frees any text held and answers the empty slot.
    char** Slot();
    // The text, null for none.
    const char* Get() const { return text_; }
    std::string Str() const { return text_ ? text_ : ""; }

private:
    char* text_ = nullptr;
};

class EngineTexts {
public:
    explicit EngineTexts(size_t count = 0) { Resize(count); }
    ~EngineTexts();
    EngineTexts(const EngineTexts&) = delete;
    EngineTexts& operator=(const EngineTexts&) = delete;
    // Frees every text and makes `count` empty slots.
    void Resize(size_t count);
    // Frees every text, keeping the slots.
    void Clear();
    char** Slots() { return texts_.data(); }
    size_t Size() const { return texts_.size(); }
    // Text i, null for none.
    const char* operator[](size_t i) const { return texts_[i]; }

private:
    std::vector<char*> texts_;
};

}  // namespace engine

#endif

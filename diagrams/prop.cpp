// Property keys, contexts, definitions and the value lookup. See prop.h.
#include "diagrams/prop.h"

#include "diagrams/kind.h"
#include "foundation/mem.h"
#include "foundation/str.h"

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Stores property definitions per view configuration and answers value queries on them. A fixed
// key table gives each key its type, default and alternate key; contexts, one per owner, hold the
// definitions and point to a parent context. A query checks the key and its type, then walks from
// the owner's context up the parents, trying the key and its alternates in each, and turns to the
// defaults when nothing matched. Both the key table and the contexts live in one static state,
// which must be initialised before keys can be found.
struct PropKey {
    std::string name;
    std::string alternate;  // empty: none
    int type = 0;
    bool hasDefault = false;
    int intDefault = 0;
    std::string stringDefault;
    std::map<std::string, int> enums;  // lower-case word -> value
};

// One definition of a key: a value with the option condition and kind selector under which it
// holds. It frees all three parts, so it is held through unique_ptr; a plain copy would free the
// same parts twice.
struct PropElement {
    OptionValue* condition = nullptr;  // owned copy, or null
    LS* selector = nullptr;            // owned kind set, or null
    LS* value = nullptr;               // owned element list
    ~PropElement()
    {
        optionValueDestroy(condition);
        lsDestroy(selector);
        lsDestroy(value);
    }
};

// Gathers the definitions made for one key in one context, in the order they were made. The order
// counts, because the first element that matches wins.
struct PropDefn {
    std::string name;  // as written
    std::vector<std::unique_ptr<PropElement>> elements;
};

}  // namespace

// The parent pointer does not own its target; propState.contexts owns all contexts and drops them
// together. The definitions are keyed by lower-case name, unlike the key table, which needs the
// exact spelling.
struct PropContext {
    const ViewConfig* owner = nullptr;
    PropContext* parent = nullptr;
    std::map<std::string, PropDefn> definitions;  // lower-case key name
};

namespace {

// The containers are chosen for stable addresses: map entries stay in place when others are added,
// and contexts sit behind unique_ptr, so PropKey and PropContext pointers survive later
// insertions. They end when the tables are cleared.
struct PropState {
    // Number of propInit calls not yet matched by propFinish; only the first and the last of them
    // do any work.
    int uses = 0;
    std::map<std::string, PropKey> keys;  // exact spelling
    int enumCount = 0;
    // Contexts by owner; looked up only, never walked, so the order of the
    // owners' addresses never shows.
    std::unordered_map<const ViewConfig*, std::unique_ptr<PropContext>> contexts;
    // Saves a lookup when many definitions for one owner follow each other. It must be nulled
    // whenever the contexts are cleared, or the next definition would read a freed context.
    PropContext* current = nullptr;  // the context of the last definition or link
};

PropState propState;

// Null gives an empty string. Lower-casing in place works for an empty string too, since its first
// character is then the terminator.
std::string prop_lower(const char* text)
{
    std::string s(text ? text : "");
    strLower(&s[0]);
    return s;
}

// ---- key table ----------------------------------------------------------------------

PropKey* prop_loadKey(const char* name, int type)
{
    PropKey& key = propState.keys[name];
    key.name = name;
    key.type = type;
    return &key;
}

// The alternate is kept as a name and resolved at lookup time, so it may name a key that is loaded
// later, as MainEntity does with StartEntity.
void prop_loadAlt(PropKey* key, const char* alternate) { key->alternate = alternate; }

// Words are stored in lower case and looked up the same way, so a configuration may write them in
// any case. When several words of a key are marked as default, the last one loaded counts.
void prop_loadEnum(PropKey* key, const char* word, int value, bool isDefault)
{
    key->enums[prop_lower(word)] = value;
    propState.enumCount++;
    if (isDefault) {
        key->hasDefault = true;
        key->intDefault = value;
    }
}

void prop_loadString(PropKey* key, const char* text)
{
    key->hasDefault = true;
    key->stringDefault = text;
}

// Decimal text: optional blanks and sign, then digits; 0 without digits.
// Values beyond the int range stop at its ends.
int prop_parseInt(const char* text)
{
    const char* p = text ? text : "";
    while (*p == ' ' || *p == '\t') p++;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long long value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p++ - '0');
        // The cap is one above INT_MAX so that the most negative int can still be reached:
        // "-2147483648" stays exact, while the same digits without a sign are cut to 2147483647
        // below. Capping after each digit also keeps long inputs from overflowing the long long.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    // Parsing stops at the first character that is not a digit and ignores the rest, so "12pt"
    // gives 12 and "-7" gives -7.
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

void prop_loadInt(PropKey* key, const char* text)
{
    key->hasDefault = true;
    key->intDefault = prop_parseInt(text);
}

// Builds one family of keys by joining the prefix to each suffix, so "Draw" and "Sib" give DrawSib
// with default 12. The flag picks the default column: the screen family gets all 23 keys, the Ps
// family 20, because three colours have no Ps key.
void prop_loadDevice(const char* prefix, bool screen)
{
    struct Spacing {
        const char* suffix;
        int type;
        const char* drawDefault;  // null: none
        const char* psDefault;    // null: none; "-": no Ps key
    };
    static const Spacing table[] = {
        {"ArrowLength", PROP_TYPE_INTEGER, "8", "8"},
        {"ArrowLine", PROP_TYPE_INTEGER, "5", "5"},
        {"ArrowWidth", PROP_TYPE_INTEGER, "4", "4"},
        {"BackgroundColor", PROP_TYPE_STRING, "white", "-"},
        {"Border", PROP_TYPE_INTEGER, "10", "10"},
        {"Double", PROP_TYPE_INTEGER, "3", "3"},
        {"Font", PROP_TYPE_STRING, nullptr, "helvetica"},
        {"FontColor", PROP_TYPE_STRING, "black", "-"},
        {"Hex", PROP_TYPE_INTEGER, "5", "5"},
        {"Jagged", PROP_TYPE_INTEGER, "30", "30"},
        {"LineColor", PROP_TYPE_STRING, "red", "-"},
        {"NodeX", PROP_TYPE_INTEGER, "15", "15"},
        {"NodeY", PROP_TYPE_INTEGER, "15", "15"},
        {"Nonsib", PROP_TYPE_INTEGER, "30", "30"},
        {"Oct", PROP_TYPE_INTEGER, "8", "8"},
        {"Offset", PROP_TYPE_INTEGER, "15", "15"},
        {"Para", PROP_TYPE_INTEGER, "5", "5"},
        {"RegionTitleY", PROP_TYPE_INTEGER, "20", "20"},
        {"Row", PROP_TYPE_INTEGER, "80", "80"},
        {"Seg1", PROP_TYPE_INTEGER, "5", "5"},
        {"Seg2", PROP_TYPE_INTEGER, "60", "60"},
        {"Seg3", PROP_TYPE_INTEGER, "15", "15"},
        {"Sib", PROP_TYPE_INTEGER, "12", "12"},
    };
    for (const Spacing& s : table) {
        const char* def = screen ? s.drawDefault : s.psDefault;
        // A dash means the key does not exist at all, so a query for PsFontColor answers
        // PROP_NOKEY. A null default, tested after the key is loaded, leaves a valid key without a
        // default, as with DrawFont.
        if (def && std::string(def) == "-") continue;
        PropKey* key = prop_loadKey((std::string(prefix) + s.suffix).c_str(), s.type);
        if (!def) continue;
        if (s.type == PROP_TYPE_INTEGER)
            prop_loadInt(key, def);
        else
            prop_loadString(key, def);
    }
}

// Clearing first makes a second load start afresh, the count of enumeration words included.
// Alternates must not form long chains, since lookups follow at most eight names; the longest here
// has three, from MainEntity over StartEntity to Entity.
void prop_loadKeys(void)
{
    propState.keys.clear();
    propState.enumCount = 0;
    prop_loadDevice("Draw", true);
    prop_loadDevice("Ps", false);
    // Kept as a string rather than an integer, so the fraction survives; prop_parseInt would stop
    // at the point.
    prop_loadString(prop_loadKey("PsFontSize", PROP_TYPE_STRING), "14.0");

    PropKey* k;
    prop_loadKey("AliasView", PROP_TYPE_STRING);
    k = prop_loadKey("Arrow", PROP_TYPE_ENUM);
    prop_loadEnum(k, "Single", 1, false);
    prop_loadEnum(k, "SolidSingle", 2, true);
    k = prop_loadKey("ArrowDir", PROP_TYPE_ENUM);
    prop_loadEnum(k, "Up", 1, false);
    prop_loadEnum(k, "Right", 2, false);
    prop_loadEnum(k, "Down", 3, true);
    prop_loadEnum(k, "Left", 4, false);
    k = prop_loadKey("Arrows", PROP_TYPE_ENUM);
    prop_loadEnum(k, "None", 0, false);
    prop_loadEnum(k, "One", 1, false);
    prop_loadEnum(k, "Many", 2, true);
    prop_loadKey("Command", PROP_TYPE_STRING);
    // DeclName has no default of its own and takes the "[name]" of Name through the alternate when
    // nothing is defined for either.
    prop_loadAlt(prop_loadKey("DeclName", PROP_TYPE_STRING), "Name");
    prop_loadKey("DesignCopy", PROP_TYPE_STRING);
    prop_loadKey("DesignDelete", PROP_TYPE_STRING);
    prop_loadKey("DesignEdit", PROP_TYPE_STRING);
    prop_loadKey("DesignList", PROP_TYPE_WORDS);
    prop_loadKey("DesignNew", PROP_TYPE_WORDS);
    prop_loadKey("DesignPaste", PROP_TYPE_STRING);
    prop_loadKey("Designview", PROP_TYPE_STRING);
    k = prop_loadKey("Direction", PROP_TYPE_ENUM);
    prop_loadEnum(k, "In", 1, false);
    prop_loadEnum(k, "Out", 2, true);
    prop_loadKey("EditCommand", PROP_TYPE_STRING);
    prop_loadKey("Entity", PROP_TYPE_ENTITY_KINDS);
    prop_loadKey("ExcludeEntity", PROP_TYPE_ENTITY_KINDS);
    prop_loadKey("ExcludeEntityList", PROP_TYPE_WORDS);
    prop_loadKey("ExcludeRelation", PROP_TYPE_RELATION_KINDS);
    prop_loadKey("ExcludeRelationList", PROP_TYPE_WORDS);
    k = prop_loadKey("GlobalDesign", PROP_TYPE_ENUM);
    prop_loadEnum(k, "True", 1, false);
    prop_loadEnum(k, "False", 0, true);
    prop_loadKey("IntrinsicExcludeEntity", PROP_TYPE_ENTITY_KINDS);
    prop_loadKey("Intro", PROP_TYPE_STRING);
    prop_loadInt(prop_loadKey("Level", PROP_TYPE_INTEGER), "0");
    k = prop_loadKey("Layout", PROP_TYPE_ENUM);
    prop_loadEnum(k, "Crossing", 1, true);
    prop_loadEnum(k, "NonCrossing", 2, false);
    prop_loadKey("LocatorAllFiles", PROP_TYPE_ENTITY_KINDS);
    prop_loadKey("LocatorDeclaredinRelation", PROP_TYPE_RELATION_KINDS);
    prop_loadKey("LocatorKinds", PROP_TYPE_KIND_LISTS);
    prop_loadKey("LocatorKindsTitles", PROP_TYPE_WORDS);
    prop_loadKey("LookupBySource", PROP_TYPE_RELATION_KINDS);
    k = prop_loadKey("Main", PROP_TYPE_ENUM);
    prop_loadEnum(k, "True", 1, true);
    prop_loadEnum(k, "False", 0, false);
    prop_loadAlt(prop_loadKey("MainEntity", PROP_TYPE_ENTITY_KINDS), "StartEntity");
    prop_loadKey("MainInvRelation", PROP_TYPE_RELATION_KINDS);
    prop_loadString(prop_loadKey("MainName", PROP_TYPE_STRING), "[name]");
    prop_loadAlt(prop_loadKey("MainRelation", PROP_TYPE_RELATION_KINDS), "StartRelation");
    prop_loadKey("MenuTitle", PROP_TYPE_STRING);
    prop_loadString(prop_loadKey("Name", PROP_TYPE_STRING), "[name]");
    prop_loadInt(prop_loadKey("NameLength", PROP_TYPE_INTEGER), "25");
    k = prop_loadKey("NameLongpolicy", PROP_TYPE_ENUM);
    prop_loadEnum(k, "Wrap", 1, true);
    prop_loadEnum(k, "Truncate", 2, false);
    prop_loadString(prop_loadKey("NameWrapchars", PROP_TYPE_STRING), " ._-:");
    prop_loadInt(prop_loadKey("NameWraptolerance", PROP_TYPE_INTEGER), "10");
    // No word is marked as default here, so a query without a matching definition gives 0, which
    // differs from the four real values 1 to 4. In Arrows or Shape, by contrast, 0 is the value of
    // the word None.
    k = prop_loadKey("Orientation", PROP_TYPE_ENUM);
    prop_loadEnum(k, "BottomToTop", 1, false);
    prop_loadEnum(k, "LeftToRight", 2, false);
    prop_loadEnum(k, "RightToLeft", 3, false);
    prop_loadEnum(k, "TopToBottom", 4, false);
    k = prop_loadKey("Position", PROP_TYPE_ENUM);
    prop_loadEnum(k, "InsideLine", 1, false);
    prop_loadEnum(k, "OnLine", 2, true);
    prop_loadEnum(k, "OverLine", 3, false);
    prop_loadKey("Relation", PROP_TYPE_RELATION_KINDS);
    k = prop_loadKey("Shape", PROP_TYPE_ENUM);
    prop_loadEnum(k, "None", 0, false);
    prop_loadEnum(k, "Hexagon", 1, false);
    prop_loadEnum(k, "HexaRectangle", 2, false);
    prop_loadEnum(k, "Octagon", 3, false);
    prop_loadEnum(k, "OctaRectangle", 4, false);
    prop_loadEnum(k, "Oval", 5, false);
    prop_loadEnum(k, "Parallelogram", 6, false);
    prop_loadEnum(k, "Rectangle", 7, true);
    k = prop_loadKey("Size", PROP_TYPE_ENUM);
    prop_loadEnum(k, "Single", 1, true);
    prop_loadEnum(k, "Double", 2, false);
    k = prop_loadKey("Slash", PROP_TYPE_ENUM);
    prop_loadEnum(k, "False", 0, true);
    prop_loadEnum(k, "True", 1, false);
    prop_loadAlt(prop_loadKey("StartEntity", PROP_TYPE_ENTITY_KINDS), "Entity");
    prop_loadAlt(prop_loadKey("StartRelation", PROP_TYPE_RELATION_KINDS), "Relation");
    k = prop_loadKey("Style", PROP_TYPE_ENUM);
    prop_loadEnum(k, "Dashed", 1, false);
    prop_loadEnum(k, "Dotted", 2, false);
    prop_loadEnum(k, "Solid", 3, true);
    prop_loadString(prop_loadKey("Title", PROP_TYPE_STRING), "[name]");
    prop_loadKey("UnresolvedExcludeEntity", PROP_TYPE_ENTITY_KINDS);
    prop_loadKey("VerifyText", PROP_TYPE_STRING);
}

// The spelling must match exactly, case included: "NameLength" is found, "namelength" is not.
const PropKey* prop_key(const char* name)
{
    if (!name) return nullptr;
    auto it = propState.keys.find(name);
    return it == propState.keys.end() ? nullptr : &it->second;
}

// ---- contexts ---------------------------------------------------------------------------

PropContext* prop_context(const ViewConfig* owner, bool create)
{
    auto it = propState.contexts.find(owner);
    if (it != propState.contexts.end()) return it->second.get();
    if (!create) return nullptr;
    auto context = std::make_unique<PropContext>();
    context->owner = owner;
    PropContext* result = context.get();
    propState.contexts[owner] = std::move(context);
    return result;
}

// ---- matching ----------------------------------------------------------------------------

// The first item of the first element of a value.
const KindItem* prop_firstItem(LS* value)
{
    if (!value || !value->first) return nullptr;
    LS* element = static_cast<LS*>(value->first->element);
    if (!element || !element->first) return nullptr;
    return static_cast<const KindItem*>(element->first->element);
}

// Whether the element yields a value for the key's type; the number of an
// enumeration or integer goes to *number.
bool prop_valueFits(const PropKey* key, const PropElement* element, int* number)
{
    switch (key->type) {
    case PROP_TYPE_ENUM: {
        const char* word = kindItemWord(prop_firstItem(element->value));
        if (!word) return false;
        auto it = key->enums.find(prop_lower(word));
        // A word the key does not know makes the element fail rather than count as 0, so the
        // search goes on to later elements, alternates, parents and at last the default.
        if (it == key->enums.end()) return false;
        *number = it->second;
        return true;
    }
    case PROP_TYPE_INTEGER: {
        const char* word = kindItemWord(prop_firstItem(element->value));
        if (!word) return false;
        *number = prop_parseInt(word);
        return true;
    }
    case PROP_TYPE_STRING:
        // A parenthesised list where a word belongs has no meaning: the
        // element does not match.
        return kindItemWord(prop_firstItem(element->value)) != nullptr;
    default: return true;
    }
}

// Within a pass the first element that passes all three tests wins, so an earlier definition beats
// a later one. An element whose selector holds the kind beats one without selector even when it
// was defined later. With two plain elements, one under a failing condition, the other is taken.
const PropElement* prop_elementMatch(const PwKind* kind, const PropDefn& defn, const PropKey* key, OptionList* options,
                                     int* number)
{
    // With a kind, elements whose selector holds it come first; elements
    // without selector are the fallback (and the only candidates without a
    // kind).
    for (int pass = kind ? 0 : 1; pass < 2; pass++) {
        for (const auto& element : defn.elements) {
            if (!optionValueHolds(element->condition, options)) continue;
            if (pass == 0 ? !kindListHas(kind, element->selector) : element->selector != nullptr) continue;
            if (prop_valueFits(key, element.get(), number)) return element.get();
        }
    }
    return nullptr;
}

// The element giving the value of key in one context, trying its alternates.
const PropElement* prop_contextMatch(const PropContext* context, const PwKind* kind, const PropKey* key,
                                     OptionList* options, int* number)
{
    const PropKey* name = key;
    // The alternates form short fixed chains; the bound guards the table.
    for (int step = 0; name && step < 8; step++) {
        // Definitions are found whatever case they were written in. The match is still made with
        // the requested key, so a value found under an alternate is read by the type and
        // enumeration words of the key asked for.
        auto it = context->definitions.find(prop_lower(name->name.c_str()));
        if (it != context->definitions.end())
            if (const PropElement* element = prop_elementMatch(kind, it->second, key, options, number)) return element;
        // Alternates are exhausted inside one context before the caller moves to its parent.
        // Asking for MainEntity, an Entity defined in the view itself therefore beats a MainEntity
        // defined in its parent.
        name = name->alternate.empty() ? nullptr : prop_key(name->alternate.c_str());
    }
    return nullptr;
}

// Outcome of a lookup: either element is set, with number filled for enumerations and integers, or
// defaults may name the key to take the default from. Both null means there is no value. The
// pointers refer to the static tables and are not owned.
struct PropResult {
    const PropKey* key = nullptr;
    const PropElement* element = nullptr;
    int number = 0;
    const PropKey* defaults = nullptr;  // the key whose default applies
};

// PROP_OK says only that the key exists and suits the wanted type; it does not promise that a
// value was found. An owner without a context is no error and goes straight to the defaults.
int prop_lookup(const ViewConfig* owner, const PwKind* kind, const char* keyName, OptionList* options, bool local,
                bool (*typeFits)(int), PropResult* result)
{
    result->key = prop_key(keyName);
    if (!result->key) return PROP_NOKEY;
    if (!typeFits(result->key->type)) return PROP_BADTYPE;
    const PropContext* context = prop_context(owner, false);
    int depth = 0;
    // A local lookup ends after the owner's own context. The depth limit makes the walk end even
    // if contexts were linked in a ring, since linking rules out only a context being its own
    // parent.
    for (; context && depth < 64; context = local ? nullptr : context->parent, depth++) {
        result->element = prop_contextMatch(context, kind, result->key, options, &result->number);
        if (result->element) return PROP_OK;
    }
    // The key's own default comes first, then the first one along its alternates. A local lookup
    // skips this step, so its caller can tell that the context itself defines nothing.
    if (!local) {
        const PropKey* k = result->key;
        for (int step = 0; k && step < 8; step++) {
            if (k->hasDefault) {
                result->defaults = k;
                break;
            }
            k = k->alternate.empty() ? nullptr : prop_key(k->alternate.c_str());
        }
    }
    return PROP_OK;
}

// These three predicates split the key types among the three kinds of getter, so each type is
// readable through exactly one output type. A new type must be added to one of them, or every
// query for it answers PROP_BADTYPE.
bool prop_isListType(int type)
{
    return type == PROP_TYPE_ENTITY_KINDS || type == PROP_TYPE_RELATION_KINDS || type == PROP_TYPE_KIND_LISTS ||
           type == PROP_TYPE_WORDS;
}
bool prop_isStringType(int type) { return type == PROP_TYPE_STRING; }
bool prop_isNumberType(int type) { return type == PROP_TYPE_ENUM || type == PROP_TYPE_INTEGER; }

// Matches the callback form of lsCBNew, so that destroying a list of kind sets destroys the sets
// with it.
void prop_kindSetDestroy(void* set) { lsDestroy(static_cast<LS*>(set)); }

// List keys have no defaults, so without a matching element the answer is null. Kind types are
// evaluated anew on each call rather than cached.
LS* prop_listValue(const PropResult& r)
{
    if (!r.element) return nullptr;
    LS* value = r.element->value;
    switch (r.key->type) {
    case PROP_TYPE_ENTITY_KINDS:
    case PROP_TYPE_RELATION_KINDS: return kind_listEval(value, nullptr);
    // Gives one kind set per element of the value, in order. An element that starts with a
    // parenthesised list is evaluated from that list; a value of two such lists gives two sets.
    case PROP_TYPE_KIND_LISTS: {
        LS* lists = lsCBNew(prop_kindSetDestroy);
        for (LSNODE* n = value ? value->first : nullptr; n; n = n->next) {
            LS* element = static_cast<LS*>(n->element);
            const KindItem* first =
                element && element->first ? static_cast<KindItem*>(element->first->element) : nullptr;
            if (first && first->list) {
                lsAdd(lists, LS_LAST, kind_listEval(first->list, nullptr));
            } else {
                // Words without parentheses stand for one kind text.
                LS* single = lsNew();
                // The element still belongs to the definition; the temporary list only borrows it,
                // because kind_listEval expects a list of elements.
                lsAdd(single, LS_LAST, element);
                lsAdd(lists, LS_LAST, kind_listEval(single, nullptr));
                lsDestroy(single);
            }
        }
        return lists;
    }
    // Word lists are copied at the outer level only; the elements inside remain those of the
    // definition.
    default: return lsShallowCopy(value);
    }
}

// The three overloads differ in the type test they pass and in how they turn the result into a
// value. On PROP_NOKEY or PROP_BADTYPE the output is left untouched, and a null output pointer
// just checks the key.
int prop_get(const ViewConfig* owner, const PwKind* kind, const char* keyName, OptionList* options, bool local,
             LS** value)
{
    PropResult r;
    int rc = prop_lookup(owner, kind, keyName, options, local, prop_isListType, &r);
    if (rc == PROP_OK && value) *value = prop_listValue(r);
    return rc;
}

int prop_get(const ViewConfig* owner, const PwKind* kind, const char* keyName, OptionList* options, bool local,
             const char** value)
{
    PropResult r;
    int rc = prop_lookup(owner, kind, keyName, options, local, prop_isStringType, &r);
    if (rc == PROP_OK && value) {
        // A default text belongs to the key table, so it may be read only until the last
        // propFinish clears that table. Callers must not free it.
        if (r.element)
            *value = kindItemWord(prop_firstItem(r.element->value));
        else
            *value = r.defaults ? r.defaults->stringDefault.c_str() : nullptr;
    }
    return rc;
}

int prop_get(const ViewConfig* owner, const PwKind* kind, const char* keyName, OptionList* options, bool local,
             int* value)
{
    PropResult r;
    int rc = prop_lookup(owner, kind, keyName, options, local, prop_isNumberType, &r);
    // Without element or default the answer is 0, which the caller cannot tell from a defined 0.
    if (rc == PROP_OK && value) *value = r.element ? r.number : (r.defaults ? r.defaults->intDefault : 0);
    return rc;
}

}  // namespace

// ---- module ------------------------------------------------------------------------------

void propInit(void)
{
    // The list module is started first because everything after it may use lists. Nested calls
    // only raise the count and leave keys and definitions alone.
    if (propState.uses++ == 0) {
        lsInit();
        prop_loadKeys();
        prop_contextReset();
    }
}

void propFinish(void)
{
    if (propState.uses > 0 && --propState.uses == 0) {
        propState.current = nullptr;
        // Destroying the contexts destroys the lists held by their elements, so it has to come
        // before lsFinish.
        propState.contexts.clear();
        propState.keys.clear();
        lsFinish();
    }
}

// Answers 0 for a name that is not in the key table, null included.
int propKeyType(const char* keyName)
{
    const PropKey* key = prop_key(keyName);
    return key ? key->type : 0;
}

const char* propKeyAlternate(const char* keyName)
{
    const PropKey* key = prop_key(keyName);
    return key && !key->alternate.empty() ? key->alternate.c_str() : nullptr;
}

int propKeyCount(void) { return static_cast<int>(propState.keys.size()); }
int propEnumCount(void) { return propState.enumCount; }

// Drops every definition and parent link but keeps the key table. All PropContext pointers handed
// out earlier become invalid, and the context of the null owner is created anew, empty.
void prop_contextReset(void)
{
    propState.current = nullptr;
    propState.contexts.clear();
    prop_context(nullptr, true);
}

PropContext* prop_contextNew(const ViewConfig* parentOwner, const ViewConfig* owner, PropContext** context)
{
    PropContext* result = prop_context(owner, true);
    // An existing context is reused with its definitions. Its parent link changes only when a
    // parent other than the owner itself is given; otherwise the old link stays.
    if (parentOwner && parentOwner != owner) result->parent = prop_context(parentOwner, true);
    if (context) *context = result;
    return result;
}

PropContext* prop_contextLink(const ViewConfig* parent, const ViewConfig* config)
{
    // Unlike prop_contextNew, a null parent is linked as well: it stands for the context of the
    // null owner, whose definitions the configuration then inherits.
    PropContext* up = prop_context(parent, true);
    PropContext* result = prop_context(config, true);
    if (result != up) result->parent = up;
    // Definitions for this configuration usually follow, and propDefine can then use the context
    // without looking it up.
    propState.current = result;
    return result;
}

// Takes ownership of value and selector, while condition is copied and stays with the caller. The
// key name is not checked against the key table, so a definition under an unknown name is stored
// but no query returns it.
void propDefine(const ViewConfig* owner, const char* keyName, LS* value, LS* selector, const OptionValue* condition)
{
    PropContext* context = propState.current && propState.current->owner == owner ? propState.current : prop_context(owner, true);
    propState.current = context;
    auto element = std::make_unique<PropElement>();
    if (selector) {
        // The selector is evaluated once, here, and its text list is freed; matching later only
        // tests whether a kind is in the resulting set.
        element->selector = kind_listEval(selector, nullptr);
        lsDestroy(selector);
    }
    element->condition = optionValueDuplicate(condition, nullptr);
    element->value = value;
    PropDefn& defn = context->definitions[prop_lower(keyName)];
    // Definitions whose names differ only in case share this entry, which keeps the first
    // spelling. Each call appends, so repeating a key adds a later candidate rather than replacing
    // the earlier one.
    if (defn.name.empty()) defn.name = keyName ? keyName : "";
    defn.elements.push_back(std::move(element));
}

int propValueGet(const ViewConfig* owner, const PwKind* kind, const char* keyName, OptionList* options, LS** value)
{
    return prop_get(owner, kind, keyName, options, false, value);
}

int propValueGet(const ViewConfig* owner, const PwKind* kind, const char* keyName, OptionList* options,
                 const char** value)
{
    return prop_get(owner, kind, keyName, options, false, value);
}

int propValueGet(const ViewConfig* owner, const PwKind* kind, const char* keyName, OptionList* options, int* value)
{
    return prop_get(owner, kind, keyName, options, false, value);
}

// The local variants consult only the owner's own context, alternates included, with neither
// parents nor defaults. PROP_OK with a null value therefore means that nothing there matches.
int prop_valueGetLocal(const ViewConfig* owner, const PwKind* kind, const char* keyName, OptionList* options,
                       LS** value)
{
    return prop_get(owner, kind, keyName, options, true, value);
}

int prop_valueGetLocal(const ViewConfig* owner, const PwKind* kind, const char* keyName, OptionList* options,
                       const char** value)
{
    return prop_get(owner, kind, keyName, options, true, value);
}

int prop_valueGetLocal(const ViewConfig* owner, const PwKind* kind, const char* keyName, OptionList* options,
                       int* value)
{
    return prop_get(owner, kind, keyName, options, true, value);
}

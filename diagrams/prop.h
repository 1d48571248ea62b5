// Properties: the named settings through which the view configuration tells
// the diagram engine what a view shows and how.
//
// The key table is fixed (97 keys, each with a value type, an optional
// alternate key tried when it has no definition, and an optional default);
// keys are looked up in code by their exact spelling. Definitions read from
// the configuration are stored per context: one per view and subview and one
// for the file level, chained subview -> view -> file level. Each definition
// is a list of elements (one per line), each guarded by an option condition
// and an optional kind selector.
//
// propValueGet is the one lookup every part of the engine uses. It comes in
// one form per value type; asking a key through the wrong form leaves the
// output untouched and answers PROP_BADTYPE. What it delivers:
//   kind lists (types 1 and 4): a new kind set (kind.h); the caller destroys it
//   list of kind lists (type 2): a new list of new kind sets; destroying the
//       list destroys the sets
//   word list (type 6): a new plain list of the definition's elements (each
//       an LS of KindItem owned by the definition); destroy only the list
//   string (type 5): the definition's own text (or the default's), valid until
//       the next configuration file is read; never freed by the caller
//   enumeration and integer (types 3 and 7): the number
#ifndef KENWISE_DIAGRAMS_PROP_H
#define KENWISE_DIAGRAMS_PROP_H

#include "database/pw.h"
#include "diagrams/option.h"
#include "foundation/ls.h"

struct ViewConfig;
struct PropContext;

enum PropType {
    PROP_TYPE_ENTITY_KINDS = 1,
    PROP_TYPE_KIND_LISTS = 2,
    PROP_TYPE_ENUM = 3,
    PROP_TYPE_RELATION_KINDS = 4,
    PROP_TYPE_STRING = 5,
    PROP_TYPE_WORDS = 6,
    PROP_TYPE_INTEGER = 7
};

// Results of the lookups.
enum {
    PROP_OK = 0,      // the key exists; the output was written (null or 0 when no value)
    PROP_NOKEY = 1,   // no key of that name; the output is untouched
    PROP_BADTYPE = 2  // the output's form does not fit the key's type; untouched
};

void propInit(void);
void propFinish(void);

// The type of a key, 0 for a name that is no key.
int propKeyType(const char* keyName);
// The alternate key name, or null.
const char* propKeyAlternate(const char* keyName);
// Number of keys and of enumeration words in the key table.
int propKeyCount(void);
int propEnumCount(void);

// Destroys every context with its definitions and elements and starts an
// empty file-level context; called before each configuration file is read.
void prop_contextReset(void);
// Creates (when missing) the context of owner and, when parentOwner is given,
// links it below that owner's context (created first when missing).
PropContext* prop_contextNew(const ViewConfig* parentOwner, const ViewConfig* owner, PropContext** context);
// Makes sure the contexts of parent (null: the file level) and config exist
// and makes the first the parent of the second; answers the second.
PropContext* prop_contextLink(const ViewConfig* parent, const ViewConfig* config);

// Adds one element to the definition of keyName in owner's context (null:
// the file level). selector (an element list, may be null) is evaluated into
// a kind set at once and destroyed; value (an element list) is taken over;
// condition is copied. The key name is not checked; the caller keeps it.
void propDefine(const ViewConfig* owner, const char* keyName, LS* value, LS* selector, const OptionValue* condition);

// The value of a key for a view or subview (null: file level), an entity
// kind (or null) and an option list (or null). Each context from the owner's
// outward is searched for the key and then its alternates before the next
// context is tried; failing all, the key's default (or the first default
// along its alternates) applies.
int propValueGet(const ViewConfig* owner, const PwKind* kind, const char* keyName, OptionList* options, LS** value);
int propValueGet(const ViewConfig* owner, const PwKind* kind, const char* keyName, OptionList* options,
                 const char** value);
int propValueGet(const ViewConfig* owner, const PwKind* kind, const char* keyName, OptionList* options, int* value);
// As propValueGet, but only the owner's own context (with alternates) and
// without defaults.
int prop_valueGetLocal(const ViewConfig* owner, const PwKind* kind, const char* keyName, OptionList* options,
                       LS** value);
int prop_valueGetLocal(const ViewConfig* owner, const PwKind* kind, const char* keyName, OptionList* options,
                       const char** value);
int prop_valueGetLocal(const ViewConfig* owner, const PwKind* kind, const char* keyName, OptionList* options,
                       int* value);

#endif

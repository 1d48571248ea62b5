// The view table. See view.h.
#include "diagrams/view.h"

#include "database/pwloc.h"
#include "diagrams/alias.h"
#include "diagrams/kind.h"
#include "diagrams/main.h"
#include "foundation/mem.h"
#include "foundation/str.h"

#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// One table serves all users of the module. The uses count pairs viewInit with viewFinish, so that
// only the first init and the last finish set up or tear down the table.
struct ViewState {
    int uses = 0;
    // Lower-case name -> group: name order ignoring case.
    std::map<std::string, Viewlog*> groups;
};

// Lives until exit, never destroyed: static destruction would drop the map
// and, with it, the only reference to the groups it owns (they are freed by
// viewFinish, not by the map), while a later destructor could still look up
// a view.
ViewState& vs = *new ViewState;

// Makes the key of the groups map. The text is copied first, since strLower changes its argument
// in place. Adding and finding a group must both build their key here, or the same name in another
// case would miss its group.
std::string view_lower(const char* text)
{
    std::string s(text ? text : "");
    strLower(&s[0]);
    return s;
}

// Frees one view or subview with what it owns. The subviews list was made with this same callback,
// so nested subviews go with their parent. The parent and group pointers are only borrowed and are
// left alone.
void view_CBlsDestroy(void* p)
{
    ViewConfig* config = static_cast<ViewConfig*>(p);
    if (!config) return;
    memFree(config->subviewName, "view_CBlsDestroy");
    lsDestroy(config->mainEntity);
    lsDestroy(config->mainRelation);
    lsDestroy(config->mainInvRelation);
    lsDestroy(config->subviews);
    optionListDestroy(config->options);
    optionValueDestroy(config->key);
    memFree(config, "view_CBlsDestroy");
}

// Frees the two lists of a cache but not the entities in them: they are plain lists from lsNew,
// and the database keeps the entities.
void view_CBlsDestroyLibrary(void* p)
{
    ViewLibrary* cache = static_cast<ViewLibrary*>(p);
    if (!cache) return;
    lsDestroy(cache->wide);
    lsDestroy(cache->narrow);
    memFree(cache, "view_CBlsDestroyLibrary");
}

void view_destroyGroup(Viewlog* group)
{
    if (!group) return;
    memFree(group->name, "view_destroyGroup");
    lsDestroy(group->views);
    lsDestroy(group->libraries);
    memFree(group, "view_destroyGroup");
}

// The record starts zeroed, which the rest of the code relies on: mainLoaded 0 means the Main
// lists are still to be read, and a null parent or group tells views and subviews apart.
ViewConfig* view_configNew(void)
{
    ViewConfig* config = static_cast<ViewConfig*>(memAllocZero(sizeof(ViewConfig), "view_configNew"));
    config->subviews = lsCBNew(view_CBlsDestroy);
    return config;
}

}  // namespace

void viewInit(void)
{
    if (vs.uses++ == 0) {
        lsInit();
        view_tableReset();
    }
}

// A call without a matching viewInit does nothing, so the count cannot drop below 0. The table is
// emptied before lsFinish because destroying the groups still uses the list module.
void viewFinish(void)
{
    if (vs.uses > 0 && --vs.uses == 0) {
        view_tableReset();
        lsFinish();
    }
}

// The map holds bare pointers, so the groups are freed before it is cleared. Group, view and cache
// list pointers obtained earlier are invalid afterwards.
void view_tableReset(void)
{
    for (auto& entry : vs.groups) view_destroyGroup(entry.second);
    vs.groups.clear();
}

// Compares the whole word ignoring case, so "tree" gives VIEW_KIND_TREE while "Trees" gives
// VIEW_KIND_NONE.
ViewKind view_kindFromWord(const char* word)
{
    static const struct {
        const char* word;
        ViewKind kind;
    } kinds[] = {
        {"Alias", VIEW_KIND_ALIAS},   {"Class", VIEW_KIND_CLASS}, {"Decl", VIEW_KIND_DECL}, {"List", VIEW_KIND_LIST},
        {"System", VIEW_KIND_SYSTEM}, {"Text", VIEW_KIND_TEXT},   {"Tree", VIEW_KIND_TREE},
    };
    for (const auto& k : kinds)
        if (strICmp(word, k.word) == 0) return k.kind;
    return VIEW_KIND_NONE;
}

// With a parent the name becomes the subview's own and may stay null, which marks an unnamed
// subview. Without one the name only selects the group, and the view itself keeps no name.
PropContext* viewConfigAdd(ViewConfig* parent, ViewKind kind, const char* name, OptionList* options, OptionValue* key,
                           ViewConfig** out)
{
    ViewConfig* config = view_configNew();
    config->kind = kind;
    config->options = options;
    config->key = key;
    if (parent) {
        config->parent = parent;
        config->subviewName = name ? memStr(name, "viewConfigAdd") : nullptr;
        lsAdd(parent->subviews, LS_LAST, config);
    } else {
        std::string k = view_lower(name);
        // This is a reference to the map's slot: a new key yields a null pointer, and the
        // assignment below stores the new group straight into the table. If "Calls" is added and
        // then "CALLS", the second finds the first's group, which keeps the name "Calls" and now
        // holds two views.
        Viewlog*& group = vs.groups[k];
        if (!group) {
            group = static_cast<Viewlog*>(memAllocZero(sizeof(Viewlog), "viewConfigAdd"));
            group->name = memStr(name ? name : "", "viewConfigAdd");
            group->views = lsCBNew(view_CBlsDestroy);
            group->libraries = lsCBNew(view_CBlsDestroyLibrary);
        }
        config->group = group;
        lsAdd(group->views, LS_LAST, config);
    }
    if (out) *out = config;
    // Linked last, when the record already has its parent or its group.
    return prop_contextLink(parent, config);
}

// The caller destroys the list, but the groups in it still belong to the table. As in the other
// lookups here, the result is both returned and stored through the pointer, which may be null.
LS* viewList(LS** list)
{
    LS* result = lsNew();
    for (auto& entry : vs.groups) lsAdd(result, LS_LAST, entry.second);
    if (list) *list = result;
    return result;
}

LS* viewListMain(LS** list)
{
    LS* result = lsNew();
    for (auto& entry : vs.groups) {
        for (LSNODE* n = entry.second->views->first; n; n = n->next) {
            // Reset for each view, so that the value of one view is not carried over to the next.
            int main = 0;
            propValueGet(static_cast<ViewConfig*>(n->element), nullptr, "Main", nullptr, &main);
            if (main) {
                lsAdd(result, LS_LAST, entry.second);
                // One Main view is enough; going on could list the group twice.
                break;
            }
        }
    }
    if (list) *list = result;
    return result;
}

const char* viewName(Viewlog* group, const char** name)
{
    const char* result = group ? group->name : nullptr;
    if (name) *name = result;
    return result;
}

Viewlog* viewGroupFind(const char* name, Viewlog** group)
{
    auto it = vs.groups.find(view_lower(name));
    Viewlog* result = it == vs.groups.end() ? nullptr : it->second;
    if (group) *group = result;
    return result;
}

void viewKind(ViewConfig* view, ViewKind* kind, OptionList** options)
{
    if (kind) *kind = view ? view->kind : VIEW_KIND_NONE;
    if (options) *options = view ? view->options : nullptr;
}

ViewConfig* viewParent(ViewConfig* config, ViewConfig** parent)
{
    ViewConfig* result = config ? config->parent : nullptr;
    if (parent) *parent = result;
    return result;
}

// Declaration order matters: when several subviews fit both the name and the options, the first
// one wins. A subview without a name is passed over when a name is given, even if its key holds.
ViewConfig* viewSubviewFind(ViewConfig* view, const char* name, OptionList* options, ViewConfig** subview)
{
    ViewConfig* found = nullptr;
    if (view) {
        for (LSNODE* n = view->subviews->first; n && !found; n = n->next) {
            ViewConfig* s = static_cast<ViewConfig*>(n->element);
            bool nameMatches = name ? (s->subviewName && strICmp(s->subviewName, name) == 0) : !s->subviewName;
            if (nameMatches && optionValueHolds(s->key, options)) found = s;
        }
    }
    if (subview) *subview = found;
    return found;
}

// ---- views for entities --------------------------------------------------

namespace {

PwKind* view_entityKind(KdbrEntity* entity)
{
    PwKind* kind = nullptr;
    pwEntityInfo(entity, &kind, nullptr);
    return kind;
}

// An empty kind list counts as none: the property yields nothing.
LS* view_kinds(ViewConfig* view, const char* key)
{
    LS* kinds = nullptr;
    propValueGet(view, nullptr, key, nullptr, &kinds);
    if (kinds && lsCount(kinds) == 0) {
        lsDestroy(kinds);
        kinds = nullptr;
    }
    return kinds;
}

// The Main lists of a view as byte masks, so that the tests of many
// entities look a byte up instead of walking lists.
struct ViewMasks {
    ViewConfig* view;
    bool anyEntity;  // no MainEntity: every kind
    unsigned char entity[256];
};

bool view_masksKindIn(const ViewMasks& m, KdbrEntity* entity)
{
    // Without a MainEntity list the kind is not looked up at all. Otherwise the code must be
    // checked against 0 to 255 before it indexes the mask; an entity with a code outside that
    // range is refused.
    if (m.anyEntity) return true;
    PwKind* kind = view_entityKind(entity);
    int code = pwKindCode(kind);
    return code >= 0 && code < 256 && m.entity[code];
}

ViewMasks view_masks(ViewConfig* view)
{
    ViewMasks m;
    m.view = view;
    // The Main lists must be loaded before the mask is built: an unloaded mainEntity is null, just
    // like a missing one, and would let each kind through. The wide and narrow tests also read
    // their relation lists from this load.
    view_mainLoad(view);
    m.anyEntity = pwKindListMask(view->mainEntity, m.entity) == 0;
    return m;
}

// Wide test: no MainRelation, or the entity has a MainRelation relation.
bool view_wideTest(ViewConfig* view, KdbrEntity* entity)
{
    return !view->mainRelation || pwEntityHasRelation(entity, view->mainRelation, 0);
}

// Narrow test: no MainRelation; or a MainInvRelation the entity lacks; or
// nothing relates to the entity by a MainRelation kind (a top entity).
bool view_narrowTest(ViewConfig* view, KdbrEntity* entity)
{
    if (!view->mainRelation) return true;
    if (view->mainInvRelation && !pwEntityHasRelation(entity, view->mainInvRelation, 0)) return true;
    return !pwEntityHasRelation(entity, view->mainRelation, 1);
}

// The filter of viewEntityIndexBuild, set for one call.
struct ViewFilter {
    std::vector<ViewMasks> views;
    bool narrow = false;
};
// The index builder takes a plain function without a context argument, so the filter reaches
// view_CBindexFilter through this pointer. It is null outside viewEntityIndexBuild, and the
// callback then refuses each entity.
ViewFilter* view_filter = nullptr;

// Accepts an entity when some view of the group accepts it, as the library
// cache does: a view whose MainEntity lacks the entity's kind does not end
// the search, later views are still tried.
int view_CBindexFilter(KdbrEntity* entity)
{
    if (!view_filter) return 0;
    for (const ViewMasks& m : view_filter->views) {
        if (!view_masksKindIn(m, entity)) continue;
        if (!view_wideTest(m.view, entity)) continue;
        if (!view_filter->narrow || view_narrowTest(m.view, entity)) return 1;
    }
    return 0;
}

// Finds the group's cache by its library handle or builds it. A finished cache is not refreshed:
// it stays until the group is destroyed, so the group's views should all be added before the first
// call.
ViewLibrary* view_libraryLoad(Viewlog* group, void* library)
{
    for (LSNODE* n = group->libraries->first; n; n = n->next) {
        ViewLibrary* cache = static_cast<ViewLibrary*>(n->element);
        if (cache->library == library) return cache;
    }
    ViewLibrary* cache = static_cast<ViewLibrary*>(memAllocZero(sizeof(ViewLibrary), "view_libraryLoad"));
    cache->library = library;
    cache->wide = lsNew();
    cache->narrow = lsNew();
    lsAdd(group->libraries, LS_LAST, cache);
    // The masks are made once per view, ahead of the entity loop, so that the properties are not
    // read again for each entity.
    std::vector<ViewMasks> views;
    for (LSNODE* n = group->views->first; n; n = n->next)
        views.push_back(view_masks(static_cast<ViewConfig*>(n->element)));
    // One pass over the database, each entity tested view by view and
    // listed once (the first view that takes it decides both lists).
    LS* all = pwEntityList(nullptr, nullptr, nullptr);
    for (LSNODE* n = all->first; n; n = n->next) {
        KdbrEntity* entity = static_cast<KdbrEntity*>(n->element);
        bool wide = false, narrow = false;
        for (const ViewMasks& m : views) {
            if (!view_masksKindIn(m, entity) || !view_wideTest(m.view, entity)) continue;
            wide = true;
            if (view_narrowTest(m.view, entity)) narrow = true;
            // Only a narrow match ends the search, since a later view may still add the entity to
            // the narrow list. If the first view takes it as wide only and the second as narrow
            // too, it goes once into each list. The flags are set only in this order, so narrow is
            // a subset of wide.
            if (narrow) break;
        }
        if (wide) lsAdd(cache->wide, LS_LAST, entity);
        if (narrow) lsAdd(cache->narrow, LS_LAST, entity);
    }
    lsDestroy(all);
    return cache;
}

}  // namespace

void view_mainLoad(ViewConfig* view)
{
    if (!view || view->mainLoaded) return;
    // The flag is needed besides the lists because a null list can also mean that the property is
    // empty. Without it such a view would be read again on each call, and lists already stored
    // would be overwritten and lost.
    view->mainLoaded = 1;
    view->mainEntity = view_kinds(view, "MainEntity");
    view->mainRelation = view_kinds(view, "MainRelation");
    view->mainInvRelation = view_kinds(view, "MainInvRelation");
}

ViewConfig* viewFind(Viewlog* group, KdbrEntity* entity, ViewConfig** out)
{
    ViewConfig* found = nullptr;
    if (group && group->views->first) {
        if (!entity) {
            found = static_cast<ViewConfig*>(group->views->first->element);
        } else {
            // The entity's kind is the same for all views of the group, so it is fetched once
            // before the loop.
            PwKind* kind = view_entityKind(entity);
            for (LSNODE* n = group->views->first; n && !found; n = n->next) {
                ViewConfig* view = static_cast<ViewConfig*>(n->element);
                LS* kinds = nullptr;
                propValueGet(view, nullptr, "StartEntity", nullptr, &kinds);
                if (kindListHas(kind, kinds)) found = view;
                lsDestroy(kinds);
            }
        }
    }
    if (out) *out = found;
    return found;
}

// An Alias view is replaced by the view it resolves to, and the entity by the related one, so both
// tests below run on the resolved pair. Without a related entity both answers are 0. Enabled is
// set only when the view applies.
void viewApplicable(ViewConfig* view, KdbrEntity* entity, int* applies, int* enabled)
{
    int a = 0, e = 0;
    if (view && view->kind == VIEW_KIND_ALIAS) {
        KdbrEntity* related = nullptr;
        view = aliasResolve(view, entity, nullptr, &related);
        entity = related;
        if (!related) view = nullptr;
    }
    if (view && entity) {
        LS* kinds = nullptr;
        LS* relations = nullptr;
        propValueGet(view, nullptr, "StartEntity", nullptr, &kinds);
        propValueGet(view, nullptr, "StartRelation", nullptr, &relations);
        if (kindListHas(view_entityKind(entity), kinds)) {
            a = 1;
            e = !relations || lsCount(relations) == 0 || pwEntityHasRelation(entity, relations, 0);
        }
        lsDestroy(kinds);
        lsDestroy(relations);
    }
    if (applies) *applies = a;
    if (enabled) *enabled = e;
}

// Options are matched by name and only the hidden flag is copied; values are left alone, and an
// option the view does not have keeps its flag.
void viewOptionsRefresh(ViewConfig* view, OptionList* options, KdbrEntity* entity)
{
    if (view && view->kind == VIEW_KIND_ALIAS) view = aliasResolve(view, entity, options, nullptr);
    if (!view || !options) return;
    LS* own = optionListItems(view->options, nullptr);
    for (LSNODE* n = optionListItems(options, nullptr) ? options->options->first : nullptr; n; n = n->next) {
        Option* option = static_cast<Option*>(n->element);
        Option* mine = own ? optionFind(own, option->name, nullptr) : nullptr;
        if (mine) optionSetHidden(option, mine->hidden);
    }
}

LS* viewLibraryEntityList(Viewlog* group, void* library, int wide, LS** list)
{
    LS* result = nullptr;
    if (group) {
        ViewLibrary* cache = view_libraryLoad(group, library);
        result = wide ? cache->wide : cache->narrow;
    }
    if (list) *list = result;
    return result;
}

// Without a group the filter holds no views and accepts no entity. The filter lives on this
// function's stack, so view_filter is cleared as soon as the builder returns; one build must not
// start inside another.
void viewEntityIndexBuild(int sortMode, int flag1, int flag2, int flag3, int flag4, Viewlog* group, int narrow,
                          LS* libraries, int* count, KdbrEntity*** array)
{
    ViewFilter filter;
    filter.narrow = narrow != 0;
    if (group)
        for (LSNODE* n = group->views->first; n; n = n->next)
            filter.views.push_back(view_masks(static_cast<ViewConfig*>(n->element)));
    view_filter = &filter;
    pwLocIndexBuildFilter(sortMode, flag1, flag2, flag3, flag4, libraries, view_CBindexFilter, count, array);
    view_filter = nullptr;
}

int view_entityPopup(KdbrEntity* entity, int* count, char** texts, unsigned char* enabled, int* views)
{
    if (count) *count = 0;
    // The history append comes before the entries are filled, and its failure leaves the count at
    // the 0 written above.
    if (!entity || main_historyAdd(entity) != 0) return 0;
    int filled = view_popupEntries(entity, texts, enabled, views);
    if (count) *count = filled;
    return 1;
}

int get_ViewCount(void) { return static_cast<int>(vs.groups.size()); }

// Takes the numbers that view_popupEntries hands out. They are positions in name order, so they
// hold only while no group is added or removed. With 3 groups, n = 3 steps 2 on from the first,
// while 0 and 4 give null.
Viewlog* view_groupAt(int n)
{
    if (n < 1 || n > static_cast<int>(vs.groups.size())) return nullptr;
    auto it = vs.groups.begin();
    std::advance(it, n - 1);
    return it->second;
}

int view_popupEntries(KdbrEntity* entity, char** texts, unsigned char* enabled, int* views)
{
    if (!entity) return 0;
    int filled = 0, number = 0;
    for (auto& entry : vs.groups) {
        // Counts each group, while filled counts only those that apply. If groups 1 and 3 of three
        // apply, views receives 1 and 3 and the answer is 2.
        number++;
        Viewlog* group = entry.second;
        int applies = 0, on = 0;
        viewApplicable(viewFind(group, entity, nullptr), entity, &applies, &on);
        if (group->name && applies) {
            // Built whole: a view name has no length limit.
            std::string text = std::string("View ") + group->name;
            if (texts) texts[filled] = memStr(text.c_str(), "view_popupEntries");
            if (enabled) enabled[filled] = static_cast<unsigned char>(on);
            if (views) views[filled] = number;
            filled++;
        }
    }
    return filled;
}

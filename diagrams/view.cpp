// The view table. See view.h.
#include "diagrams/view.h"

#include "foundation/mem.h"
#include "foundation/str.h"

#include <map>
#include <string>

namespace {

struct ViewState {
    int uses = 0;
    // Lower-case name -> group: name order ignoring case.
    std::map<std::string, Viewlog*> groups;
};

ViewState vs;

std::string view_lower(const char* text)
{
    std::string s(text ? text : "");
    strLower(&s[0]);
    return s;
}

void view_CBlsDestroy(void* p)
{
    ViewConfig* config = static_cast<ViewConfig*>(p);
    if (!config)
        return;
    memFree(config->subviewName, "view_CBlsDestroy");
    lsDestroy(config->mainEntity);
    lsDestroy(config->mainRelation);
    lsDestroy(config->mainInvRelation);
    lsDestroy(config->subviews);
    optionListDestroy(config->options);
    optionValueDestroy(config->key);
    memFree(config, "view_CBlsDestroy");
}

void view_destroyGroup(Viewlog* group)
{
    if (!group)
        return;
    memFree(group->name, "view_destroyGroup");
    lsDestroy(group->views);
    memFree(group, "view_destroyGroup");
}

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

void viewFinish(void)
{
    if (vs.uses > 0 && --vs.uses == 0) {
        view_tableReset();
        lsFinish();
    }
}

void view_tableReset(void)
{
    for (auto& entry : vs.groups)
        view_destroyGroup(entry.second);
    vs.groups.clear();
}

ViewKind view_kindFromWord(const char* word)
{
    static const struct {
        const char* word;
        ViewKind kind;
    } kinds[] = {
        {"Alias", VIEW_KIND_ALIAS}, {"Class", VIEW_KIND_CLASS},   {"Decl", VIEW_KIND_DECL}, {"List", VIEW_KIND_LIST},
        {"System", VIEW_KIND_SYSTEM}, {"Text", VIEW_KIND_TEXT}, {"Tree", VIEW_KIND_TREE},
    };
    for (const auto& k : kinds)
        if (strICmp(word, k.word) == 0)
            return k.kind;
    return VIEW_KIND_NONE;
}

PropContext* viewConfigAdd(ViewConfig* parent, ViewKind kind, const char* name, OptionList* options,
                           OptionValue* key, ViewConfig** out)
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
        Viewlog*& group = vs.groups[k];
        if (!group) {
            group = static_cast<Viewlog*>(memAllocZero(sizeof(Viewlog), "viewConfigAdd"));
            group->name = memStr(name ? name : "", "viewConfigAdd");
            group->views = lsCBNew(view_CBlsDestroy);
        }
        config->group = group;
        lsAdd(group->views, LS_LAST, config);
    }
    if (out)
        *out = config;
    return prop_contextLink(parent, config);
}

LS* viewList(LS** list)
{
    LS* result = lsNew();
    for (auto& entry : vs.groups)
        lsAdd(result, LS_LAST, entry.second);
    if (list)
        *list = result;
    return result;
}

LS* viewListMain(LS** list)
{
    LS* result = lsNew();
    for (auto& entry : vs.groups) {
        for (LSNODE* n = entry.second->views->first; n; n = n->next) {
            int main = 0;
            propValueGet(static_cast<ViewConfig*>(n->element), nullptr, "Main", nullptr, &main);
            if (main) {
                lsAdd(result, LS_LAST, entry.second);
                break;
            }
        }
    }
    if (list)
        *list = result;
    return result;
}

const char* viewName(Viewlog* group, const char** name)
{
    const char* result = group ? group->name : nullptr;
    if (name)
        *name = result;
    return result;
}

Viewlog* viewGroupFind(const char* name, Viewlog** group)
{
    auto it = vs.groups.find(view_lower(name));
    Viewlog* result = it == vs.groups.end() ? nullptr : it->second;
    if (group)
        *group = result;
    return result;
}

void viewKind(ViewConfig* view, ViewKind* kind, OptionList** options)
{
    if (kind)
        *kind = view ? view->kind : VIEW_KIND_NONE;
    if (options)
        *options = view ? view->options : nullptr;
}

ViewConfig* viewParent(ViewConfig* config, ViewConfig** parent)
{
    ViewConfig* result = config ? config->parent : nullptr;
    if (parent)
        *parent = result;
    return result;
}

ViewConfig* viewSubviewFind(ViewConfig* view, const char* name, OptionList* options, ViewConfig** subview)
{
    ViewConfig* found = nullptr;
    if (view) {
        for (LSNODE* n = view->subviews->first; n && !found; n = n->next) {
            ViewConfig* s = static_cast<ViewConfig*>(n->element);
            bool nameMatches = name ? (s->subviewName && strICmp(s->subviewName, name) == 0) : !s->subviewName;
            if (nameMatches && optionValueHolds(s->key, options))
                found = s;
        }
    }
    if (subview)
        *subview = found;
    return found;
}

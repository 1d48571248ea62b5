// The entity locator panel: the list of the open database's entities with
// its search row and list choices.
#include "gui/guipch.h"

#include "gui/main/entitylocatorpanel.h"

#include "gui/main/engine.h"
#include "gui/main/guiplatform.h"
#include "gui/main/locatorgrid.h"
#include "gui/main/mainframe.h"
#include "gui/main/mainlogic.h"
#include "gui/main/settingsfile.h"

#include <algorithm>

namespace {

// Turns the user's choices into the rows the grid shows. The list, set, name style and sort
// choices decide which index the engine builds, and the search text and selection filter then
// narrow that index to list_.shown. BuildIndex shows the whole index again and applies neither
// text nor filter, so code that calls it follows with Search. The choice methods ignore calls
// while busy_ is set, which Search holds for its whole run. Load does nothing until the panel has
// been told that a database is loaded.
const char* const kReady = "Right Click Over an Entity for More Options";

}  // namespace

EntityLocatorPanel::EntityLocatorPanel(wxWindow* parent, int databaseLoaded)
    : wxPanel(parent, wxID_ANY), databaseLoaded_(databaseLoaded)
{
    title_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_MIDDLE);
    // The order of the items matters: the selected position is stored as list_.matchMode and
    // compared with the LOCMATCH values.
    wxString modes[] = {"Case", "No Case", "Regex"};
    matchChoice_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 3, modes);
    matchChoice_->SetSelection(0);
    // Without wxTE_PROCESS_ENTER the field would send no wxEVT_TEXT_ENTER, and Enter would not
    // start a search.
    search_ = new wxTextCtrl(this, wxID_ANY, "*", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    searchButton_ = new wxButton(this, wxID_ANY, "Search", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    // Position 0 lists by kind set. Positions 1 and 2 both list by view and differ only in the
    // last argument BuildIndex gives locatorBuildForView.
    wxString listModes[] = {"Kind", "View", "Top"};
    listBy_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 3, listModes);
    listBy_->SetSelection(0);
    setChoice_ = new wxChoice(this, wxID_ANY);
    setChoice_->Append(wxString(' ', 14));
    setChoice_->SetSelection(0);

    grid_ = new LocatorGrid(this);
    note_ = new wxStaticText(this, wxID_ANY, wxEmptyString);
    note_->Hide();

    auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
    searchRow->Add(matchChoice_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    searchRow->Add(search_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    searchRow->Add(searchButton_, 0, wxALIGN_CENTER_VERTICAL);
    auto* choiceRow = new wxBoxSizer(wxHORIZONTAL);
    choiceRow->Add(listBy_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    choiceRow->Add(setChoice_, 1, wxALIGN_CENTER_VERTICAL);
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(title_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
    box->Add(grid_, 1, wxEXPAND | wxALL, 6);
    box->Add(note_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    box->Add(searchRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    box->Add(choiceRow, 0, wxEXPAND | wxALL, 6);
    SetSizer(box);

    // ReadSettings sets the match choice, the search field and the grid's columns, so it must come
    // after they are created. With a parent that is not a MainFrame the defaults stay.
    if (auto* frame = dynamic_cast<MainFrame*>(parent))
        if (frame->Settings()) ReadSettings(*frame->Settings());

    searchButton_->Bind(wxEVT_BUTTON, &EntityLocatorPanel::OnSearch, this);
    search_->Bind(wxEVT_TEXT_ENTER, &EntityLocatorPanel::OnSearch, this);
    matchChoice_->Bind(wxEVT_CHOICE, &EntityLocatorPanel::OnMatchChoice, this);
    listBy_->Bind(wxEVT_CHOICE, &EntityLocatorPanel::OnListByChoice, this);
    setChoice_->Bind(wxEVT_CHOICE, &EntityLocatorPanel::OnSetChoice, this);
    // Wrap puts line breaks into the label itself, so the unbroken text is set again before
    // wrapping to the new width. A width of 400 wraps at 388, which leaves out the 6 pixel border
    // on each side; below 112 the wrap width stays at 100. Skip lets the sizer still lay out the
    // panel.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        if (note_->IsShown()) {
            note_->SetLabel(EmptyReason());
            note_->Wrap(std::max(100, e.GetSize().x - 12));
        }
        e.Skip();
    });

    // Comes last because Load reads the choices and fills the grid made above.
    if (databaseLoaded_) Load();
}

EntityLocatorPanel::~EntityLocatorPanel() { list_.shown.clear(); }

void EntityLocatorPanel::ReadSettings(const SettingsFile& settings)
{
    LocatorColumns& c = list_.columns;
    settings.ReadInt("LOCATOR", "viewtype", &c.kind);
    settings.ReadInt("LOCATOR", "viewfile", &c.file);
    settings.ReadInt("LOCATOR", "viewdeclaredin", &c.declaredIn);
    // Positions that do not form 1..n (a hand-edited file) fall back to
    // the default layout.
    int n = c.Count();
    // The positions from 1 to n - 1 must each hold a column, and no column may sit at n or beyond.
    // With a count of 3, columns at 1 and 3 fail twice: nothing is at 2, and 3 is not below 3.
    bool sound = true;
    for (int p = 1; p < n; ++p) sound = sound && c.IdAt(p) >= 0;
    for (int* pos : {&c.kind, &c.declaredIn, &c.file}) sound = sound && *pos < n;
    if (!sound) c = LocatorColumns();
    // Hidden columns are all brought to -1. ToggleColumn takes a position above 0 as shown and one
    // below 0 as hidden, so a 0 from the file would be neither.
    for (int* pos : {&c.kind, &c.declaredIn, &c.file})
        if (*pos <= 0) *pos = -1;
    settings.ReadInt("LOCATOR", "fullpaths", &list_.fullPaths);
    settings.ReadInt("LOCATOR", "fullnames", &list_.fullNames);
    settings.ReadInt("LOCATOR", "fulldeclarednames", &list_.fullDeclaredNames);
    int option = 0;
    settings.ReadInt("LOCATOR", "searchoption", &option);
    // The number becomes a position in the match choice, so one outside 0 to 2 falls back to
    // "Case".
    if (option < 0 || option > 2) option = 0;
    matchChoice_->SetSelection(option);
    list_.matchMode = option;
    // Kept equal to the choice, so that the next ChooseMatchMode sees correctly whether Regex mode
    // is being entered or left.
    lastMatchMode_ = option;
    if (option == LOCMATCH_REGEX) search_->ChangeValue(".*");
    grid_->ColumnsChanged();
}

void EntityLocatorPanel::StoreSettings(SettingsFile& settings) const
{
    settings.WriteInt("LOCATOR", "fullpaths", list_.fullPaths);
    settings.WriteInt("LOCATOR", "fullnames", list_.fullNames);
    settings.WriteInt("LOCATOR", "fulldeclarednames", list_.fullDeclaredNames);
    settings.WriteInt("LOCATOR", "viewtype", list_.columns.kind);
    settings.WriteInt("LOCATOR", "viewdeclaredin", list_.columns.declaredIn);
    settings.WriteInt("LOCATOR", "viewfile", list_.columns.file);
    settings.WriteInt("LOCATOR", "searchoption", matchChoice_->GetSelection());
}

// Without a main frame the text is dropped.
void EntityLocatorPanel::SetStatus(const wxString& text)
{
    if (theMainFrame) theMainFrame->SetStatusText(text);
}

// The engine numbers its sets and views from 1 and the control its items from 0, so item 0 is set
// 1; BuildIndex adds the 1 back. Clearing the control loses its selection, which is why the one
// remembered for the list mode is put back at the end.
void EntityLocatorPanel::FillSetChoice()
{
    setChoice_->Clear();
    int mode = listBy_->GetSelection();
    int count = mode == 0 ? engine::kindSetCount() : engine::mainViewCount();
    for (int n = 1; n <= count; ++n)
        setChoice_->Append(guiString(mode == 0 ? engine::kindSetTitle(n) : engine::mainViewName(n)));
    // An empty choice still shows a blank item, so it keeps its size.
    if (count == 0) setChoice_->Append(wxString(' ', 14));
    // The remembered position may lie beyond a shorter list: 5 with only 4 items selects item 0.
    int remembered = remembered_[mode < 0 ? 0 : mode];
    setChoice_->SetSelection(remembered < int(setChoice_->GetCount()) ? remembered : 0);
}

// The set choice is filled first because BuildIndex reads its selection, and the columns are
// fitted last, when the rows to fit are there.
void EntityLocatorPanel::Load()
{
    if (!databaseLoaded_) return;
    FillSetChoice();
    BuildIndex();
    Search();
    grid_->FitAll();
}

// The shown rows go before the engine's index does, so the grid never redraws rows of a freed
// index. Sorting returns to the first column, ascending, and the remembered sets are forgotten;
// the column layout, name styles and match mode stay.
void EntityLocatorPanel::Clear()
{
    currentRow = -1;
    list_.shown.clear();
    list_.filterActive = false;
    list_.sortColumn = 0;
    list_.ascending = true;
    engine::locatorFree();
    grid_->RowsChanged();
    FilterChanged();
    listBy_->SetSelection(0);
    setChoice_->Clear();
    setChoice_->Append(wxString(' ', 14));
    setChoice_->SetSelection(0);
    remembered_[0] = remembered_[1] = remembered_[2] = 0;
    // Must be 0 before UpdateNote, since EmptyReason would otherwise explain the empty list and
    // the note would stay up.
    databaseLoaded_ = 0;
    title_->SetLabel(wxEmptyString);
    UpdateNote();
}

void EntityLocatorPanel::UpdateNote()
{
    wxString why = EmptyReason();
    // Nothing to show and nothing to hide, so the panel is spared a new layout.
    if (why.empty() && !note_->IsShown()) return;
    note_->SetLabel(why);
    if (!why.empty()) note_->Wrap(std::max(100, GetClientSize().x - 12));
    note_->Show(!why.empty());
    // A sizer gives a hidden window no room, so the grid has to be resized whenever the note
    // comes, goes or changes height.
    Layout();
}

wxString EntityLocatorPanel::NoteText() const { return note_->IsShown() ? note_->GetLabel() : wxString(); }

// ChangeValue sends no text event, and the rows stay as they are until the next Search.
void EntityLocatorPanel::ResetSearch()
{
    search_->ChangeValue(matchChoice_->GetSelection() == LOCMATCH_REGEX ? ".*" : "*");
}

void EntityLocatorPanel::BuildIndex()
{
    if (!databaseLoaded_) {
        list_.shown.clear();
        grid_->RowsChanged();
        return;
    }
    wxBusyCursor wait;
    // Sorting is remembered as a grid position, but the engine needs the column behind it. A
    // position without a column sorts by entity.
    int id = list_.columns.IdAt(list_.sortColumn);
    int mode = locatorSortMode(id < 0 ? LOCCOL_ENTITY : id);
    // Only "Case" asks for a case-sensitive index; "No Case" and "Regex" both pass 0. That is why
    // a change of match mode rebuilds the index.
    int cs = list_.matchMode == LOCMATCH_CASE;
    int set = setChoice_->GetSelection() + 1;
    int count = listBy_->GetSelection() == 0
                    ? engine::locatorBuild(mode, list_.fullNames, list_.fullDeclaredNames, list_.fullPaths, cs, set)
                    : engine::locatorBuildForView(mode, list_.fullNames, list_.fullDeclaredNames, list_.fullPaths, cs,
                                                  set, listBy_->GetSelection() == 2);
    list_.ShowAll(unsigned(count));
    // The built order is taken as the ascending one, so a descending list is turned round after
    // each rebuild.
    if (!list_.ascending) list_.Reverse();
    grid_->RowsChanged();
    SetStatus(kReady);
}

// Filters the whole index anew, so a wider text brings back rows that an earlier one removed. An
// empty text leaves the rows as they are; after BuildIndex that means all of them. The controls
// are enabled again only when a database is loaded.
void EntityLocatorPanel::Search()
{
    if (busy_) return;
    busy_ = true;
    EnableControls(false);
    wxString text = search_->GetValue();
    if (text.empty()) {
        SetStatus("Nothing to Search for, Enter a New Search");
    } else {
        SetStatus("Searching Entity List........");
        // currentRow counts within the shown rows, so it would point at another entity once they
        // change.
        currentRow = -1;
        list_.matchMode = matchChoice_->GetSelection();
        bool ok = list_.Filter(unsigned(engine::locatorCount()), std::string(text.utf8_str()));
        if (!list_.ascending) list_.Reverse();
        grid_->RowsChanged();
        wxString why = EmptyReason();
        // A bad expression is reported ahead of the empty list it leads to.
        SetStatus(!ok            ? wxString("The search text is not a valid regular expression")
                  : !why.empty() ? why
                                 : wxString(kReady));
    }
    UpdateNote();
    // Whatever the text, the panel is usable again afterwards.
    EnableControls(databaseLoaded_ != 0);
    busy_ = false;
}

void EntityLocatorPanel::OnSearch(wxCommandEvent&) { Search(); }

// When the user changes the choice, the control already holds the new mode, so lastMatchMode_ is
// what tells the old one. Entering Regex replaces the text with ".*" and leaving it with "*",
// because a pattern of one syntax means something else in the other. Between "Case" and "No Case"
// the text stays.
void EntityLocatorPanel::ChooseMatchMode(int mode)
{
    if (busy_ || mode < 0 || mode > 2) return;
    matchChoice_->SetSelection(mode);
    if (lastMatchMode_ == LOCMATCH_REGEX && mode != LOCMATCH_REGEX)
        search_->ChangeValue("*");
    else if (lastMatchMode_ != LOCMATCH_REGEX && mode == LOCMATCH_REGEX)
        search_->ChangeValue(".*");
    lastMatchMode_ = mode;
    list_.matchMode = mode;
    if (theMainFrame && theMainFrame->Settings()) theMainFrame->Settings()->WriteInt("LOCATOR", "searchoption", mode);
    BuildIndex();
    Search();
}

void EntityLocatorPanel::OnMatchChoice(wxCommandEvent&) { ChooseMatchMode(matchChoice_->GetSelection()); }

// The selection filter is dropped and the set last chosen in this list mode comes back: after
// picking item 3 under "Kind", a visit to "View" and back selects item 3 again. FillSetChoice must
// run before BuildIndex, which reads that selection.
void EntityLocatorPanel::ChooseListBy(int mode)
{
    if (busy_ || mode < 0 || mode > 2) return;
    listBy_->SetSelection(mode);
    list_.filterActive = false;
    FilterChanged();
    FillSetChoice();
    BuildIndex();
    Search();
    grid_->FitAll();
}

void EntityLocatorPanel::OnListByChoice(wxCommandEvent&) { ChooseListBy(listBy_->GetSelection()); }

// Counts from 0 like the control, not from 1 like the engine. The choice is remembered for the
// current list mode only.
void EntityLocatorPanel::ChooseSet(int n)
{
    if (busy_ || n < 0 || n >= int(setChoice_->GetCount())) return;
    setChoice_->SetSelection(n);
    list_.filterActive = false;
    FilterChanged();
    remembered_[listBy_->GetSelection()] = n;
    BuildIndex();
    Search();
}

void EntityLocatorPanel::OnSetChoice(wxCommandEvent&) { ChooseSet(setChoice_->GetSelection()); }

void EntityLocatorPanel::SetSearchText(const wxString& text) { search_->ChangeValue(text); }

wxString EntityLocatorPanel::SearchText() const { return search_->GetValue(); }

wxString EntityLocatorPanel::ListByText() const { return listBy_->GetStringSelection(); }

wxString EntityLocatorPanel::SetText() const { return setChoice_->GetStringSelection(); }

int EntityLocatorPanel::SetCount() const { return int(setChoice_->GetCount()); }

void EntityLocatorPanel::SetTitleLabel(const wxString& text) { title_->SetLabel(text); }

wxString EntityLocatorPanel::TitleLabel() const { return title_->GetLabel(); }

void EntityLocatorPanel::EnableControls(bool enable)
{
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (wxWindow* w :
         {static_cast<wxWindow*>(search_), static_cast<wxWindow*>(searchButton_), static_cast<wxWindow*>(matchChoice_),
          static_cast<wxWindow*>(listBy_), static_cast<wxWindow*>(setChoice_)})
        w->Enable(enable);
}

// The search field answers for all five controls, as EnableControls switches them together.
bool EntityLocatorPanel::ControlsEnabled() const { return search_->IsEnabled(); }

// Reversing the shown rows is enough for the same column and keeps the search result. Another
// column needs a new index, because the order is set when the engine builds it, and then a Search
// to narrow the rows again.
void EntityLocatorPanel::SortBy(int position, bool ascending)
{
    if (busy_ || position < 0 || position >= list_.columns.Count()) return;
    if (position == list_.sortColumn) {
        if (ascending != list_.ascending) {
            list_.Reverse();
            list_.ascending = ascending;
            grid_->RowsChanged();
        }
        return;
    }
    SetStatus("Sorting List...");
    list_.sortColumn = position;
    list_.ascending = ascending;
    BuildIndex();
    Search();
}

// The entity column lies outside the accepted range and so cannot be hidden. Hiding the column the
// list is sorted by moves the sort to position 0 and rebuilds the index.
void EntityLocatorPanel::ToggleColumn(int id)
{
    if (busy_ || id < LOCCOL_KIND || id > LOCCOL_FILE) return;
    LocatorColumns& c = list_.columns;
    // Taken before Hide, since positions can shift when a column goes; the sort column is then
    // found again by its id.
    int sortId = c.IdAt(list_.sortColumn);
    bool resort = false;
    if (c.PositionOf(id) > 0) {
        c.Hide(id);
        if (sortId == id) {
            list_.sortColumn = 0;
            resort = true;
        } else {
            list_.sortColumn = c.PositionOf(sortId);
        }
    } else {
        c.Show(id);
    }
    if (list_.filterActive && list_.filterColumn == id && c.PositionOf(id) < 0) {
        list_.filterActive = false;
        FilterChanged();
    }
    grid_->ColumnsChanged();
    if (resort) {
        BuildIndex();
        Search();
    }
    if (theMainFrame) {
        // Indexed by column id, with an empty entry in front of the first column that can be
        // hidden. The menu ids run in step with the column ids, and the label offers the opposite
        // of the present state, such as "Hide Kinds" while that column is shown.
        static const char* const names[] = {"", "Kinds", "Declared In", "File"};
        if (wxMenuBar* bar = theMainFrame->GetMenuBar())
            if (wxMenuItem* item = bar->FindItem(MENU_KIND_COLUMN + id - LOCCOL_KIND))
                item->SetItemLabel(wxString(c.PositionOf(id) > 0 ? "Hide " : "Show ") + names[id]);
    }
}

void EntityLocatorPanel::SetFullPaths(bool full)
{
    if (busy_ || list_.fullPaths == int(full)) return;
    // Set before FollowNameStyle, which is told only the column and not the new style.
    list_.fullPaths = full;
    // The index's file key follows the name style, and so does a selection
    // filter on the File column.
    list_.FollowNameStyle(LOCCOL_FILE);
    BuildIndex();
    Search();
}

void EntityLocatorPanel::FilterChanged()
{
    wxFrame* frame = wxDynamicCast(wxGetTopLevelParent(this), wxFrame);
    // wxWidgets asserts when asked to enable an item the menu bar does not have, hence the
    // FindItem first.
    if (frame && frame->GetMenuBar() && frame->GetMenuBar()->FindItem(MENU_REMOVE_FILTER))
        frame->GetMenuBar()->Enable(MENU_REMOVE_FILTER, list_.filterActive);
}

void EntityLocatorPanel::FilterBySelection(int id, const std::string& text)
{
    if (busy_ || id < LOCCOL_ENTITY || id > LOCCOL_FILE) return;
    list_.filterActive = true;
    list_.filterColumn = id;
    // All three forms get the same text, so a change of name style has no other form to switch to.
    // FilterByCell is the one to use when the filter should follow the style.
    list_.filterText = list_.filterShort = list_.filterLong = text;
    FilterChanged();
    Search();
}

// Takes a row of the index, not a position among the shown rows.
void EntityLocatorPanel::FilterByCell(int id, unsigned indexRow)
{
    if (busy_ || id < LOCCOL_ENTITY || id > LOCCOL_FILE) return;
    list_.SetSelectionFilter(id, indexRow);
    FilterChanged();
    Search();
}

// The causes are tested from the widest to the narrowest: an empty index first, then the pattern
// together with any selection filter. An empty search text gives no reason, as Search does not
// filter with it.
wxString EntityLocatorPanel::EmptyReason() const
{
    if (!databaseLoaded_ || !list_.shown.empty()) return wxString();
    int indexed = engine::locatorCount();
    wxString set = setChoice_->GetStringSelection().Strip(wxString::both);
    if (indexed == 0) {
        // When even the first kind set has no rows, the database itself is reported as empty
        // rather than the set.
        if (listBy_->GetSelection() == 0 && setChoice_->GetSelection() <= 0) return mainStatusText(true, 0);
        return wxString::Format("No entity in the list %s: %s", listBy_->GetStringSelection(), set);
    }
    wxString text = search_->GetValue();
    if (text.empty()) return wxString();
    wxString why = "No entity matches '" + text + "'";
    if (list_.filterActive)
        why += wxString::Format(" among the rows of %s '%s'", locatorColumnLabel(list_.filterColumn),
                                guiString(list_.filterText));
    // The pattern covers the whole name: say so, and how to find names that
    // begin with the text, or contain it when it already ends in "any
    // text" (appending another would only double it: "Class::name**").
    bool regex = matchChoice_->GetSelection() == LOCMATCH_REGEX;
    wxString any = regex ? ".*" : "*";
    why += regex ? ": the regular expression must match the whole name"
                 : ": the pattern must match the whole name ('*' any text, '?' one character)";
    if (locatorPatternIsQualified(std::string(text.utf8_str())))
        why += ", a full name with its namespaces and classes first (ns::Class::name)";
    // Each hint widens the pattern by one step: "foo" suggests "foo*", "foo*" suggests "*foo*",
    // and "*foo*" gets no hint. In Regex mode "foo" suggests "foo.*".
    if (!text.EndsWith(any))
        why += "; '" + text + any + "' finds names that begin with it";
    else if (!text.StartsWith(any))
        why += "; '" + any + text + "' finds names that contain it";
    return why;
}

// Search alone is enough, because the index still holds the rows the filter kept out.
void EntityLocatorPanel::RemoveFilter()
{
    if (busy_) return;
    list_.filterActive = false;
    FilterChanged();
    Search();
}

std::string EntityLocatorPanel::SelectionLine() const
{
    return list_.SelectionLine(std::string(ListByText().utf8_str()), std::string(SetText().utf8_str()),
                               std::string(SearchText().utf8_str()));
}

// Without a main frame the database name handed on is empty.
int EntityLocatorPanel::WriteEntityList(const std::string& path, std::string* error) const
{
    std::string database = theMainFrame ? theMainFrame->OpenFileName() : std::string();
    return list_.WriteEntityList(path, database, SelectionLine(), error);
}

// The entity locator panel: search controls above a virtual grid of the
// open database's entities.
#include "gui/guipch.h"

#include "gui/main/entitylocatorpanel.h"

#include "database/pw.h"
#include "foundation/ls.h"
#include "gui/main/settingsfile.h"

#include <vector>

// The grid's rows straight from the entity list; the grid asks only for the
// rows it shows, so a database of any size costs one pointer per entity.
class LocatorTable : public wxGridTableBase {
public:
    std::vector<KdbrEntity *> rows;

    int GetNumberRows() override { return int(rows.size()); }
    int GetNumberCols() override { return 4; }
    wxString GetValue(int row, int col) override
    {
        if (row < 0 || size_t(row) >= rows.size())
            return wxString();
        KdbrEntity *e = rows[size_t(row)];
        const char *text = nullptr;
        switch (col) {
        case 0: text = pwEntityName(e); break;
        case 1: text = pwKindName(pwEntityKind(e)); break;
        case 2: {
            KdbrEntity *parent = pwEntityParent(e);
            text = parent ? pwEntityName(parent) : nullptr;
            break;
        }
        case 3: {
            KdbrEntity *file = pwEntityFile(e);
            text = file ? pwEntityName(file) : nullptr;
            break;
        }
        }
        return text ? wxString::FromUTF8(text) : wxString();
    }
    void SetValue(int, int, const wxString &) override {}
    // Replaces the rows and tells the grid how their number changed.
    void Replace(std::vector<KdbrEntity *> fresh)
    {
        int before = int(rows.size());
        rows = std::move(fresh);
        if (!GetView())
            return;
        if (before > 0) {
            wxGridTableMessage gone(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, before);
            GetView()->ProcessTableMessage(gone);
        }
        if (!rows.empty()) {
            wxGridTableMessage added(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, int(rows.size()));
            GetView()->ProcessTableMessage(added);
        }
    }
    wxString GetColLabelValue(int col) override
    {
        static const char *const labels[] = {"Entity", "Kind", "Declared In", "File"};
        return col >= 0 && col < 4 ? labels[col] : "";
    }
};

EntityLocatorPanel::EntityLocatorPanel(wxWindow *parent, int databaseLoaded)
    : wxPanel(parent, wxID_ANY), databaseLoaded_(databaseLoaded)
{
    title_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxST_ELLIPSIZE_MIDDLE);
    search_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_PROCESS_ENTER);
    search_->SetHint("Search");
    searchButton_ = new wxButton(this, wxID_ANY, "Search", wxDefaultPosition, wxDefaultSize,
                                 wxBU_EXACTFIT);
    wxString options[] = {"Case", "No Case", "Regex"};
    searchOption_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 3, options);
    searchOption_->SetSelection(0);
    wxString selectors[] = {"Kind", "View", "Top"};
    selector_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 3, selectors);
    selector_->SetSelection(0);
    wxString all[] = {"All Entities"};
    list_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 1, all);
    list_->SetSelection(0);

    grid_ = new wxGrid(this, wxID_ANY);
    table_ = new LocatorTable;
    grid_->SetTable(table_, false);
    grid_->HideRowLabels();
    grid_->EnableEditing(false);
    grid_->EnableGridLines(false);
    grid_->SetSelectionMode(wxGrid::wxGridSelectRows);
    grid_->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid_->SetCellHighlightPenWidth(0);
    grid_->SetCellHighlightROPenWidth(0);
    for (int c = 0; c < 4; ++c)
        grid_->SetColSize(c, 80);
    grid_->GetGridWindow()->Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
        FillWidth();
        event.Skip();
    });

    auto *searchRow = new wxBoxSizer(wxHORIZONTAL);
    searchRow->Add(search_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    searchRow->Add(searchButton_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    searchRow->Add(searchOption_, 0, wxALIGN_CENTER_VERTICAL);
    auto *choiceRow = new wxBoxSizer(wxHORIZONTAL);
    choiceRow->Add(selector_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    choiceRow->Add(list_, 1, wxALIGN_CENTER_VERTICAL);
    auto *box = new wxBoxSizer(wxVERTICAL);
    box->Add(title_, 0, wxEXPAND | wxALL, 4);
    box->Add(searchRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    box->Add(choiceRow, 0, wxEXPAND | wxALL, 4);
    box->Add(grid_, 1, wxEXPAND);
    SetSizer(box);
}

EntityLocatorPanel::~EntityLocatorPanel()
{
    grid_->SetTable(nullptr);
    delete table_;
}

void EntityLocatorPanel::Load()
{
    std::vector<KdbrEntity *> rows;
    if (databaseLoaded_) {
        LS *list = nullptr;
        pwEntityList(nullptr, nullptr, &list);
        if (list) {
            for (LSNODE *n = list->first; n; n = n->next)
                rows.push_back(static_cast<KdbrEntity *>(n->element));
            lsDestroy(list);
        }
    }
    table_->Replace(std::move(rows));
    grid_->ForceRefresh();
}

void EntityLocatorPanel::Clear()
{
    databaseLoaded_ = 0;
    table_->Replace({});
    grid_->ForceRefresh();
    search_->ChangeValue(wxEmptyString);
    searchOption_->SetSelection(0);
    selector_->SetSelection(0);
    list_->SetSelection(0);
    title_->SetLabel(wxEmptyString);
}

void EntityLocatorPanel::FillWidth()
{
    // Room to spare goes to the columns (the entity column taking most), so
    // the list never ends in an empty strip while names are cut.
    int spare = grid_->GetGridWindow()->GetClientSize().x;
    for (int c = 0; c < 4; ++c)
        spare -= grid_->GetColSize(c);
    if (spare <= 0)
        return;
    int share = spare / 5;
    grid_->SetColSize(0, grid_->GetColSize(0) + spare - 3 * share);
    for (int c = 1; c < 4; ++c)
        grid_->SetColSize(c, grid_->GetColSize(c) + share);
}

long EntityLocatorPanel::EntityCount() const
{
    return long(table_->rows.size());
}

void EntityLocatorPanel::SetTitleLabel(const wxString &text)
{
    title_->SetLabel(text);
}

wxString EntityLocatorPanel::TitleLabel() const
{
    return title_->GetLabel();
}

void EntityLocatorPanel::EnableControls(bool enable)
{
    for (wxWindow *w : {static_cast<wxWindow *>(search_), static_cast<wxWindow *>(searchButton_),
                        static_cast<wxWindow *>(searchOption_), static_cast<wxWindow *>(selector_),
                        static_cast<wxWindow *>(list_)})
        w->Enable(enable);
}

bool EntityLocatorPanel::ControlsEnabled() const
{
    return search_->IsEnabled();
}

void EntityLocatorPanel::StoreSettings(SettingsFile &settings) const
{
    settings.WriteInt("LOCATOR", "fullpaths", 0);
    settings.WriteInt("LOCATOR", "fullnames", 0);
    settings.WriteInt("LOCATOR", "fulldeclarednames", 0);
    settings.WriteInt("LOCATOR", "viewtype", 1);
    settings.WriteInt("LOCATOR", "viewdeclaredin", 2);
    settings.WriteInt("LOCATOR", "viewfile", 3);
}

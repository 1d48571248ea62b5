// The Project Wizard.
#include "gui/guipch.h"

#include "gui/project/projectwizardframe.h"

#include "gui/project/includespanel.h"
#include "gui/project/macrospanel.h"
#include "gui/project/projectconfigframe.h"
#include "gui/main/projectobject.h"
#include "gui/project/projectoptionspanel.h"
#include "gui/project/sourcespanel.h"

#include <wx/simplebook.h>

namespace {

// Leads through four panels in a book without tabs and stores them together at the end. The panels
// are all created at the start on the same project, so moving between pages keeps what was entered
// and stores nothing. ShowPage alone switches the page, title and button states, and Back and Next
// go through it. Okay hands the panels' Store calls to projectStorePages, then either shows the
// page that refused or closes the frame.
const char* const pageTitles[ProjectWizardFrame::PAGE_COUNT] = {"Step 1 of 4: Source Files", "Step 2 of 4: Options",
                                                                "Step 3 of 4: Include Paths", "Step 4 of 4: Macros"};

}  // namespace

// Set by the constructor and cleared by the close handler or the destructor, whichever comes
// first.
ProjectWizardFrame* theProjectWizard = nullptr;

ProjectWizardFrame::ProjectWizardFrame(wxWindow* parent, ProjectObject& project)
    : wxFrame(parent, wxID_ANY, "Project Wizard", wxDefaultPosition, wxSize(640, 480)), project_(project)
{
    // One wizard at a time: it edits the open project.
    if (theProjectWizard) theProjectWizard->Close(true);
    // Set only after the earlier wizard has been closed; set before, the Close call above would
    // reach this new frame.
    theProjectWizard = this;
    auto* host = new wxPanel(this);
    title_ = new wxStaticText(host, wxID_ANY, wxEmptyString);
    title_->SetFont(title_->GetFont().Bold());
    pages_ = new wxSimplebook(host);
    sourcesPanel_ = new SourcesPanel(pages_, project);
    optionsPanel_ = new ProjectOptionsPanel(pages_, project);
    includesPanel_ = new IncludesPanel(pages_, project);
    macrosPanel_ = new MacrosPanel(pages_, project);
    // The order must match both the Page values and pageTitles, because one index serves all
    // three.
    wxWindow* pages[PAGE_COUNT] = {sourcesPanel_, optionsPanel_, includesPanel_, macrosPanel_};
    for (int p = 0; p < PAGE_COUNT; ++p) pages_->AddPage(pages[p], pageTitles[p]);

    back_ = new wxButton(host, wxID_ANY, "<   &Back");
    next_ = new wxButton(host, wxID_ANY, "&Next   >");
    okay_ = new wxButton(host, wxID_ANY, "&Okay");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(back_, 0, wxRIGHT, 5);
    buttons->Add(next_, 0, wxRIGHT, 20);
    buttons->Add(okay_, 0);
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(title_, 0, wxALL, 10);
    box->Add(pages_, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    box->Add(buttons, 0, wxEXPAND | wxALL, 10);
    host->SetSizer(box);
    auto* frameBox = new wxBoxSizer(wxVERTICAL);
    frameBox->Add(host, 1, wxEXPAND);
    SetSizer(frameBox);
    SetMinSize(wxSize(640, 480));

    back_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Back(); });
    next_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Next(); });
    okay_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Okay(); });
    // While files are being added the user can neither change pages nor store. Afterwards the loop
    // enables all three buttons, and ShowPage then disables the one the page does not allow, such
    // as Back on the first page.
    sourcesPanel_->onAdding = [this](bool adding) {
        for (wxButton* b : {back_, next_, okay_}) b->Enable(!adding);
        if (!adding) ShowPage(CurrentPage());
    };
    // Destroy on a frame deletes it later, so the pointer is cleared here already; a call arriving
    // in between then finds no open wizard.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        Hide();
        if (theProjectWizard == this) theProjectWizard = nullptr;
        Destroy();
    });
    ShowPage(PAGE_SOURCES);
}

ProjectWizardFrame::~ProjectWizardFrame()
{
    // Covers a deletion without a close event, for instance along with the parent. The comparison
    // keeps the pointer of a newer wizard intact.
    if (theProjectWizard == this) theProjectWizard = nullptr;
}

int ProjectWizardFrame::CurrentPage() const { return pages_->GetSelection(); }

wxString ProjectWizardFrame::PageTitle() const { return title_->GetLabel(); }

void ProjectWizardFrame::ShowPage(int page)
{
    // Back on the first page asks for -1 and Next on the last for 4; both are ignored.
    if (page < 0 || page >= PAGE_COUNT) return;
    pages_->SetSelection(size_t(page));
    title_->SetLabel(pageTitles[page]);
    back_->Enable(page > 0);
    next_->Enable(page + 1 < PAGE_COUNT);
}

bool ProjectWizardFrame::Okay()
{
    std::vector<ProjectPageStore> pages = {
        [this](ProjectObject& p) { return optionsPanel_->Store(p); },
        [this](ProjectObject& p) { return includesPanel_->Store(p); },
        [this](ProjectObject& p) { return macrosPanel_->Store(p); },
        [this](ProjectObject& p) { return sourcesPanel_->Store(p); },
    };
    // The pages are stored in another order than they are shown, with the sources last. This table
    // must follow the list above: a refusal at index 1 is the include paths, which are page 2.
    const int pageOf[] = {PAGE_OPTIONS, PAGE_INCLUDES, PAGE_MACROS, PAGE_SOURCES};
    // A negative result means that no page refused.
    int refused = projectStorePages(project_, pages);
    if (refused >= 0) {
        ShowPage(pageOf[refused]);
        return false;
    }
    // The close handler only schedules the deletion, so the frame is still valid for the rest of
    // this method.
    Close(true);
    projectStoreClosed();
    return true;
}

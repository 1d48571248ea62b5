// ProjectWizardFrame: a new project set up page by page (sources, options,
// include paths, macros) with "<   &Back", "&Next   >" and "&Okay". Okay
// stores the pages into the project as the Project Configuration window's
// Save does, and closes the wizard; a page that refuses its values is shown
// and the wizard stays open.
#ifndef KENWISE_GUI_PROJECT_PROJECTWIZARDFRAME_H
#define KENWISE_GUI_PROJECT_PROJECTWIZARDFRAME_H

#include <wx/frame.h>

#include <vector>

class IncludesPanel;
class MacrosPanel;
class ProjectObject;
class ProjectOptionsPanel;
class SourcesPanel;
class wxButton;
class wxSimplebook;
class wxStaticText;

class ProjectWizardFrame : public wxFrame {
public:
    enum Page { PAGE_SOURCES, PAGE_OPTIONS, PAGE_INCLUDES, PAGE_MACROS, PAGE_COUNT };

    ProjectWizardFrame(wxWindow* parent, ProjectObject& project);
    ~ProjectWizardFrame() override;

    int CurrentPage() const;
    void ShowPage(int page);
    void Back() { ShowPage(CurrentPage() - 1); }
    void Next() { ShowPage(CurrentPage() + 1); }
    // Stores every page into the project and saves it; false (the refusing
    // page shown) when a page refused its values, else the wizard closes.
    bool Okay();

    SourcesPanel* Sources() { return sourcesPanel_; }
    ProjectOptionsPanel* Options() { return optionsPanel_; }
    wxButton* BackButton() { return back_; }
    wxButton* NextButton() { return next_; }
    wxButton* OkayButton() { return okay_; }
    wxString PageTitle() const;

private:
    ProjectObject& project_;
    wxSimplebook* pages_ = nullptr;
    wxStaticText* title_ = nullptr;
    SourcesPanel* sourcesPanel_ = nullptr;
    ProjectOptionsPanel* optionsPanel_ = nullptr;
    IncludesPanel* includesPanel_ = nullptr;
    MacrosPanel* macrosPanel_ = nullptr;
    wxButton *back_ = nullptr, *next_ = nullptr, *okay_ = nullptr;
};

// The open wizard; null while there is none.
extern ProjectWizardFrame* theProjectWizard;

#endif

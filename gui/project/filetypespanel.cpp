// The File Types tab of the Project Configuration window.
#include "gui/guipch.h"

#include "gui/project/filetypespanel.h"

#include "gui/main/guiplatform.h"
#include "gui/main/projectobject.h"
#include "gui/main/prompt.h"
#include "project/cpars.h"

namespace {

// A list of blanks names no extension at all.
bool isBlank(const wxString& text) { return text.find_first_not_of(" \t") == wxString::npos; }

}  // namespace

// Fills the controls from the project record; the record itself changes only in Store.
FileTypesPanel::FileTypesPanel(wxWindow* parent, ProjectObject& project) : wxPanel(parent, wxID_ANY)
{
    SetFont(wxFont(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    parseAsLabel_ = new wxStaticText(this, wxID_ANY, "Parse Source Files as...");
    // The order must match LANGUAGE_CPP, LANGUAGE_C and LANGUAGE_MIXED, because the selected index
    // is used directly as the language value, here and in Store.
    const wxString languages[] = {"C++", "C", "mixed C/C++"};
    languageBox_ = new wxRadioBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 3, languages, 1);
    // A stored language outside 0 to 2 is not passed to the radio box, which then stays on its
    // first button, C++.
    if (project.language >= LANGUAGE_CPP && project.language <= LANGUAGE_MIXED)
        languageBox_->SetSelection(project.language);
    mixedLabel_ = new wxStaticText(this, wxID_ANY, "When Mixed File Types use...");
    cppExtensionsField_ =
        new wxTextCtrl(this, wxID_ANY, guiString(project.cppExtensions), wxDefaultPosition, wxSize(250, -1));
    cExtensionsField_ =
        new wxTextCtrl(this, wxID_ANY, guiString(project.cExtensions), wxDefaultPosition, wxSize(250, -1));

    auto* fields = new wxFlexGridSizer(2, 10, 10);
    fields->Add(new wxStaticText(this, wxID_ANY, "C++ extensions:"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(cppExtensionsField_, 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(new wxStaticText(this, wxID_ANY, "C   extensions:"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(cExtensionsField_, 0, wxALIGN_CENTER_VERTICAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(parseAsLabel_, 0, wxLEFT | wxTOP, 10);
    column->Add(languageBox_, 0, wxLEFT | wxTOP, 10);
    column->Add(mixedLabel_, 0, wxLEFT | wxTOP, 10);
    column->Add(fields, 0, wxLEFT | wxTOP, 15);
    SetSizer(column);

    languageBox_->Bind(wxEVT_RADIOBOX, &FileTypesPanel::OnLanguageChoice, this);
    // SetSelection sends no radio box event, so the fields' first state has to be set by hand.
    EnableExtensions();
}

// Disabling a field keeps its text, so both lists survive a switch to C++ or C and back.
void FileTypesPanel::EnableExtensions()
{
    bool mixed = languageBox_->GetSelection() == LANGUAGE_MIXED;
    cppExtensionsField_->Enable(mixed);
    cExtensionsField_->Enable(mixed);
}

void FileTypesPanel::OnLanguageChoice(wxCommandEvent&) { EnableExtensions(); }

bool FileTypesPanel::Store(ProjectObject& project)
{
    // Both lists are checked before anything is written, so a refusal leaves the record and the
    // model as they were. A field holding only blanks or tabs counts as empty, while "c h" passes.
    if (isBlank(cExtensionsField_->GetValue()) || isBlank(cppExtensionsField_->GetValue())) {
        promptMessage("Need to enter a valid file extentsion", "Warning", wxOK | wxICON_INFORMATION, this);
        return false;
    }
    // The record is filled first and the model is then set from it, so both hold the same language
    // and lists.
    project.language = languageBox_->GetSelection();
    project.cExtensions = std::string(cExtensionsField_->GetValue().utf8_str());
    project.cppExtensions = std::string(cppExtensionsField_->GetValue().utf8_str());
    cparsLanguageSet(project.language);
    cparsLanguageExtensionsCSet(project.cExtensions.c_str());
    cparsLanguageExtensionsCppSet(project.cppExtensions.c_str());
    return true;
}

// SettingsFile: the GUI user's choices between runs, one sectioned text file
// (kenwise_c.ini, see settingsDirectory in guiplatform.h for where it lies).
//
// The file is read whole at construction and lives in memory; nothing reaches
// the disk until Save() or the destructor, and then only when something
// changed. The file is replaced whole (foundation/filrepl.h), so a failure
// never leaves half a file; a new file gets mode 0600, an old one keeps its
// permission bits.
//
// A value is written as "key = value": the reader drops the one blank the
// writer put after the "=", so a value's own leading blanks survive a
// round trip; a value of blanks only reads as the empty text.
//
// Reading accepts LF and CR LF, a last line without a line end, and lines of
// any length. Comment lines (first character ';', '#', a blank or an empty
// line), lines that are not "key = value" and lines before the first section
// are all kept and written back verbatim, in place. A rewritten file keeps
// the line ends it had (CR LF stays CR LF) and has a final line end exactly
// when the old file had one.
//
// Keys and section names compare exactly. Values never hold a line end: a CR
// or LF handed to a write becomes a blank, so a value cannot split a line.
// Typed reads parse the whole text with range checks; a text that is not a
// number of the asked type in range reads as missing (the caller's value,
// which is its default, stays).
//
// GUI thread only; no wx dependency, so it is tested without a display.
#ifndef KENWISE_GUI_MAIN_SETTINGSFILE_H
#define KENWISE_GUI_MAIN_SETTINGSFILE_H

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

class SettingsFile {
public:
    enum { LAYOUT_RESOURCE = 0, LAYOUT_INI = 1 };

    // name: the file's base name; ".ini" is added unless name holds a ".",
    // in which case the extension is name's text from its first "." on.
    // Ini layout: "<directory>/<name><ext>" (or "<name><ext>" for an empty
    // directory); resource layout: "<directory>/.<name>" (no extension).
    // The caller's texts are never changed.
    SettingsFile(const std::string& name, const std::string& directory, int layout = LAYOUT_INI);
    // Writes the file when anything changed (errors are lost: use Save() to
    // learn them), then releases everything.
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // 1 when the file existed and was read, else 0.
    int IsLoaded() const { return loaded_; }
    // Why a file at the path was not read ("is a FIFO", "is a folder", "is
    // larger than … bytes", the system's error text); empty when it was read
    // or there is no file yet. A FIFO or device is never waited for or read.
    const std::string& LoadError() const { return loadError_; }
    const std::string& Path() const { return path_; }
    bool IsModified() const { return modified_; }

    // Writes the file now when anything changed (temporary file renamed over
    // the old one) and clears the modified flag; true when there was nothing
    // to write or the write succeeded. The folder is created (mode 0700) when
    // missing. A failed write keeps the changes (and the modified flag) and
    // leaves the reason in SaveError().
    bool Save();
    // Why the last Save() failed ("" after a successful one).
    const std::string& SaveError() const { return saveError_; }

    // Copies the value into `value` and answers 1; answers 0 and leaves
    // `value` untouched when the section or key is missing.
    int ReadString(const std::string& section, const std::string& key, std::string& value) const;
    // Typed reads: 1 and the parsed value when the key exists and its text is
    // a number of the type in range (blanks around it allowed); else 0 and
    // the variable keeps its value.
    int ReadInt(const std::string& section, const std::string& key, int* value) const;
    // The same, with the value clamped to low..high: what a number that
    // sizes or places anything is read with, so that no stored value can
    // overflow the arithmetic done with it.
    int ReadInt(const std::string& section, const std::string& key, int* value, int low, int high) const;
    int ReadLong(const std::string& section, const std::string& key, long* value) const;
    int ReadFloat(const std::string& section, const std::string& key, float* value) const;

    // Creates the section and key as needed (appended at the end), else
    // replaces the value in place; marks the settings modified only when the
    // stored text changes.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInt(const std::string& section, const std::string& key, int value);      // "%d"
    void WriteLong(const std::string& section, const std::string& key, long value);    // "%ld"
    void WriteFloat(const std::string& section, const std::string& key, float value);  // "%.3f"

    // Removes the key and marks modified; nothing when it is missing.
    void DeleteKey(const std::string& section, const std::string& key);
    // Keys of the section that are not comments (and do not begin with "#");
    // -1 when the section is missing.
    int CountKeys(const std::string& section) const;
    // The first and next such key of a section; null at the end. The text is
    // valid until the settings change.
    const char* FirstKey(const std::string& section);
    const char* NextKey();

private:
    struct Entry {
        std::string key;  // for a comment: the whole line as read
        std::string value;
        bool comment;
    };
    struct Section {
        std::string name;  // ini: "[name]"; resource: bare; "" = lines before any section
        std::vector<Entry> entries;
        std::unordered_map<std::string, size_t> index;  // key -> entry
    };

    std::string SectionKey(const std::string& section) const;
    Section* FindSection(const std::string& key);
    const Section* FindSection(const std::string& key) const;
    Section& MakeSection(const std::string& key);
    const Entry* FindEntry(const std::string& section, const std::string& key) const;
    void StoreEntry(Section& sec, const std::string& key, const std::string& value);
    void AddComment(Section& sec, const std::string& line);
    void LoadIni(const std::string& text);
    void LoadResource(const std::string& text);
    std::string Render() const;

    std::string path_;
    int layout_;
    int loaded_ = 0;
    std::string loadError_;
    bool modified_ = false;
    std::string saveError_;
    bool crlf_ = false;             // the file read used CR LF line ends
    bool finalNewline_ = true;      // the file read ended with a line end
    std::deque<Section> sections_;  // a deque keeps references valid as it grows
    std::unordered_map<std::string, size_t> sectionIndex_;
    std::string cursorSection_;
    size_t cursorEntry_ = 0;
};

#endif

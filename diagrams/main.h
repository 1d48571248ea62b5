// Engine entry: the one initialisation of the diagram engine, the opening
// and closing of a database for the engine (with the view configuration
// read at each open), the database signals every engine module reacts to,
// and the command line of the stand-alone front end (kendiag).
//
// The main window's glue is reached through a table of callbacks that it
// installs (mainSetGlue) so that the engine does not depend on the GUI;
// without a table the hooks do nothing and history appends answer failure.
//
// Database generation: a number that changes at every open and close, so
// that records made for one database (history entries, drawings, class
// lists) can tell that their database has gone and resolve to nothing.
#ifndef KENWISE_DIAGRAMS_MAIN_H
#define KENWISE_DIAGRAMS_MAIN_H

#include "database/pw.h"

struct ViewConfig;

struct MainGlueHooks {
    void (*init)(void);  // mainiInit
    void (*signalDbOpen)(const char* databaseName, int language);
    void (*signalDbOpenFailed)(int code, const char* databaseName);
    void (*signalFinish)(void);
    // Appends an entity to the history list: 0 on success.
    int (*historyAdd)(KdbrEntity* entity);
    // The entity of a history handle; null for none.
    KdbrEntity* (*historyEntity)(int handle);
};

// Installs the glue's hooks (the table must outlive the engine; null: none).
void mainSetGlue(const MainGlueHooks* hooks);
// Appends to the history list through the glue; -1 without glue.
int main_historyAdd(KdbrEntity* entity);
// The entity of a history handle through the glue; null without glue.
KdbrEntity* main_historyEntity(int handle);

// Initialises every engine module once (later calls do nothing).
void mainInit(void);

// Opens fileName for the engine. 1 when open; otherwise 0 with *errorText
// (when given) the message, valid until the next call. No name: clears the
// open flag only and answers 0 without touching *errorText.
int OpentheDatabase(const char* fileName, const char** errorText);
void mainDbOpen(const char* fileName);
// Sends the finish signal and closes the database; nothing when closed.
void mainDbClose(void);
int mainDbLanguage(void);
int mainDbIsOpen(void);
const char* mainDbError(void);
void mainDbAbort(void);
// Changes at every open and close; never 0 once anything was opened.
unsigned mainDbGeneration(void);

void signalDbOpen(const char* databaseName, int mode, int language);
void signalFinish(void);
void signalSpare1(int a, int b);
void signalSpare2(void);
void signalSpare3(void);

// The front end's settings (texts owned by the module, null when unset).
struct MainArgs {
    const char* config;
    const char* database;
    const char* entity;
    const char* library;
    const char* model;
    const char* psfile;
    const char* view;
    int quiet;
};
// Parses the front end's command line. Answers -1 to go on, else the exit
// status the program ends with (0 after -help, 1 after a fault); messages
// go to standard error, the usage text to standard output for -help.
int main_ParseArgs(int argc, char** argv);
const MainArgs* main_Args(void);
void main_Usage(const char* programName);
// Forgets the front end's settings.
void main_ArgsReset(void);
// The configuration file mainDbOpen reads: null for the language default.
void main_setConfig(const char* fileName);

// Writes the diagram of a view (an Alias view stands for the view it
// resolves to) for an entity as a PostScript document into fileName, by the
// print settings: the drawing is built on the PostScript device, laid out
// with the driver's font metrics (installed as the text measure callback;
// a caller that measures for the screen afterwards installs its own again),
// written and destroyed. The print title becomes the diagram's title, so
// that every page and the document's %%Title say what it shows. Nothing is
// created when the settings leave no room
// or ask connected sheets of a tree.
enum {
    MAIN_PS_OK = 0,
    MAIN_PS_ERR_OPEN = 1,    // the file cannot be created (filreplWhy says why)
    MAIN_PS_ERR_WRITE = 2,   // writing or closing the file failed
    MAIN_PS_ERR_NOROOM = 3,  // margins and page lines leave no room
    MAIN_PS_ERR_KIND = 4,    // the view draws nothing printable
};
int main_psWrite(ViewConfig* view, KdbrEntity* entity, const char* fileName);

#endif

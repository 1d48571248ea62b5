// Stand-in for the diagram engine's database entry and the glue's database
// operations, until the engine is part of the build: the main frame opens and
// closes databases through these names only, straight on the access layer.
// When the engine lands, these two files go and its header takes their place.
#ifndef KENWISE_GUI_MAIN_ENGINESTANDIN_H
#define KENWISE_GUI_MAIN_ENGINESTANDIN_H

// Closes any open database, then opens fileName (its extension forced to
// "kdb"). 1 when it opened; 0 with *errorText set to a message (owned here,
// valid until the next call) when it did not. No name: 0, nothing touched.
int OpentheDatabase(const char *fileName, const char **errorText);

// Closes the open database, if any.
void mainDbClose(void);

// Frees what the glue keeps for the open database and closes it.
void mainiDbClose(void);

// The number of classes, structs and unions of the open database (0 without).
int mainiClassCount(void);

#endif

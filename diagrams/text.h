// Text diagrams: one line per reference of the chosen kinds from the start
// entity, "    %-10s  FILE: %s   LINE: %-4lu   %s" (kind, file name, line,
// other entity), under an optional intro. Lines have no length limit.
//
// Open text drawings are kept in a list with stable 1-based positions; a
// closed drawing leaves an empty slot. The getters read the current one and
// answer 0, false or null when there is none.
#ifndef KENWISE_DIAGRAMS_TEXT_H
#define KENWISE_DIAGRAMS_TEXT_H

#include "database/pw.h"
#include "foundation/ls.h"

#include <cstdint>

class DrawingLifecycle;
struct stDiagram;

struct TextLine {
    char* text;        // owned
    const char* kind;  // the reference kind's short name (access layer)
    const char* file;  // full path of the file (access layer)
    uint32_t line;
    KdbrEntity* entity;  // the other entity
    KdbrEntity* fileEntity;
};

struct TextDrawing {
    stDiagram* diagram;
    KdbrEntity* start;
    char* title;  // owned
    char* intro;  // owned, may hold line breaks
    LS* lines;    // TextLine records, owned
};

// The text kind's drawings and their lifecycle (drawkind.h); printing
// writes the intro and the lines in the view's PostScript font.
DrawingLifecycle& text_lifecycle(void);

void select_TextDrawing(int n);
void close_TextDrawing(int n);
TextDrawing* text_drawingGet(int n, TextDrawing** drawing);
// Position of the current drawing (0 when none) and number of slots.
int text_drawingCurrent(void);
int text_drawingCount(void);

int get_TextDrawingLineCount(void);
// New copies (memFree), null when no drawing is current.
char* get_TextDrawingTitle(char** title);
char* get_TextDrawingIntro(char** intro);
int get_TextDrawingLine(int i, uint32_t* line, const char** kind, const char** file, const char** entityName,
                        const char** text);
int get_TextDrawingEntity(int unused);
int get_TextDrawingPopup(int unused, int n, int* count, char** texts, unsigned char* enabled, int* views);

#endif

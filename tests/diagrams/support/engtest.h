// Shared helpers of the diagram engine's tests: the engine's modules started
// once per test program, a small database made by the real kenc from
// tests/diagrams/data/shapes.cpp, and element lists written as text.
#ifndef KENWISE_TESTS_DIAGRAMS_ENGTEST_H
#define KENWISE_TESTS_DIAGRAMS_ENGTEST_H

#include "database/pw.h"
#include "diagrams/main.h"
#include "foundation/ls.h"

#include <string>
#include <vector>

// Starts the option, attribute, kind, property, view and configuration
// modules (once).
void engStart(void);

// Analyses the fixture with kenc into a scratch folder (once per program),
// opens it through the access layer and sends the engine's open signals.
// Answers false (with a message in *why) when any step fails.
bool engOpenShapes(std::string* why);
// Sends the finish signals and closes the database.
void engClose(void);

// The entity of the open database with this name (first one), or null.
KdbrEntity* engEntity(const std::string& name);
// The codes of a kind set, in its order.
std::vector<int> engCodes(LS* kinds);
// An element list from text: elements separated by ",", words by blanks.
LS* engElements(const std::string& text);
// The kind set of such a text (a new list).
LS* engKinds(const std::string& text);
// The codes of that kind set (the list is released).
std::vector<int> engKindCodes(const std::string& text);

// A text measurer for layout tests: 7 units a character, 14 a line, so
// every coordinate is the layout's own arithmetic.
int engFakeMeasure(const char* text, int* width, int* height);
// Glue hooks whose history list accepts every entity.
extern const MainGlueHooks engAcceptingGlue;

#endif

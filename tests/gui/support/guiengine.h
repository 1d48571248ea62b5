// The diagram engine started as the main window starts it, with a database
// opened through it: the glue's hooks then set the language and the history
// list serves the database, as in the running program.
#ifndef KENWISE_TESTS_GUI_GUIENGINE_H
#define KENWISE_TESTS_GUI_GUIENGINE_H

#include "diagrams/main.h"
#include "gui/main/engine.h"

#include <string>

// Empty on success, else why the database did not open.
inline std::string guiEngineOpen(const std::string& database)
{
    engine::start();
    const char* error = nullptr;
    if (OpentheDatabase(database.c_str(), &error) == 1) return std::string();
    return error ? error : "the database did not open";
}

#endif

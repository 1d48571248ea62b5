// Keeps the GUI library non-empty and gives the precompiled header a home.
#include "gui/guipch.h"

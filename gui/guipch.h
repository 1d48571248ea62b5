// Precompiled header of the GUI: the wx headers every window includes.
#ifndef KENWISE_GUI_GUIPCH_H
#define KENWISE_GUI_GUIPCH_H
#include <wx/clipbrd.h>
#include <wx/dcbuffer.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/print.h>
#include <wx/splitter.h>
#include <wx/wx.h>
#endif

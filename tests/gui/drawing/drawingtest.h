// Helpers of the drawing test programs: a test frame to hold canvases, the
// history handle of a sample entity found by name, and a drawing painted
// off-screen at full size as the exports paint it.
#ifndef KENWISE_TESTS_GUI_DRAWING_DRAWINGTEST_H
#define KENWISE_TESTS_GUI_DRAWING_DRAWINGTEST_H

#include "gui/support/guiengine.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include "diagrams/main.h"
#include "gui/drawing/diagramcanvas.h"
#include "gui/drawing/drawingframe.h"
#include "gui/drawing/drawingopen.h"
#include "gui/main/colourpalette.h"
#include "gui/main/engine.h"

#include <gtest/gtest.h>
#include <wx/wx.h>

#include <algorithm>
#include <string>

// A test suite's start: a database open through the engine, the source
// colours made and the image handlers in. Empty on success, else why.
inline std::string drawingTestSuiteOpen(const std::string& db)
{
    std::string why = guiEngineOpen(db);
    if (!why.empty()) return why;
    colourPalette = new ColourPalette;
    wxInitAllImageHandlers();
    return std::string();
}

// The same on the sample's database.
inline std::string drawingTestSuiteOpen()
{
    std::string dir = guiSampleDir();
    if (dir.empty()) return "the sample database could not be built";
    return drawingTestSuiteOpen(dir + "/sample.kdb");
}

// A test suite's end: the database closed, the colours gone.
inline void drawingTestSuiteClose()
{
    mainDbClose();
    delete colourPalette;
    colourPalette = nullptr;
}

// Appends the sample's entity of that name to the history list; its handle.
inline EntityHandle drawingTestEntity(const char* name)
{
    EntityHandle entity = engine::rememberAt(name, "", 0, 0, false);
    EXPECT_GT(entity, 0) << name;
    return entity;
}

// The whole drawing painted into a bitmap with culling off, on white.
inline wxImage drawingTestPicture(DiagramCanvas* c)
{
    wxBitmap bmp(std::max(1, c->DrawingWidth()), std::max(1, c->DrawingHeight()), 24);
    {
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        drawingOutputActive = true;
        c->PaintDrawing(dc);
        drawingOutputActive = false;
    }
    return bmp.ConvertToImage();
}

// The shipped view configuration, which gives every view a Global "Scale"
// (6pt to 24pt, 12pt the default) and a Global "Text" option.
inline std::string drawingTestShippedConfig() { return KENWISE_SOURCE_DIR "/conf/kenwise/configs/c.cfg"; }

// A fixture for drawing windows: the engine started with the shipped
// configuration on a database for the whole suite (a suite's SetUpTestSuite
// calls OpenEngine), every drawing window closed after each test.
class DrawingWindowTest : public testing::Test {
protected:
    // Empty on success, else why the database did not open.
    static std::string OpenEngine(const std::string& db)
    {
        engine::start();
        main_setConfig(drawingTestShippedConfig().c_str());
        return drawingTestSuiteOpen(db);
    }
    static void TearDownTestSuite()
    {
        drawingTestSuiteClose();
        main_setConfig(nullptr);
    }
    void TearDown() override
    {
        drawingFrameList().CloseAll();
        guiPump(20);
    }
};

// A frame for the canvases of one test, destroyed after it.
class DrawingTestFrame : public testing::Test {
protected:
    void SetUp() override { frame_ = new wxFrame(nullptr, wxID_ANY, "Drawing", wxDefaultPosition, wxSize(900, 600)); }
    void TearDown() override
    {
        frame_->Destroy();
        guiPump(20);
    }
    wxFrame* frame_ = nullptr;
};

#endif

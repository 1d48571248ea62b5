// Helpers of the drawing test programs: a test frame to hold canvases, the
// history handle of a sample entity found by name, and a drawing painted
// off-screen at full size as the exports paint it.
#ifndef KENWISE_TESTS_GUI_DRAWING_DRAWINGTEST_H
#define KENWISE_TESTS_GUI_DRAWING_DRAWINGTEST_H

#include "gui/support/guitest.h"

#include "gui/drawing/diagramcanvas.h"
#include "gui/main/maini.h"

#include <gtest/gtest.h>
#include <wx/wx.h>

#include <algorithm>

// Appends the sample's entity of that name to the history list; its handle.
inline EntityHandle drawingTestEntity(const char* name)
{
    EXPECT_EQ(1, mainiHistoryAddByLocation(name, nullptr, 0, 0, 0)) << name;
    return historyHandleNext();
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

// The lifecycle every drawing kind (text, declaration, tree) shares. A
// diagram's drawing is made zeroed, loaded from the database, laid out and
// styled by the kind's own steps. On the screen it is kept in the kind's
// list of open drawings, where the drawing windows select and close it by
// its stable 1-based position; on the PostScript device it is written to
// the print settings' output file and destroyed with its diagram at once.
// The getters of the current drawing that read nothing kind-specific (its
// size, shape sizes and Options menu) are here too.
#ifndef KENWISE_DIAGRAMS_DRAWKIND_H
#define KENWISE_DIAGRAMS_DRAWKIND_H

#include "diagrams/device.h"
#include "diagrams/diag.h"
#include "diagrams/drawslots.h"
#include "diagrams/option.h"
#include "foundation/mem.h"

// What the diagram module asks of every drawing kind, whatever its type.
class DrawingLifecycle {
public:
    // Screen and "none" devices: builds the diagram's drawing and makes it
    // the current one of its kind. PostScript device: prints the diagram
    // and destroys it (the diagram record too).
    virtual void open(stDiagram* diagram) = 0;
    // Makes, loads, lays out and styles the diagram's drawing into
    // diagram->drawing; the list of open drawings is left as it is.
    virtual void build(stDiagram* diagram) = 0;
    // Frees the diagram's drawing, if any; its slot in the list empties.
    virtual void destroy(stDiagram* diagram) = 0;
    // Builds the drawing, writes it through the PostScript driver into the
    // print settings' output file and destroys it again; answers the
    // driver's status (0 when written).
    virtual int print(stDiagram* diagram) = 0;
    // The number of lines or nodes of the diagram's drawing; 0 without one.
    virtual int itemCount(const stDiagram* diagram) const = 0;
    // Leaves no drawing of the kind current.
    virtual void listInit() = 0;

protected:
    ~DrawingLifecycle() = default;
};

// The lifecycle of a view kind's drawings; null for the kinds that make
// none (alias, system).
DrawingLifecycle* drawingLifecycle(ViewKind kind);

// A kind's own steps. T is a plain record whose member `diagram` points
// back to its diagram.
template <class T> struct DrawingSteps {
    const char* newTag;            // memory tag of a new drawing
    void (*init)(T* drawing);      // what a new drawing holds beyond its diagram; may be null
    void (*load)(T* drawing);      // nodes or lines from the database
    void (*layout)(T* drawing);    // positions and texts
    void (*style)(T* drawing);     // slashes, styles and arrows; may be null
    void (*relayout)(T* drawing);  // the layout an option change asks for; null: layout
    int (*print)(stDiagram* diagram);
    void (*free)(T* drawing);
    int (*items)(const T* drawing);
};

template <class T> class DrawingKind final : public DrawingLifecycle {
public:
    explicit DrawingKind(const DrawingSteps<T>& steps) : steps_(steps) {}

    void open(stDiagram* diagram) override
    {
        if (diagram->device == DEVICE_POSTSCRIPT) {
            // Written to the print settings' output file and gone again.
            print(diagram);
            diagDestroy(diagram);
            return;
        }
        build(diagram);
        slots_.append(of(diagram));
    }
    void build(stDiagram* diagram) override
    {
        T* drawing = static_cast<T*>(memAllocZero(sizeof(T), steps_.newTag));
        drawing->diagram = diagram;
        if (steps_.init) steps_.init(drawing);
        diagram->drawing = drawing;
        reload(drawing);
    }
    void destroy(stDiagram* diagram) override
    {
        T* drawing = diagram ? of(diagram) : nullptr;
        if (!drawing) return;
        slots_.forget(drawing);
        steps_.free(drawing);
        diagram->drawing = nullptr;
    }
    int print(stDiagram* diagram) override { return steps_.print(diagram); }
    int itemCount(const stDiagram* diagram) const override
    {
        T* drawing = diagram ? of(diagram) : nullptr;
        return drawing ? steps_.items(drawing) : 0;
    }
    void listInit() override { slots_.clearCurrent(); }

    // Loads the drawing again from the database, lays it out and styles it.
    void reload(T* drawing)
    {
        steps_.load(drawing);
        steps_.layout(drawing);
        if (steps_.style) steps_.style(drawing);
    }

    void select(int n) { slots_.select(n); }
    // Destroys drawing n together with its diagram; afterwards no drawing
    // of the kind is current, whether n named one or not.
    void close(int n)
    {
        select(n);
        if (T* drawing = current()) diagDestroy(drawing->diagram);
        slots_.clearCurrent();
    }
    T* get(int n, T** out) const
    {
        T* drawing = slots_.get(n);
        if (out) *out = drawing;
        return drawing;
    }
    T* current() const { return slots_.current(); }
    int currentPosition() const { return slots_.currentPosition(); }
    int count() const { return slots_.count(); }

    // The current drawing's size; 0 by 0 without one.
    void size(int* width, int* height) const
    {
        T* drawing = current();
        if (width) *width = drawing ? drawing->width : 0;
        if (height) *height = drawing ? drawing->height : 0;
    }
    // The current drawing's shape sizes (deviceShapeSizes); all 0 without one.
    void shapeSizes(int* arrowLength, int* arrowWidth, int* dbl, int* hex, int* oct, int* para) const
    {
        for (int* out : {arrowLength, arrowWidth, dbl, hex, oct, para})
            if (out) *out = 0;
        if (T* drawing = current())
            deviceShapeSizes(drawing->diagram->view, drawing->diagram->options, arrowLength, arrowWidth, dbl, hex,
                             oct, para);
    }

    // The Options menu of the current drawing's option list (optionMenu*).
    int optionMenuCount() const
    {
        T* drawing = current();
        return drawing ? ::optionMenuCount(drawing->diagram->options) : 0;
    }
    void optionMenu(char** texts, unsigned char* hidden, unsigned char* global, unsigned char* valueItem,
                    unsigned char* checked) const
    {
        if (T* drawing = current()) optionMenuFill(drawing->diagram->options, texts, hidden, global, valueItem, checked);
    }
    int optionHidden(int i) const
    {
        T* drawing = current();
        return drawing ? optionMenuHidden(drawing->diagram->options, i) : 0;
    }
    // Makes the value at menu position n current and, when that changes its
    // option, restyles, lays out again or reloads the current drawing by the
    // option's update mode; *options (when given) receives a new copy of the
    // option list. Nothing happens without a current drawing.
    void setOption(int n, OptionList** options)
    {
        T* drawing = current();
        if (!drawing) return;
        OptionList* list = drawing->diagram->options;
        OptionUpdateMode mode = OPTION_UPDATE_RELOAD;
        if (optionMenuChoose(list, n, &mode)) {
            switch (mode) {
            case OPTION_UPDATE_REDRAW:
                if (steps_.style) steps_.style(drawing);
                break;
            case OPTION_UPDATE_RELAYOUT: (steps_.relayout ? steps_.relayout : steps_.layout)(drawing); break;
            case OPTION_UPDATE_RELOAD: reload(drawing); break;
            }
        }
        if (options) *options = optionListDuplicate(list, nullptr);
    }
    // The same choice of value, without redrawing anything.
    void optionValueSet(int n)
    {
        if (T* drawing = current()) optionMenuSetCurrent(drawing->diagram->options, n);
    }

private:
    static T* of(const stDiagram* diagram) { return static_cast<T*>(diagram->drawing); }

    DrawingSteps<T> steps_;
    DrawingSlots<T> slots_;
};

#endif

/*
 * Puts three shapes and two canvas layers on the stack, draws the layers, then logs the shapes and
 * turns their summed area into the return value.
 */
#include "shape.hpp"
#include "util.h"

#define APP_SHAPES 3

static double describe_all(Shape **shapes, int count)
{
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        shapes[i]->describe();
        sum += shapes[i]->area();
    }
    return sum;
}

int run_app()
{
    Rectangle wide(4, 2);
    Square small(1.5);
    Square large(3);
    Shape *all[APP_SHAPES] = {&wide, &small, &large};
#if SAMPLE_VERSION >= 0x0104
    log_message("sample 1.4 or later");
#else
    log_message("old sample");
#endif
    canvas::Sprite ship(1, 0, 0);
    canvas::Label title("sample", 1, 1);
    ship.move(1, 2);
    const canvas::Layer *layers[] = {&ship, &title};
    canvas::draw_all(layers, 2);
    // The areas are 8, 2.25 and 9, so the sum 19.25 gives 1.
    return describe_all(all, APP_SHAPES) > 10.0;
}

/*
 * Implements shapes that keep their geometry in a C rect_t and log themselves, and canvas layers
 * whose draw methods each add one to a counter private to this file.
 */
#include "shape.hpp"
#include "util.h"

int Shape::next_id_ = 1;

Shape::Shape(const char *name) : id_(next_id_++), name_(name) {}

Shape::~Shape() {}

void Shape::describe() const
{
    log_message(name_);
    log_number("area", area());
}

Rectangle::Rectangle(double w, double h) : Shape("rectangle"), box_(rect_make(0, 0, w, h)) {}

double Rectangle::area() const
{
    return rect_area(&box_);
}

bool Rectangle::contains(const point &p) const
{
    return rect_contains(&box_, &p) != 0;
}

Square::Square(double side) : Rectangle(side, side) {}


namespace canvas {

namespace {
int drawn = 0;

void count_drawn() { ++drawn; }
} // namespace

void Layer::draw() const
{
    count_drawn();
}

Sprite::Sprite(int depth, double x, double y) : Layer(depth), x_{x}, y_{y} {}

void Sprite::draw() const
{
    count_drawn();
    log_number("sprite", x_ + y_);
}

void Sprite::move(double dx, double dy)
{
    x_ += dx;
    y_ += dy;
}

Label::Label(const char *text, double x, double y) : Sprite(2, x, y), text_(text) {}

void Label::draw() const
{
    // Counts here and does not call Sprite::draw, which would count the label a second time.
    count_drawn();
    log_message(text_);
}

int draw_all(const Layer *const *layers, int count)
{
    for (int i = 0; i < count; ++i)
        layers[i]->draw();
    // The counter is not reset, so this total includes the draws of earlier calls.
    return drawn;
}

} // namespace canvas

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


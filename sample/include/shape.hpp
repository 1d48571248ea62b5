// Shapes with a common base class; drawn through the C logging helpers.
#ifndef SAMPLE_SHAPE_HPP
#define SAMPLE_SHAPE_HPP

#include "geometry.h"

class Shape {
public:
    explicit Shape(const char *name);
    virtual ~Shape();
    virtual double area() const = 0;
    const char *name() const { return name_; }
    void describe() const;

protected:
    int id_;

private:
    const char *name_;
    static int next_id_;
};

class Rectangle : public Shape {
public:
    Rectangle(double w, double h);
    double area() const;
    bool contains(const point &p) const;

private:
    rect_t box_;
};

class Square : public Rectangle {
public:
    explicit Square(double side);
};

#endif

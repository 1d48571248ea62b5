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

// What is drawn on a canvas: layers stacked in order, sprites that move and
// labels that carry a text.
namespace canvas {

class Layer {
public:
    explicit Layer(int depth) : depth_{depth} {}
    virtual ~Layer() = default;
    Layer(const Layer &) = delete;
    virtual void draw() const;
    int depth() const noexcept { return depth_; }

private:
    int depth_;
};

class Sprite : public Layer {
public:
    Sprite(int depth, double x, double y);
    void draw() const override;
    void move(double dx, double dy);

protected:
    double x_{0}, y_{0};
};

class Label final : public Sprite {
public:
    Label(const char *text, double x, double y);
    void draw() const override;

private:
    const char *text_;
};

using LayerList = Layer *[4];

int draw_all(const Layer *const *layers, int count);

} // namespace canvas

#endif

// Fixture for the diagram engine's kind sets and attributes.
class Shape {
public:
    int area() const;
    void grow(int by);
    void unused();
    int size;
private:
    void hidden();
    int secret;
};

int counter;
extern int missing_object;
int missing_function(int);

int Shape::area() const { return size; }
// Writes a public and a private member and calls a function that is only declared here, so one
// short body gives references of several sorts.
void Shape::grow(int by) { size += by; secret = missing_function(by); }
void Shape::hidden() {}

static int twice(int p) { int tmp = p; return tmp * 2; }

int main()
{
    Shape s;
    s.grow(2);
    return twice(counter) + s.area() + missing_object;
}

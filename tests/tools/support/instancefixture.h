// A small project of a class template's instances named through typedefs,
// shared by the operator and the overload binding tables.
#pragma once

// A class template's instances named through typedefs (typedef Mat<Big>
// mat_Big): each member's result is the template's with the instance's
// arguments in place of its parameters, T& of Vec<Big> a Big, Vec<T>& of
// Mat<Big> a Vec<Big>, through every step of an element.
inline const char* const kInstanceHeader =
    "namespace ar {\nstruct Big {\n  Big();\n  Big(long a);\n"
    "  Big& operator=(const Big& o) { return *this; }\n  Big& operator=(long a) { return *this; }\n"
    "  Big& operator+=(const Big& o) { return *this; }\n"
    "  Big& operator+=(long a) { return *this; }\n};\nbool operator==(const Big& a, const Big& b);\n"
    "bool operator!=(const Big& a, long b);\nBig operator*(const Big& a, const Big& b);\n"
    "void clear(Big& x);\nvoid add(Big& x, const Big& a, const Big& b);\n"
    "void add(Big& x, long a, const Big& b);\ntemplate <class T> class Vec {\n public:\n"
    "  T& operator[](long i);\n  const T& operator[](long i) const;\n  T& operator()(long i);\n};\n"
    "template <class T> class Mat {\n public:\n  Vec<T>& operator[](long i);\n"
    "  const Vec<T>& operator[](long i) const;\n  T& operator()(long i, long j);\n"
    "  T& get(long i, long j);\n};\ntypedef Vec<Big> vec_Big;\ntypedef Mat<Big> mat_Big;\n"
    "template <class T> void clear(Vec<T>& x) {}\nvoid clear(vec_Big& x);\nstruct Poly {\n"
    "  vec_Big rep;\n};\n}\n";
inline const char* const kInstanceSource =
    "#include \"t.h\"\nnamespace ar {\n"
    "bool operator==(const Big& a, const Big& b) { return true; }\n"
    "bool operator!=(const Big& a, long b) { return true; }\n"
    "Big operator*(const Big& a, const Big& b) { return a; }\nvoid clear(Big& x) {}\n"
    "void clear(vec_Big& x) {}\nvoid add(Big& x, const Big& a, const Big& b) {}\n"
    "void add(Big& x, long a, const Big& b) {}\n}\n";

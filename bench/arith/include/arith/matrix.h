// Matrices as a vector of rows: m[i] is a row (a Vec<T>), m[i][j] and
// m(i, j) an entry, each const and not.
#ifndef ARITH_MATRIX_H
#define ARITH_MATRIX_H

#include "vector.h"

// A matrix owns one vector for each row and keeps the column count beside them. SetDims sets both
// together, and the free procedures size their destination through it or through a vector's
// SetLength before filling entries by calling the element or row operations of the same name.
ARITH_OPEN

template <class T>
class Mat {
public:
   Mat() : cols(0) { }
   Mat(long n, long m) : cols(0) { SetDims(n, m); }
   Mat(const Mat& a) : rows(a.rows), cols(a.cols) { }
   Mat& operator=(const Mat& a) { rows = a.rows; cols = a.cols; return *this; }

   long NumRows() const { return rows.length(); }
   long NumCols() const { return cols; }
   void SetDims(long n, long m)
   {
      // Rows must exist before they can be given their length.
      rows.SetLength(n);
      for (long i = 0; i < n; i++) rows[i].SetLength(m);
      cols = m;
   }
   void kill() { rows.kill(); cols = 0; }

   Vec<T>& operator[](long i) { return rows[i]; }
   const Vec<T>& operator[](long i) const { return rows[i]; }
   // The call forms count from 1 and the bracket, get and put forms from 0: m(1, 1) is m[0][0].
   T& operator()(long i, long j) { return rows[i - 1][j - 1]; }
   const T& operator()(long i, long j) const { return rows[i - 1][j - 1]; }
   Vec<T>& operator()(long i) { return rows[i - 1]; }
   const Vec<T>& operator()(long i) const { return rows[i - 1]; }
   T& get(long i, long j) { return rows[i][j]; }
   const T& get(long i, long j) const { return rows[i][j]; }
   void put(long i, long j, const T& a) { rows[i][j] = a; }

   void swap(Mat& y) { rows.swap(y.rows); long t = cols; cols = y.cols; y.cols = t; }

private:
   Vec< Vec<T> > rows;
   // Stored apart from the rows so that a matrix without rows keeps its width: Mat(0, 3) reports 3
   // columns. Resizing one row through m[i] does not update it.
   long cols;
};

template <class T> void swap(Mat<T>& x, Mat<T>& y) { x.swap(y); }

template <class T> void clear(Mat<T>& x)
{
   for (long i = 0; i < x.NumRows(); i++) clear(x[i]);
}

template <class T> void transpose(Mat<T>& x, const Mat<T>& a)
{
   long n = a.NumRows(), m = a.NumCols();
   // Built aside and assigned at the end, so that x and a may be the same matrix.
   Mat<T> t(m, n);
   for (long i = 0; i < n; i++)
      for (long j = 0; j < m; j++) t[j][i] = a[i][j];
   x = t;
}

template <class T> void mul(Mat<T>& x, const Mat<T>& a, const T& b)
{
   long n = a.NumRows();
   x.SetDims(n, a.NumCols());
   for (long i = 0; i < n; i++) mul(x[i], a[i], b);
}

template <class T> void mul(Vec<T>& x, const Mat<T>& a, const Vec<T>& b)
{
   long n = a.NumRows();
   x.SetLength(n);
   for (long i = 0; i < n; i++) InnerProduct(x[i], a[i], b);
}

template <class T> Vec<T> operator*(const Mat<T>& a, const Vec<T>& b)
{
   // A new vector as destination keeps b intact while InnerProduct still reads it for later rows.
   Vec<T> x;
   mul(x, a, b);
   return x;
}

template <class T> std::ostream& operator<<(std::ostream& s, const Mat<T>& a)
{
   s << '[';
   for (long i = 0; i < a.NumRows(); i++) s << a[i] << '\n';
   return s << ']';
}

ARITH_CLOSE

#endif

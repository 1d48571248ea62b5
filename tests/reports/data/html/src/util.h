/* util.h
   a block comment over lines, with a { brace and return
*/
#define Max(a, b) ((a) > (b) ? (a) : (b))
typedef struct point { int x; } Point;
extern int total;
int add(int a, int b);

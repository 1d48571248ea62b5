/* Declares area ahead of its definition in small.c. */
extern int area(struct pt *p);

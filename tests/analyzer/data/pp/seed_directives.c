#if(X) || !defined Y
#include<h.h>
#elif 1 ? 2 : 3
#else
don't
#endif
#define U "http://x" /* c */
#ifdef U
#undef U
#endif
int x = 1.5f + 0xFFu + 10UL + 1e-3F + '\n';

#if(X) || !defined Y
#include<h.h>
#elif S__)
#define se
don't
 #endif
#if(X) || !defined Y
##if(X) || !defined Y
#include<h.h>
#elif S__)
#define se
don't
 #endif
#if(X) || !defined Y
##incl#includdefe<
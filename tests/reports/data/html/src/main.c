/*+ main.c: entry point of the sample */
#include <stdio.h>
#include "util.h"

int main(int argc, char **argv)
{
    int i = 0;  // loop counter, "int" here is no keyword
    if (argc < 2 && argv) { puts("usage: {x} \"q\" <a&b>"); }
    for (i = 0; i < argc; i++)
        total = add(total, i);
    return Max(total, '\'');
}

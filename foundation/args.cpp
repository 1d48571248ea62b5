// args: an option's value on a command line.
#include "foundation/args.h"

const char* argsValue(int argc, char** argv, int* i, bool optionEnds)
{
    if (!argv || !i || *i + 1 >= argc || !argv[*i + 1]) return nullptr;
    if (optionEnds && argv[*i + 1][0] == '-') return nullptr;
    return argv[++*i];
}

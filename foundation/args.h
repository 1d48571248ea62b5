// args: the one rule by which the console programs take an option's value
// from their command lines.
#ifndef KENWISE_FOUNDATION_ARGS_H
#define KENWISE_FOUNDATION_ARGS_H

// The value of the option at argv[*i]: the next word, with *i moved to it.
// Null, *i unchanged, when the option is the last word, or, with
// optionEnds, when the next word starts with "-" (the next option: for
// programs whose values never start so).
const char* argsValue(int argc, char** argv, int* i, bool optionEnds = false);

#endif

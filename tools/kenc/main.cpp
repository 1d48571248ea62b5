/*
 * Passes the command line to kencMain, whose result becomes the exit status.
 */
#include "tools/kenc/kenc.h"

int main(int argc, char** argv) { return kencMain(argc, argv); }

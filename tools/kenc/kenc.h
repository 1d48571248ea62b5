// The console analyzer: builds a project database from source files named on
// the command line (command-line mode) or from a project file (project mode).
#ifndef KENWISE_TOOLS_KENC_H
#define KENWISE_TOOLS_KENC_H

// Runs the whole program; returns the exit status (0 after a run or "-h",
// 1 after an unrecognised option or an error message).
int kencMain(int argc, char** argv);

#endif

// kenwise_c -build: analyses a project without any window (no display
// needed) and answers the exit status: 0 after a complete run, 1 when the
// project cannot be opened or its database cannot be written.
#ifndef KENWISE_GUI_MAIN_MAINBUILD_H
#define KENWISE_GUI_MAIN_MAINBUILD_H

int mainBuildProject(const char* projectFile);

#endif

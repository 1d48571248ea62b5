// The program version every tool, report and project file shows.
#ifndef KENWISE_FOUNDATION_VERSION_H
#define KENWISE_FOUNDATION_VERSION_H

// "1.2.6b": the version text printed by the tools' banners and written as
// a saved project's Version. The text lives for the whole process.
const char* versionText(void);

#endif

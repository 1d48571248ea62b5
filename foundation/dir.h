// dir: the listing of one folder, read in one go and sorted by name (byte
// order), so that nothing depends on the order the file system returns.
// "." and ".." are listed like every other entry.
#ifndef KENWISE_FOUNDATION_DIR_H
#define KENWISE_FOUNDATION_DIR_H

struct DIRENTRY {
    char* name;
    char* path;  // the folder joined with the name
    DIRENTRY* next;
};

struct DIRLIST {
    char* folder;
    DIRENTRY* first;
    DIRENTRY* cursor;
};

// The listing with its cursor on the first entry; null when the folder
// cannot be read.
DIRLIST* dirOpen(const char* folder);
// The cursor entry's full path (fullPath true) or name, moving the cursor
// on; null at the end or for a null listing. The text lives until dirClose.
const char* dirNext(DIRLIST* list, bool fullPath);
// Releases the listing; null is ignored.
void dirClose(DIRLIST* list);

#endif

// The class browser's pictures: the member attribute marks (Const, Private,
// Protected, Public, Static, Virtual, Pure Virtual) as 16-pixel XPM
// pictures, black on white, shared by the members grid, the inheritance
// grid and the icon legend.
#ifndef KENWISE_GUI_DRAWING_CLASSICONS_H
#define KENWISE_GUI_DRAWING_CLASSICONS_H

class wxBitmap;

// The picture of a member attribute code (3 Const, 5 Private, 6 Protected,
// 7 Public, 8 Static, 10 Virtual, 12 Pure); null for any other code.
const wxBitmap* classAttributeIcon(int code);

#endif

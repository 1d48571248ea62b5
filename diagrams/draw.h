// Screen text measuring: the main window installs a callback that measures
// one line in device units; the engine measures texts of several lines
// through it. Without a callback the measures stay 0. An estimate from a
// character width and a line height serves where no window exists.
#ifndef KENWISE_DIAGRAMS_DRAW_H
#define KENWISE_DIAGRAMS_DRAW_H

typedef int (*TextMeasureCallback)(const char* text, int* width, int* height);

void drawInit(void);
void set_TextMeasure(TextMeasureCallback callback);
TextMeasureCallback get_TextMeasure(void);
// Width of the widest line and the summed line heights of text; an empty
// line is as high as the line before it, a final line feed adds nothing.
void draw_textMeasure(const char* text, int* width, int* height);
void set_TextMetrics(float charWidth, float lineHeight);
void draw_textEstimate(const char* text, int* width, int* height);
void draw_fontSet(const char* font);

#endif

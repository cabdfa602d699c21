// Splitting a document line at its tag: "text &label:TOPIC& text" is a link,
// "text &:TOPIC& text" a topic anchor.
#ifndef HELP_TAGLINE_H
#define HELP_TAGLINE_H

enum {
    TAG_PART_BYTES = 132, // tline, tline2
    TAG_NAME_BYTES = 60   // ttext (label of at most 59), tdef (topic of at most 58 and '&')
};

// the four: written by split_tagged_text (tdef also by viewer.cpp's keys); read by viewer, search
extern char tline[TAG_PART_BYTES];  // text before the first '&'
extern char ttext[TAG_NAME_BYTES];  // label, between the '&' and ':' or the next '&'
extern char tdef[TAG_NAME_BYTES];   // topic, between ':' and '&', followed by "&"
extern char tline2[TAG_PART_BYTES]; // text after the closing '&'

// Splits s into tline, ttext, tdef and tline2; parts longer than their
// fields are cut.
void split_tagged_text(const char *s);

// Reads document line `line` into wline and splits it.
void split_tagged_line(int line);

#endif

// The syntax file and animation file reader.  Every function returns 0
// when done and 1 after it has reported an error through err_msg, unless
// said otherwise.
#ifndef MODEL_READER_H
#define MODEL_READER_H

#include "model/globals.h"

// Fills attribs, hi_word, g_commas, g_case_keep and g_slash_keep from the
// file named syntax_file; 1 when it cannot be opened (reported).
int load_syntax();
// Loads an animation file into the globals; the generator also reloads
// the syntax file and prints its heading and run summary.  0 when read,
// 1 when the file failed (reported); in the generator LOAD_NO_SYNTAX when
// the syntax file could not be read again (reported, nothing loaded).
const int LOAD_NO_SYNTAX = 2;
int load_file(const char *name);
// Reads the open file f as an animation file, line by line until its end
// or the first error; f stays open.
int read_file_from(FILE *f);
// Handles an object line (rest after "object").
int add_object(char *rest);
// Reads a path block (rest after "path") up to its "end" line.
int do_path_def(char *rest);
// Handles one key line of an object block.
int do_frame_key(char *line);
// Parses a vector "(a, b, c)" or "<a,b,c>" at *p into v and moves *p past it.
int parse_v(char **p, vector *v);
// Parses the vector value of a key into arg1..arg3.
int parse_vector(char **p, key *pk);
// Parses the scalar value of a key ("5", "(5)" or "<5>") into arg1.
int parse_scalar(char **p, key *pk);
// Parses the modifiers after a key's value.
int parse_modifier(char **p, key *pk);
// Parses the modifiers after an object's box vector.
int parse_obj_modifier(char **p, s_object *po);
// 1 when text consists of decimal digits only (the empty text included).
int is_number(const char *text);
// Lower-cases word in place and looks it up among the first hi_word
// attributes: returns its format and stores its index, or -1 and index 0.
int get_attrib_type(char *word, int *index);

#endif

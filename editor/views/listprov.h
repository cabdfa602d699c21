// The line providers of the editor's three lists (objects, paths, the
// attributes the current object has keys for) and their reactions.  A
// provider asked for the selected line also makes that line's item the
// editor's current object (through select_object), path or attribute row.
#ifndef EDITOR_LISTPROV_H
#define EDITOR_LISTPROV_H

const int LIST_TEXT_SIZE = 21; // 20 characters and the terminator

// Providers: text of line nbr (from 0), or null past the last line.  The
// text lives in the provider's own buffer until its next call.
// Objects in list order, then "(new object)"; selected hands the object to
// select_object (null for the extra line).
char *get_obj(int nbr, int selected);
// Paths in list order, then "(new path)"; selected hands the path to
// select_path (null for the extra line).
char *get_path(int nbr, int selected);
// Attribute words of the rows built by set_use, then one "(new key)" row;
// selected hands nbr to select_attr.
char *get_attrb(int nbr, int selected);

// Rebuilds the use column of attribs: row i holds the attribs index of the
// i-th attribute current_object has keys for, in table order; -1 after.
void set_use();
// Release of the object list: attribute rows, attribute list, timeline keys
// and the scene follow the new current object.
void set_obj();
// Release of the path list: no control point selected, path tools reset,
// and the six path-tool buttons enabled only when a path is selected.
void set_path();
// Re-lights Grid/Path/Obj/Link from the view flags and refreshes the path
// list selection (set_path).
void check_main_controls();
// Scroll actions of the attribute list's bar: the list scrolls and the
// timeline's key rows follow.
void atr_scroll_up(int lines);
void atr_scroll_down(int lines);
// Release of the attribute list: the timeline's key rows are redrawn.
void atr_button_up();

#endif

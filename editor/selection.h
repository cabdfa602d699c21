// The editor's current object: the object the key commands, the attribute
// list and the timeline's key rows work on, drawn in its own colour.
#ifndef EDITOR_SELECTION_H
#define EDITOR_SELECTION_H

class s_object;

// Makes po (null for none) the current object current_object, the one
// write of it in the editor (the model's insert_object and free_objects
// set it too); callers redraw what follows it (set_obj).
void select_object(s_object *po);

#endif

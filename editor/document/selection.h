// The editor's selection: the current object (the one the key commands, the
// attribute list and the timeline's key rows work on, drawn in its own
// colour), the current path and the selected attribute row.
#ifndef EDITOR_SELECTION_H
#define EDITOR_SELECTION_H

class s_object;
class s_path;

// Makes po (null for none) the current object current_object, the one
// write of it in the editor (the model's insert_object and free_objects
// set it too); callers redraw what follows it (set_obj).
void select_object(s_object *po);
// Makes pp (null for none) the current path doc.current_path, its one write;
// callers redraw what follows it (set_path).
void select_path(s_path *pp);
// Makes row (-1 for none) the selected attribute row doc.current_attr, its one
// write.
void select_attr(int row);

#endif

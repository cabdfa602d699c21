// Operations on the object, path and key lists held by the globals.
// Names compare byte-wise (case-sensitive); the reader lower-cases input.
#ifndef MODEL_LISTS_H
#define MODEL_LISTS_H

#include "model/globals.h"

// Links po into the object list in front of the first object whose name
// is not smaller, makes it current_object and returns its position (0-based).
int insert_object(s_object *po);
// Links pp into the path list by pname; returns its position (0-based).
int insert_path(s_path *pp);
// Links pk into current_object's keys in front of the first key whose
// frame_nbr is not smaller (so the newest of equal frames comes first).
void insert_key(key *pk);
// Unlinks pk from po's key list and deletes it; nothing when either is null.
void delete_key(s_object *po, key *pk);
// First object / path with exactly this name, or null.
s_object *find_object(const char *name);
s_object *find_object_by_name(const char *name);
s_path *find_path_by_name(const char *name);
// Deletes every object (with its keys) and every path.
void free_objects();
// Clears every object's compute_flag before a new frame.
void clear_compute();
// Clears the compute_flag of po and of every object up its chain of
// links: all the flags object_ta(po, ...) reads, so that for the
// computation of po it does what clear_compute does, at the cost of the
// chain's length instead of the number of objects.
void clear_compute_chain(s_object *po);

#endif

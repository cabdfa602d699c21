/*
 * Holds the setters through which the editor changes its current object, path and attribute row.
 */
#include "editor/selection.h"

#include "editor/editor_globals.h"
#include "model/globals.h"

void select_object(s_object *po) { current_object = po; }

void select_path(s_path *pp) { current_path = pp; }

void select_attr(int row) { current_attr = row; }

/*
 * Stores the selected object, path and attribute row, without checking or redrawing.
 */
#include "editor/document/selection.h"

#include "editor/document/document.h"
#include "model/globals.h"

void select_object(s_object *po) { current_object = po; }

void select_path(s_path *pp) { doc.current_path = pp; }

void select_attr(int row) { doc.current_attr = row; }

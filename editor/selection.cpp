#include "editor/selection.h"

#include "model/globals.h"

void select_object(s_object *po) { current_object = po; }

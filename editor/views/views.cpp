/*
 * Defines the single views record shared by panel, timeline and status code.
 */
#include "editor/views/views.h"

editor_views views;

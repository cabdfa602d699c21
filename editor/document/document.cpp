/*
 * Defines doc, its members starting from the defaults in the header.
 */
#include "editor/document/document.h"

editor_document doc;

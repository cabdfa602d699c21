/*
 * Defines doc, the record the editor's files share through its header.
 */
#include "editor/document.h"

editor_document doc;

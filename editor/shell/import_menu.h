// The File menu's Import: a project of the editor made from a POV-Ray scene
// by velto-import, which then opens it in the editor.
#ifndef EDITOR_IMPORT_MENU_H
#define EDITOR_IMPORT_MENU_H

// Asks for the scene file and the new project's directory, then runs
// "velto-import --editor SCENE DIRECTORY" as a tool: the new project opens
// in an editor of its own (beside this one, or in its place with the
// hand-over, which brings this one back afterwards); a failed import
// leaves its message on the message line.
void import_scene();

#endif

// The pull-down buttons of the project window: File, Object and Path.
#ifndef EDITOR_MENUS_H
#define EDITOR_MENUS_H

void FileBtn();
void ObjectBtn();
void PathBtn();

#endif

// The pick list of a control-panel menu: the File, Object and Path
// pull-downs and the Configure and Render menus.
#ifndef EDITOR_PANEL_MENU_H
#define EDITOR_PANEL_MENU_H

// Opens a pick list at the main-screen button with this id, a line
// " caption " for each of the count captions, and returns the index (from
// 0) of the chosen line; -1 when none was chosen or there is no button.
int panel_menu(int id, const char *const *captions, int count);

#endif

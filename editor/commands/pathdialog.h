// The path commands of the Path menu: New, Edit, Copy, Delete, Flip X/Y/Z.
#ifndef EDITOR_PATHDIALOG_H
#define EDITOR_PATHDIALOG_H

struct name_dialog_state;

// The path dialog on cmds.in_obj_nm and s's visibility: 0 Ok, 1 cancelled.
int path_diag(name_dialog_state *s);
// Puts "path%d" with the first free cmds.pth_nbr in cmds.in_obj_nm.
void get_new_pname();

void new_path();
// Renames the current path or changes its visibility; new_path without one.
void edit_path();
void copy_path();
void delete_path();
// Mirrors the current path's points on axis (0 x, 1 y, 2 z) about their mean.
void flip_path(int axis);
void flipx_path();
void flipy_path();
void flipz_path();

#endif

// The control panel: the 42 buttons of the main screen (the last one, Stop,
// shown only while a render runs beside the editor), each carrying the id
// of its command, and the lights and captions that show the state.
#ifndef EDITOR_PANEL_H
#define EDITOR_PANEL_H

class twindow;
class Control;

const int PANEL_BUTTONS = 42;

// Places a button on the cell block (row, col, width, height) of tw and
// registers it in ctls with the id of its command (editor/command_ids.h),
// which a click runs.  Returns the new button.
Control *add_tw_control(twindow *tw, const char *str, int row, int col, int width, int height,
                        int group, int id);
// Creates the whole panel in its fixed order and sets ctl_msk to 3; the
// shell then puts the buttons in their first state (editor/shell/startup).
void make_main_controls();
// Lights the button id when on is non-zero, else unlights it.
void light_control(int id, int on);
// Enables "+Pnt" and "-Pnt" for a non-zero state, disables both for 0.
void set_edit_ctrls(int state);
// Caption of the last-frame button: last_frm, which it only reads.
void show_frame_nbr();

#endif

// The editor's one route for telling the user that something went wrong or
// was refused: every alert box and every error on the message line goes
// through alert, whoever found the fault (the editor, the model's hooks,
// the configuration and hand-over code).
#ifndef EDITOR_ALERTS_H
#define EDITOR_ALERTS_H

enum alert_place {
    ALERT_BOX,       // the one-line box with "OK"; returns once it is closed
    ALERT_LINE,      // the message line, in red, until the next message
    ALERT_LINE_HELD, // the message line in red while a mouse button is
                     // held, then the title line back
};

// Shows text at where.  A "!" in front of the text (the message line's mark
// for red) is dropped, so a text made for the message line can be passed as
// it is.
void alert(alert_place where, const char *text);

// The refusals of a command that needs a selection: 0 when an object / a
// path is selected; otherwise the alert "No object selected" / "Select a
// path in the path list first." and 1.
int check_object();
int check_path();

#endif

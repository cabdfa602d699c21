/*
 * Opens a box over the current dialog, runs it, then hands control back to the outer one.
 */
#include "editor/views/status.h"
#include "editor/commands/about.h"

#include "editor/document/document.h"
#include "platform/graphics.h"
#include "ui/dialog.h"

void about()
{
    // A title 160 wide gives 11, which the minimum raises to 12.
    int width = textwidth(VELTO_TITLE) / 16 + 1;
    if (width < 12) width = 12;
    Dialog *outer = enter_diag(new Dialog(0, 75, width, 4, 8, 7));
    diag->Add_Static_Text(new Static_Text(VELTO_TITLE, 0, 0));
    add_diag_control("OK", 1, 3, 4, quit_diag);
    exec_diag();
    leave_diag(outer);
}

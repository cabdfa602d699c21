// Playback of 200 objects at one frame per timer tick (Speed 1, the
// fastest paced speed) in real time on the SDL screen: over about three
// seconds every tick must bring its frame.  Prints frames, ticks and the
// ticks missed; exits 1 when more than one tick was missed.  Without a
// display SDL's offscreen driver is used.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/document/document.h"
#include "editor/commands/fileio.h"
#include "editor/views/panel.h"
#include "editor/commands/playback.h"
#include "editor/shell/startup.h"
#include "editor/commands/command_state.h"
#include "editor/commands/view_commands.h"
#include "editor/shell/shutdown.h"
#include "platform/timer.h"
#include "ui/mousefnc.h"

int main()
{
    char tmpl[] = "/tmp/velto_ticks_XXXXXX";
    if (!mkdtemp(tmpl) || chdir(tmpl) != 0) return 1;
    if (!getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    FILE *s = fopen("velto.syn", "w");
    fprintf(s, "location 0\nrotate 0\nscale 0\n");
    fclose(s);
    FILE *f = fopen("TICKS.ZEF", "w");
    fprintf(f, "last 100\n");
    for (int i = 0; i < 200; i++) {
        fprintf(f, "object o%03d (8,12,6)\n", i);
        fprintf(f, "1 location (%d,%d,0)\n", (i * 37) % 400 - 200, (i * 91) % 400 - 200);
        fprintf(f, "100 location (%d,%d,50)\n", (i * 53) % 400 - 200, (i * 17) % 400 - 200);
        fprintf(f, "50 rotate (0,0,%d)\n", i % 360);
        fprintf(f, "end\n");
    }
    fclose(f);

    Initialize();
    snprintf(file_nm, sizeof file_nm, "%s", "TICKS");
    obj_open();
    reset_winds();
    setview(3);

    cmds.f_delay = 1;
    PlayButton();
    TickFrame(); // settle on a tick boundary
    long t0 = dos_clock();
    int frames = 0;
    while (dos_clock() - t0 < 55) {
        TickFrame();
        frames++;
    }
    long elapsed = dos_clock() - t0;
    PlayButton();
    CleanUp();
    long missed = elapsed - frames;
    printf("playback of 200 objects at Speed 1: %d frames in %ld ticks, %ld ticks missed\n", frames,
           elapsed, missed < 0 ? 0 : missed);
    std::string rm = std::string("rm -rf '") + tmpl + "'";
    if (system(rm.c_str()) != 0) return 1;
    return missed > 1 ? 1 : 0;
}

/*
 * Chooses between the hand-over and running beside the editor; the environment is read afresh on
 * each call and outranks the saved setting.
 */
#include "editor/shell/run_mode.h"

#include <cstdlib>
#include <cstring>

#include "editor/views/alerts.h"
#include "editor/document/config.h"
#include "model/globals.h"

const char *const editor_own_environment[] = {"VELTO_REPLAY", "VELTO_RECORD", "VELTO_REPLAY_NEXT",
                                              nullptr};

int handover_from_environment()
{
    const char *v = getenv("VELTO_HANDOVER");
    return v && v[0];
}

int handover_mode()
{
    // Only a non-empty value gets this far, so strcmp is not given null; "0" turns the hand-over
    // off.
    if (handover_from_environment()) return strcmp(getenv("VELTO_HANDOVER"), "0") != 0;
    return cfg_handover(&gdata);
}

void ToggleHandover()
{
    set_cfg_handover(&gdata, !cfg_handover(&gdata));
    if (write_globals() != 0) return;
    if (handover_from_environment())
        alert(ALERT_LINE, "VELTO_HANDOVER is set: it decides while this editor runs");
}

// The editor program: start-up, the optional project file or "/s" restart,
// the main loop and shut-down.
#include "editor/shell/startup.h"

int main(int argc, char **argv) { return run_editor(argc, argv); }

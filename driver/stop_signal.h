// The clean stop of a render: SIGTERM and SIGHUP only note the signal, the
// render loops see the note, pass the stop on to the programs they run and
// end without leaving half a frame behind.
#ifndef VELTO_DRIVER_STOP_SIGNAL_H
#define VELTO_DRIVER_STOP_SIGNAL_H

#include <csignal>

// The number of the SIGTERM or SIGHUP that arrived since catch_stop, or 0.
// written by stop_signal.cpp (catch_stop and its handler); read by the render loops
extern volatile sig_atomic_t stop_signal;

// The handlers that catch_stop replaced.
class stop_catch {
public:
    struct sigaction old_term;
    struct sigaction old_hup;
};

// Clears stop_signal and makes SIGTERM and SIGHUP set it (without
// SA_RESTART, so a wait they interrupt returns with EINTR).
void catch_stop(stop_catch *saved);

// Puts back the handlers catch_stop replaced.
void release_stop(const stop_catch *saved);

// The handlers a render side by side replaces for its whole run.
class render_catch {
public:
    stop_catch stop;
    struct sigaction old_int;
    struct sigaction old_quit;
};

// For a render side by side: SIGINT and SIGQUIT are ignored here (the
// running children get them from the terminal and end), and SIGTERM and
// SIGHUP are caught as catch_stop does.
void catch_render_stop(render_catch *saved);

// Puts back the handlers catch_render_stop replaced.
void release_render_stop(const render_catch *saved);

// Passes a stop on to the running child `pid`: SIGTERM goes to the programs
// it started (the raytracer under the /bin/sh of a batch file, which then
// ends with the raytracer's status once that has cleaned up), or to `pid`
// itself when it has started none.  Returns the number of processes
// signalled.
int stop_child(int pid);

#endif

// The headless replay screen: input comes from a queue of text lines (the
// replay format is described at the top of screen_replay.cpp), time is
// virtual, and the frame buffer can be written as PNG at any step.
#ifndef PLATFORM_SCREEN_REPLAY_H
#define PLATFORM_SCREEN_REPLAY_H

// Appends one line of the replay format to the input queue: 0 done, 1 the
// line is not understood (nothing queued).  Queuing input before initgraph
// makes initgraph choose the replay screen.
int replay_push(const char *line);
// Reads a whole replay file into the queue: 0 done, 1 the file cannot be
// read or a line is bad (the message names the line; nothing is queued).
int replay_load(const char *path);
// Empties the queue and forgets the end of input; the virtual clock and the
// pointer are reset when the screen is next opened.
void replay_reset(void);
// 1 while queued input is waiting to be replayed.
int replay_pending(void);
// Message of the last failed replay_push or replay_load.
const char *replay_error(void);

#endif

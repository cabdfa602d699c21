// The state of one chunked render (chunked_render.h), shared by its parts:
// the generator pieces that write the frames' files (chunk_pieces.cpp) and
// the POV-Ray runs that render them (chunked_render.cpp).
#ifndef VELTO_DRIVER_CHUNK_RUN_H
#define VELTO_DRIVER_CHUNK_RUN_H

#include "chunk_command.h"
#include "frame_range.h"
#include "progress.h"
#include "run_costs.h"

#include <deque>
#include <string>
#include <vector>

// A generator piece's result: failed, already reported.
const int reported = -2;

// What became of a frame of the range (by index).
enum frame_state { FRAME_WAITING, FRAME_GIVEN, FRAME_SKIPPED, FRAME_DROPPED };

// One run of the frame generator over a part of the range, side by side
// with the others in the range's job directory (the generator's names of
// a range are the frames' own, its temporary files its own); the files
// stay there for the chunks.  The generator writes the frames in order,
// each frame's batch file after its scene, so a frame whose batch file is
// there is complete.
class gen_piece {
public:
    int pid = 0;
    int from = 0; // first index of the range (0-based) it writes
    int to = 0;   // last index
    int ended = 0;
    int result = 0;
    int ready = -1;  // the last index whose files are known to be there
    int printed = 0; // 1: its output was printed
    char dir[128] = "";
    char cmd[96] = "";
    char out[32] = ""; // its logs in the job directory
    char err[32] = "";
};

// One POV-Ray run over the indices `from` to `to` of one piece, in the
// piece's job directory or, when the scenes write files of their own
// (#fopen), in a job directory of its own that also links the piece's
// wrapper and the chunk's scenes: the files its scenes write are then its
// own and reach the project after a good run, as frame by frame.
class chunk_job {
public:
    int pid = 0;
    int piece = 0;
    int from = 0;
    int to = 0;
    int next = 0;         // first index whose image is not yet taken
    int stopped = 0;      // 1: a stop was passed on to it
    int number = 0;       // names its image directory and logs
    char dir[128] = "";   // the job directory it runs in
    int own_dir = 0;      // 1: that directory is its own
    char images[32] = ""; // its image directory, inside its job directory
    char line[2048] = ""; // its command line
    // What it showed of its costs (run_costs.h).
    double started = 0; // when it started
    int seen = 0;       // images seen so far
    double seen_at = 0; // when the last of them was first seen
    double cpu_at = 0;  // its processor seconds then
    double disk = 0;    // the most disk its image directory held
    double room = -1;   // the least free disk seen while it ran, -1 none
    double due = 0;     // when to look for its next image
    int alone = 1;      // 1: no other run went beside it
};

class chunk_run : public range_tally {
public:
    const frame_range *range = nullptr;
    povray_command *ref = nullptr; // the first frame's command
    char povray[4096] = "";        // the path of the program it runs
    std::vector<char> checked;     // per index: 1 when its files were checked
    std::vector<gen_piece> pieces;
    std::vector<std::string> image; // per index: the frame's own image name
    std::vector<int> piece_of;      // per index: the piece holding its scene
    std::vector<char> state;        // per index: a frame_state
    std::deque<chunk_job> chunks;   // every chunk made, in the order they start
    size_t next_start = 0;          // the first of them not yet started
    int own_dirs = 0;               // 1: each chunk runs in a job directory of its own
    int jobs = 0;                   // -j: runs at once; 0: planned
    int running = 0;                // chunk runs going
    int waiting = 0;                // frames in FRAME_WAITING
    int gen_failed = -1;            // first index the generator made nothing for, -1 none
    int gen_bad = -1;               // and its piece
    // The plan (render_plan.h).
    cost_tally tally;
    run_costs base;  // the figures before the range's own runs showed theirs
    run_costs costs; // the figures now
    int cap = 0;     // most runs at once after runs failed for want of disk space; 0 none
    int most = 0;    // most runs that went side by side
    int announced = 0;
    double planned_at = 0; // when the last plan was made
    int replan = 1;        // 1: something changed since that plan
    double opening = 0;    // seconds the first plan expected the range to take
    double first_start = 0;
    // On a disk without room for every frame's scene beside the runs: one
    // run at a time, its frames' scenes made just before it and removed
    // after it.
    int lean = 0;
    int wrapped = 0;               // 1: the wrapper scene is written
    const char *trouble = nullptr; // how a chunk run in the shared job directory ended badly

    int frame_of(int index) const { return range->first + index * range->step; }
};

// 1 when `path` is a regular file (not a link into the project).
int own_file(const char *path);

// The paths of frame `frame`'s batch file in piece `p`'s directory and of
// the scene of index `index`, into `path` (capacity `size`).
void batch_path(const gen_piece *p, int frame, char *path, int size);
void scene_path(const chunk_run *run, int index, char *path, int size);

// Reports "executing" `cmd`, then prints the logs `out` and `err` of job
// directory `dir` on the outputs they came from.
void print_logs(const char *dir, const char *out, const char *err, const char *cmd);

// Turns a wait status into a result as dos_system gives it.
int exit_result(int status);

// Makes the range's job directory and starts the generator pieces in it.
void start_generators(chunk_run *run);

// Whether the files of `index` are there: 1, or 0 while its piece may
// still write them (or will not, having ended).
int frame_ready(chunk_run *run, int index);

// Whether the piece of `index` has done all it will for it: its files are
// there or the piece ended.
int frame_settled(chunk_run *run, int index);

// The first index of piece `p` the generator made nothing for, once it
// ended: a piece that failed without naming a frame fails at its last.
// -1 when it made every one.
int piece_missing(chunk_run *run, gen_piece *p);

// Makes the files of the indices `from` to `to` of piece `p` now (on a
// disk short of room, just before their run), printing the generator's
// output.  Returns -1 when all were made, else the first index it made
// nothing for.
int make_frames(chunk_run *run, gen_piece *p, int from, int to);

// Removes the files of the indices `from` to `to` of piece `p`.
void remove_frames(chunk_run *run, gen_piece *p, int from, int to);

// The generator made nothing for `index`: the frames from there on are not
// started, and its report follows once the frames before it are done.
void generator_failed(chunk_run *run, int index, int piece);

// Checks the files of frame `index` for a chunk, once: its batch file holds
// the first frame's POV-Ray command (read into the run's `ref` for the first
// frame itself) apart from the frame number, and its scene is there; notes
// its image name.  Returns 0, or 1 with the reason in `why`.
int check_frame(chunk_run *run, int index, char *why, int size);

// Whether the first frame's scene or batch file names a path through
// ".." (job_dir.h); prints why the range then renders one frame after
// another.
int names_parent(const chunk_run *run);

// The piece `p` ended with `result`: where it made nothing for a frame,
// the frames from there on are not started (generator_failed).
void piece_ended(chunk_run *run, gen_piece *p, int result);

// Prints the output of each piece once it ended (with `all`, of every
// piece), in range order: a piece's output waits for those before it.
void print_pieces(chunk_run *run, int all);

// 1 while a generator piece runs.
int pieces_running(const chunk_run *run);

#endif

// The POV-Ray command of a chunked render.  Frame by frame, each frame's
// batch file holds one raytracer command line; when every frame's line is
// the same POV-Ray command apart from the frame number in its image name,
// one POV-Ray process can render a run of frames through its own
// animation loop over a wrapper scene that includes each frame's scene by
// its number.  This module reads such a line, tells whether it can be
// rendered that way, compares the lines of two frames and builds the
// command line of a chunk.
#ifndef VELTO_DRIVER_CHUNK_COMMAND_H
#define VELTO_DRIVER_CHUNK_COMMAND_H

const int chunk_max_words = 40;
const int chunk_word_size = 320;

class povray_command {
public:
    char words[chunk_max_words][chunk_word_size] = {};
    int count = 0;
    int input = -1;                   // index of the word naming the scene file
    int output = -1;                  // index of the word naming the image
    int threads = 0;                  // 1: the command sets the render threads itself
    int thread_word = -1;             // index of "+WT$ZEFD_THREADS", which a chunk fills
    char scene_ext[16] = "";          // extension of the scene (scene_base + it)
    char image[chunk_word_size] = ""; // the image name of this frame
};

// 1 when the command line `line` (its first word alone is enough) runs
// POV-Ray: the program's base name is "povray", possibly followed by a
// version ("povray3.7").
int runs_povray(const char *line);

// Reads the command line `line` of one frame into `cmd`.  Returns 0 when a
// chunk can render it: POV-Ray with nothing but options, no shell syntax,
// the frame's scene (scene_base plus an extension, platform/render_files.h),
// an image named in the project directory, and no option of its own for
// the animation loop (frames, subsets, clock) or for writing no image.  The one shell word
// allowed is "+WT$ZEFD_THREADS" (any case), the render threads zefd
// offers (concurrency.h).  Otherwise returns 1
// and writes the reason into `why` (capacity `size`).
int read_povray_command(const char *line, povray_command *cmd, char *why, int size);

// 1 when `b`, the command of frame `fb`, is `a`, the command of frame `fa`,
// apart from the frame number (frame_number) in the image name, which
// must hold it; 0 otherwise.
int same_apart_from_frame(const povray_command *a, int fa, const povray_command *b, int fb);

// The pixels of the image a POV-Ray command line `line` renders: its width
// times its height, as "+Wn" / "-Wn" / "Width=n" and the same for the height
// give them (the last of each counts), 800 and 600 where it gives none (the
// size the installed povray.ini sets).
double command_pixels(const char *line);

// Writes into `line` (capacity `size`) the command line of a chunk: the
// words of `cmd` with the scene replaced by `wrapper` and the image by
// `image_base` (POV-Ray adds each frame's number to it), then the
// animation loop over frames 1 to `total` of which `from` to `to` are
// rendered, the clock held at 0 as in a single-frame run, and `threads`
// render threads unless the command sets them (its "+WT$ZEFD_THREADS"
// becomes "+WT" and that number).  Returns 0 done, 1 when it
// does not fit.
int chunk_command_line(const povray_command *cmd, const char *wrapper, const char *image_base,
                       int total, int from, int to, int threads, char *line, int size);

#endif

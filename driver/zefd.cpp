// zefd: the render driver.  Renders the frames first, first + step, ...
// up to last by running the frame generator and then the batch file it
// writes for each frame, and hands control back to the editor ("velto.exe
// /s") at the end or after the first failure.
//
// Every run is judged by its real exit status.  The batch file is removed
// before each generator run, so a frame whose generator wrote none can
// never re-run the previous frame's command.
#include "frame_range.h"
#include "output_guard.h"
#include "progress.h"

#include "platform/dos.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace {

const char *batch_name = "$TMP_BAT.BAT";

double now_seconds() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

// The "execute error" report of a run whose result was `result`: the
// system error text when the program could not be started, its exit
// status when it ran and failed.
void execute_error(int result) {
  fflush(stdout);
  if (result < 0) perror("execute error");
  else fprintf(stderr, "execute error: exit status %d\n", result);
}

// Tells where an interrupted range can be taken up again and waits for a
// key.
void stop_range(const frame_range *range, int frame) {
  printf("ZEFD: frames %d to %d not rendered; start the range again at frame %d to resume\n",
         frame, range->last, frame);
  printf("  Press any key to continue.\n");
  dos_wait_key();
}

// Renders one frame: generator, check for its batch file, batch file.
// Returns 0 done, 1 when the frame failed (reported).
int render_frame(int frame) {
  char cmd[64];
  snprintf(cmd, sizeof cmd, "zef3 $render.zef %d", frame);
  printf("\nZEFD: executing \"%s\"\n", cmd);

  if (dos_remove(batch_name) != 0 && errno != ENOENT) {
    fflush(stdout);
    perror("ZEFD: cannot remove $TMP_BAT.BAT");
    return 1;
  }
  int result = dos_system(cmd);
  if (result != 0) {
    execute_error(result);
    return 1;
  }
  if (dos_access(batch_name, DOS_F_OK) != 0) {
    printf("\nZEFD: frame %d: the frame generator wrote no batch file (see its messages above)\n",
           frame);
    return 1;
  }

  output_guard guard;
  guard_output(&guard, batch_name);
  result = dos_system(batch_name);
  if (result != 0) {
    if (drop_partial_output(&guard)) printf("ZEFD: removed the incomplete image %s\n", guard.name);
    execute_error(result);
    return 1;
  }
  return 0;
}

// Runs the range; returns 0 when every frame was rendered, 1 otherwise.
int render_range(int argc, char *argv[]) {
  frame_range range;
  char bad[64];
  if (read_frame_range(argc, argv, &range, bad, sizeof bad) != 0) {
    if (bad[0])
      printf("\nZEFD: frame range argument \"%s\" is not a number -- nothing rendered\n", bad);
    else
      printf("\nZEFD: usage: zefd project zefd.exe animation first last step -- nothing rendered\n");
    printf("  Press any key to continue.\n");
    dos_wait_key();
    return 1;
  }
  if (range.step < 1) {
    printf("\nZEFD: frame step %d is below 1 -- nothing rendered\n", range.step);
    printf("  Press any key to continue.\n");
    dos_wait_key();
    return 1;
  }

  int total = frame_count(&range);
  double began = now_seconds();
  int done = 0;
  for (long long f = range.first; f <= range.last; f += range.step) {
    int frame = (int)f;
    if (render_frame(frame) != 0) {
      stop_range(&range, frame);
      return 1;
    }
    ++done;
    char line[160];
    format_progress(line, sizeof line, frame, done, total, now_seconds() - began);
    fputs(line, stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char *argv[]) {
  int failed = render_range(argc, argv);
  fflush(stdout);
  dos_execlp("velto.exe", "velto.exe", "/s", (char *)nullptr);
  perror("swap failed");
  return failed;
}

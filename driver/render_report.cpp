#include "render_report.h"

#include "image_check.h"

#include "platform/dos.h"

#include <cstdio>
#include <sys/stat.h>

const char *const batch_name = "$TMP_BAT.BAT";

void execute_error(int result) {
  fflush(stdout);
  if (result < 0) perror("execute error");
  else fprintf(stderr, "execute error: exit status %d\n", result);
  fflush(stderr);
}

void no_batch_file(int frame) {
  printf("\nZEFD: frame %d: the frame generator wrote no batch file (see its messages above)\n", frame);
}

void refuse_range(const char *why) {
  printf("\nZEFD: %s -- nothing rendered\n", why);
  printf("  Press any key to continue.\n");
  dos_wait_key();
}

void refuse_usage() {
  printf("\nZEFD: usage: zefd project zefd.exe animation first last step -- nothing rendered "
         "(zefd --help lists the options)\n");
  printf("  Press any key to continue.\n");
  dos_wait_key();
}

void stop_range(int frame, int last, int later_done) {
  if (later_done)
    printf("ZEFD: frame %d and some frames up to %d not rendered; start the range again at frame %d "
           "to resume\n",
           frame, last, frame);
  else
    printf("ZEFD: frames %d to %d not rendered; start the range again at frame %d to resume\n", frame,
           last, frame);
  printf("  Press any key to continue.\n");
  dos_wait_key();
}

void frame_skipped(int frame, const char *image) {
  printf("ZEFD: frame %d: %s exists -- skipped\n", frame, image);
}

int skip_finished_frame(int frame, const char *image) {
  if (!image[0]) return 0;
  if (image_complete(image)) {
    frame_skipped(frame, image);
    return 1;
  }
  struct stat st;
  if (lstat(image, &st) == 0) printf("ZEFD: frame %d: %s is incomplete -- rendered again\n", frame, image);
  return 0;
}

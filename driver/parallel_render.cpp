#include "parallel_render.h"

#include "job_dir.h"
#include "output_guard.h"
#include "progress.h"
#include "render_report.h"
#include "stop_signal.h"

#include "platform/dos.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <vector>

namespace {

const char *const out_log = ".zefd_out";
const char *const err_log = ".zefd_err";

class frame_job {
public:
  int frame = 0;
  int pid = 0;
  int stage = 0;  // 0 free, 1 generator running, 2 raytracer running
  int stopped = 0;  // 1: a stop was passed on to the running program
  char dir[128] = "";
  char image[256] = "";
  output_guard guard;  // an image written through a linked directory
};

double now_seconds() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

// Copies the log `name` of job directory `dir` to `to`.
void print_log(const char *dir, const char *name, FILE *to) {
  char path[512];
  snprintf(path, sizeof path, "%s/%s", dir, name);
  FILE *f = fopen(path, "r");
  if (!f) return;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) fwrite(buf, 1, n, to);
  fclose(f);
  fflush(to);
}

void print_logs(const frame_job *job) {
  fflush(stdout);
  print_log(job->dir, out_log, stdout);
  print_log(job->dir, err_log, stderr);
}

class range_run {
public:
  const frame_range *range = nullptr;
  int skip_done = 0;
  int total = 0;
  int done = 0;
  int failed_frame = 0;  // earliest failed frame, 0 = none
  int stopping = 0;
  int highest_done = 0;  // last frame of the range that was rendered
  double began = 0;

  void fail(int frame) {
    if (failed_frame == 0 || frame < failed_frame) failed_frame = frame;
    stopping = 1;
  }

  void frame_done(int frame) {
    ++done;
    if (done == 1 || frame > highest_done) highest_done = frame;
    char line[160];
    format_progress(line, sizeof line, frame, done, total, now_seconds() - began);
    fputs(line, stdout);
    fflush(stdout);
  }
};

// Starts the generator for `frame` in a new job directory.
int start_frame(frame_job *job, int frame, range_run *run) {
  job->frame = frame;
  job->image[0] = '\0';
  char cmd[64];
  snprintf(cmd, sizeof cmd, "zef3 $render.zef %d", frame);
  if (make_job_dir(job->dir, sizeof job->dir, frame) != 0) {
    fflush(stdout);
    perror("ZEFD: cannot make a job directory");
    remove_job_dir(job->dir);
    run->fail(frame);
    return 1;
  }
  job->pid = dos_start(cmd, job->dir, out_log, err_log);
  if (job->pid < 0) {
    printf("\nZEFD: executing \"%s\"\n", cmd);
    execute_error(-1);
    remove_job_dir(job->dir);
    run->fail(frame);
    return 1;
  }
  job->stage = 1;
  return 0;
}

void finish_job(frame_job *job) {
  remove_job_dir(job->dir);
  job->stage = 0;
  job->pid = 0;
  job->stopped = 0;
}

// The generator of `job` ended with `result`: report it and start the
// raytracer, skip the frame, or fail.
void generator_done(frame_job *job, int result, range_run *run) {
  printf("\nZEFD: executing \"zef3 $render.zef %d\"\n", job->frame);
  print_logs(job);
  if (stop_signal) {
    // A stop came after the generator ended: no raytracer is started.
    finish_job(job);
    return;
  }
  char batch[256];
  snprintf(batch, sizeof batch, "%s/%s", job->dir, batch_name);
  struct stat st;
  if (result != 0) {
    execute_error(result);
  } else if (dos_access(batch, DOS_F_OK) != 0) {
    no_batch_file(job->frame);
  } else {
    batch_output_name(batch, job->image, sizeof job->image);
    if (run->skip_done && job->image[0] && stat(job->image, &st) == 0) {
      frame_skipped(job->frame, job->image);
      run->frame_done(job->frame);
      finish_job(job);
      return;
    }
    if (job->image[0]) unlink_job_link(job->dir, job->image);
    guard_output(&job->guard, batch);
    job->pid = dos_start(batch_name, job->dir, out_log, err_log);
    if (job->pid > 0) {
      job->stage = 2;
      return;
    }
    execute_error(-1);
  }
  run->fail(job->frame);
  finish_job(job);
}

// The raytracer of `job` ended with `result`.
void raytracer_done(frame_job *job, int result, range_run *run) {
  print_logs(job);
  if (job->stopped) {
    // Stopped: unfinished whatever the status its shell ended with.
    if (drop_partial_output(&job->guard)) printf("ZEFD: removed the incomplete image %s\n", job->guard.name);
    finish_job(job);
    return;
  }
  if (result != 0) {
    // The image is normally the job's own file and goes with its
    // directory; one written into the project through a linked
    // directory is removed here if the run created or changed it.
    if (drop_partial_output(&job->guard)) printf("ZEFD: removed the incomplete image %s\n", job->guard.name);
    execute_error(result);
    run->fail(job->frame);
  } else if (job->image[0] && move_job_image(job->dir, job->image) != 0) {
    fflush(stdout);
    perror("ZEFD: cannot move the finished image into the project directory");
    run->fail(job->frame);
  } else {
    run->frame_done(job->frame);
  }
  finish_job(job);
}

}  // namespace

int parallel_render(const frame_range *range, int jobs, int skip_done) {
  range_run run;
  run.range = range;
  run.skip_done = skip_done;
  run.total = frame_count(range);
  run.began = now_seconds();
  std::vector<frame_job> slots(jobs);

  struct sigaction ign, old_int, old_quit;
  memset(&ign, 0, sizeof ign);
  ign.sa_handler = SIG_IGN;
  sigaction(SIGINT, &ign, &old_int);
  sigaction(SIGQUIT, &ign, &old_quit);
  stop_catch saved;
  catch_stop(&saved);  // no SA_RESTART: the wait returns with EINTR
  remove_stale_job_dirs();

  long long next = range->first;
  int running = 0;
  int forwarded = 0;
  for (;;) {
    while (!run.stopping && !stop_signal && running < jobs && next <= range->last) {
      for (auto &job : slots) {
        if (job.stage != 0) continue;
        if (start_frame(&job, (int)next, &run) == 0) ++running;
        next += range->step;
        break;
      }
    }
    if (running == 0) break;
    if (stop_signal && !forwarded) {
      for (auto &job : slots)
        if (job.stage != 0) {
          stop_child(job.pid);
          job.stopped = 1;
        }
      forwarded = 1;
    }
    int result = 0;
    int pid = dos_wait_any(&result);
    if (pid < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (auto &job : slots) {
      if (job.stage == 0 || job.pid != pid) continue;
      if (job.stage == 1) generator_done(&job, result, &run);
      else raytracer_done(&job, result, &run);
      if (job.stage == 0) --running;
      break;
    }
  }
  for (auto &job : slots)
    if (job.stage != 0) finish_job(&job);

  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
  release_stop(&saved);
  if (stop_signal) {
    printf("\nZEFD: stopped by signal %d; unfinished frames removed\n", (int)stop_signal);
    return 128 + stop_signal;
  }
  if (run.failed_frame != 0) {
    stop_range(run.failed_frame, range->last, run.done > 0 && run.highest_done > run.failed_frame);
    return 1;
  }
  return 0;
}

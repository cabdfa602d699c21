#include "job_dir.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <ftw.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const job_prefix = ".zefd_";

// True for names that are never linked into a job directory.
int is_frame_file(const char *name) {
  if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) return 1;
  if (strncmp(name, job_prefix, strlen(job_prefix)) == 0) return 1;
  if (strncasecmp(name, "tmp_rndr", 8) == 0) return 1;
  if (strcasecmp(name, "$tmp_bat.bat") == 0) return 1;
  size_t n = strlen(name);
  return n >= 10 && strcasecmp(name + n - 10, ".pov-state") == 0;
}

int remove_entry(const char *p, const struct stat *, int, struct FTW *) {
  remove(p);
  return 0;
}

}  // namespace

int make_job_dir(char *dir, int size, int frame) {
  snprintf(dir, size, "%s%ld_%d", job_prefix, (long)getpid(), frame);
  remove_job_dir(dir);
  if (mkdir(dir, 0755) != 0) return 1;
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) return 1;
  DIR *d = opendir(".");
  if (!d) return 1;
  int failed = 0;
  while (struct dirent *e = readdir(d)) {
    if (is_frame_file(e->d_name)) continue;
    char target[8192], link_name[4096];
    snprintf(target, sizeof target, "%s/%s", cwd, e->d_name);
    snprintf(link_name, sizeof link_name, "%s/%s", dir, e->d_name);
    if (symlink(target, link_name) != 0) failed = 1;
  }
  closedir(d);
  return failed;
}

void unlink_job_link(const char *dir, const char *name) {
  char path[4096];
  snprintf(path, sizeof path, "%s/%s", dir, name);
  struct stat st;
  if (lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) unlink(path);
}

int move_job_image(const char *dir, const char *name) {
  char path[4096];
  snprintf(path, sizeof path, "%s/%s", dir, name);
  struct stat st;
  if (lstat(path, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  // An image written through a linked directory is already in place.
  struct stat there;
  if (stat(name, &there) == 0 && there.st_ino == st.st_ino && there.st_dev == st.st_dev) return 0;
  return rename(path, name) == 0 ? 0 : 1;
}

void remove_job_dir(const char *dir) {
  struct stat st;
  if (lstat(dir, &st) != 0) return;
  nftw(dir, remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

void remove_stale_job_dirs() {
  DIR *d = opendir(".");
  if (!d) return;
  char stale[64][64];
  int n = 0;
  while (struct dirent *e = readdir(d)) {
    if (strncmp(e->d_name, job_prefix, strlen(job_prefix)) != 0) continue;
    long pid = strtol(e->d_name + strlen(job_prefix), nullptr, 10);
    if (pid <= 0 || pid == (long)getpid()) continue;
    if (kill((pid_t)pid, 0) == 0 || errno != ESRCH) continue;
    size_t len = strlen(e->d_name);
    if (n < 64 && len < sizeof stale[0]) memcpy(stale[n++], e->d_name, len + 1);
  }
  closedir(d);
  for (int i = 0; i < n; ++i) remove_job_dir(stale[i]);
}

int job_dirs_work() {
  char dir[128], link_name[160];
  snprintf(dir, sizeof dir, "%s%ld_probe", job_prefix, (long)getpid());
  remove_job_dir(dir);
  if (mkdir(dir, 0755) != 0) return 1;
  snprintf(link_name, sizeof link_name, "%s/probe", dir);
  int failed = symlink(".", link_name) != 0;
  int e = errno;
  remove_job_dir(dir);
  errno = e;
  return failed;
}

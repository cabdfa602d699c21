#include "concurrency.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double now_seconds() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

// Available memory in bytes from /proc/meminfo, or 0 when unknown.
long long memory_available() {
  FILE *f = fopen("/proc/meminfo", "r");
  if (!f) return 0;
  char line[256];
  long long kb = 0;
  while (fgets(line, sizeof line, f))
    if (sscanf(line, "MemAvailable: %lld kB", &kb) == 1) break;
  fclose(f);
  return kb * 1024;
}

}  // namespace

int processor_count() {
  cpu_set_t set;
  int cpus = 0;
  if (sched_getaffinity(0, sizeof set, &set) == 0) cpus = CPU_COUNT(&set);
  if (cpus < 1) cpus = (int)sysconf(_SC_NPROCESSORS_ONLN);
  return cpus < 1 ? 1 : cpus;
}

int run_limit() {
  long long limit = 512;
  long long mem = memory_available();
  if (mem > 0 && mem / (48LL << 20) < limit) limit = mem / (48LL << 20);
  struct rlimit r;
  if (getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur != RLIM_INFINITY && (long long)r.rlim_cur / 16 < limit)
    limit = (long long)r.rlim_cur / 16;
  if (getrlimit(RLIMIT_NPROC, &r) == 0 && r.rlim_cur != RLIM_INFINITY && (long long)r.rlim_cur / 4 < limit)
    limit = (long long)r.rlim_cur / 4;
  return limit < 1 ? 1 : (int)limit;
}

int thread_share(int running) {
  int share = processor_count() / (running < 1 ? 1 : running);
  return share < 1 ? 1 : share;
}

int read_idle(idle_meter *m, double interval) {
  double now = now_seconds();
  if (m->last_read > 0 && now - m->last_read < interval) return 0;
  cpu_set_t set;
  int have_set = sched_getaffinity(0, sizeof set, &set) == 0;
  FILE *f = fopen("/proc/stat", "r");
  if (!f) return 1;
  char line[512];
  unsigned long long idle = 0, total = 0;
  int seen = 0;
  while (fgets(line, sizeof line, f)) {
    int cpu;
    unsigned long long v[8] = {};
    if (sscanf(line, "cpu%d %llu %llu %llu %llu %llu %llu %llu %llu", &cpu, &v[0], &v[1], &v[2], &v[3], &v[4],
               &v[5], &v[6], &v[7]) < 5)
      continue;
    if (have_set && (cpu < 0 || cpu >= CPU_SETSIZE || !CPU_ISSET(cpu, &set))) continue;
    for (unsigned long long x : v) total += x;
    idle += v[3] + v[4];
    seen = 1;
  }
  fclose(f);
  if (!seen) return 1;
  if (m->last_read > 0 && total > m->total) m->idle_share = (double)(idle - m->idle) / (double)(total - m->total);
  m->idle = idle;
  m->total = total;
  m->last_read = now;
  return 0;
}

int runs_to_start(int running, double idle_share, int limit) {
  int cpus = processor_count();
  int want;
  if (idle_share < 0) want = 2 * cpus - running;
  else if (idle_share > 0.1) want = (int)(4 * idle_share * cpus + 0.5);
  else want = 0;
  if (running + want < cpus) want = cpus - running;
  if (want < 0) want = 0;
  if (running + want > limit) want = limit - running;
  return want < 0 ? 0 : want;
}

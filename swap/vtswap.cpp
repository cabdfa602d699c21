// vtswap: the swap runner.  Runs one program for the editor, waits for
// it, and hands control back to the editor ("velto.exe /s").
//
// Command line: vtswap project-file program { argument }.  The project
// file is not read; the program gets its own name and the arguments after
// it.
#include "platform/dos.h"
#include "platform/fatal_exit.h"

#include <cstdio>
#include <ctime>

int main(int argc, char *argv[]) {
  // vtswap's fatal errors (a short command line, the editor not
  // restarted) end through fatal_exit with the message on standard output.
  if (argc < 3) fatal_exit(stdout, 1, "");

  printf("Executing %s\n", argv[2]);
  fflush(stdout);
  time_t began = time(nullptr);
  if (dos_spawnvp(P_WAIT, argv[2], &argv[2]) < 0) perror(argv[2]);
  time_t ended = time(nullptr);
  if (ended - began < 4) {
    printf("\nVTSWAP.EXE: short swap time -- possible run error\n");
    printf("    Press any key to continue.");
    dos_wait_key();
  }

  fflush(stdout);
  dos_execlp("velto.exe", "velto.exe", "/s", (char *)nullptr);
  fatal_exit(stdout, 0, "swap failed\n");
}

// Free memory, as the DOS library reports it.
#ifndef PLATFORM_MEMORY_H
#define PLATFORM_MEMORY_H

// Bytes the program could still obtain: the system's available memory,
// capped at the largest value a long holds.
long coreleft(void);

#endif

// Fuzz target: the texts zefd reads from outside, the batch file's
// command line (the raytracer's output option) and the range arguments,
// and the DOS path split of the names in them.  Every result must stay
// inside its buffer and be terminated.
#include "frame_range.h"
#include "output_guard.h"

#include "platform/dos.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string text(reinterpret_cast<const char *>(data), size);
    text = text.c_str(); // up to the first NUL, as a C string would be

    char name[16];
    if (find_output_name(text.c_str(), name, sizeof name) == 0 && strlen(name) >= sizeof name)
        __builtin_trap();

    int value;
    read_frame_number(text.c_str(), &value);

    char drive[MAXDRIVE], dir[MAXDIR], file[MAXFILE], ext[MAXEXT];
    fnsplit(text.c_str(), drive, dir, file, ext);
    if (strlen(drive) >= MAXDRIVE || strlen(dir) >= MAXDIR || strlen(file) >= MAXFILE ||
        strlen(ext) >= MAXEXT)
        __builtin_trap();
    return 0;
}

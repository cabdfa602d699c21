// The files of a project directory: the project file's extension and the
// list of the animation files, and the names of the hand-over's files.
#include "editor/document/project_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "model/writer.h"
#include "platform/bounded_text.h"
#include "platform/dos.h"

const char *const default_ext = "ZEF";
const char *const swap_file = "$velto.swp";
const char *const changes_file = "$velto.chg";

void set_extension(char *name, const char *ext)
{
    // The last component starts after the last separator or a drive.
    char *base = name;
    if (((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')) &&
        name[1] == ':')
        base = name + 2;
    for (char *p = base; *p; p++)
        if (*p == '/' || *p == '\\') base = p + 1;
    char *dot = std::strrchr(base, '.');
    int stem = dot ? (int)(dot - name) : (int)std::strlen(name);
    // A name too long for the extension gives up the end of its stem.
    int room = FILE_NAME_SIZE - 2 - (int)std::strlen(ext);
    if (stem > room) stem = room > 0 ? room : 0;
    char whole[FILE_NAME_SIZE];
    std::snprintf(whole, sizeof whole, "%.*s.%s", stem, name, ext);
    copy_cut(name, whole, FILE_NAME_SIZE);
}

static int compare_names(const void *a, const void *b)
{
    return std::strcmp((const char *)a, (const char *)b);
}

int file_list(const char *ext, char *buf, int bufsize, int maxnbr)
{
    if (maxnbr <= 0 || bufsize <= 0) return 0;
    char(*names)[MAXPATH] = new (std::nothrow) char[maxnbr][MAXPATH];
    if (!names) return 0;
    int prefix = (int)std::strlen(buf);
    char pattern[MAXEXT + 8];
    std::snprintf(pattern, sizeof pattern, "*.%s", ext);

    int kept = 0;
    ffblk ff;
    const int all = FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_LABEL | FA_DIREC | FA_ARCH;
    int found = findfirst(pattern, &ff, all) == 0;
    for (int examined = 0; found && examined < maxnbr; examined++) {
        if (!(ff.ff_attrib & FA_DIREC) && ff.ff_name[0] != '$') {
            char item[MAXPATH + 4];
            std::snprintf(item, sizeof item, " %s \r", ff.ff_name);
            if ((int)(std::strlen(buf) + std::strlen(item)) + 1 > bufsize) break;
            std::strcat(buf, item);
            copy_cut(names[kept++], ff.ff_name, MAXPATH);
        }
        found = findnext(&ff) == 0;
    }
    if (kept >= 2) {
        std::qsort(names, kept, sizeof names[0], compare_names);
        buf[prefix] = '\0';
        for (int i = 0; i < kept; i++) {
            int len = (int)std::strlen(buf);
            std::snprintf(buf + len, bufsize - len, " %s \r", names[i]);
        }
    }
    delete[] names;
    return kept;
}

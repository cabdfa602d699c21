// Loading the help document into the line store.
#include "document.h"
#include "dos.h"
#include "help_error.h"

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#ifndef VELTO_DOC_DIR
#define VELTO_DOC_DIR "../share/velto"
#endif

// The document's lines, DOC_MAX_LINES rows of DOC_ROW_BYTES.
static XmsStore lxms(DOC_MAX_LINES, DOC_ROW_BYTES);
int lines = 0;
char wline[DOC_READ_BYTES];

namespace {

const char doc_name[] = "veltodoc.txt";
const int tab_width = 8;

// Turns each tab of the line s (DOC_READ_BYTES bytes) into blanks up to
// the next multiple of tab_width columns, as a text file is shown; the line
// is cut at DOC_ROW_BYTES - 1 characters.  The columns are counted in the
// line as written, tags included.
void expand_tabs(char *s)
{
    if (!std::strchr(s, '\t')) return;
    char out[DOC_ROW_BYTES];
    int n = 0;
    for (const char *p = s; *p && n < DOC_ROW_BYTES - 1; p++) {
        if (*p != '\t') {
            out[n++] = *p;
            continue;
        }
        do out[n++] = ' ';
        while (n % tab_width != 0 && n < DOC_ROW_BYTES - 1);
    }
    out[n] = 0;
    std::memcpy(s, out, (size_t)n + 1);
}

// 1 when `path` (any case of its letters) is a file that can be read; a
// directory of that name is none.
int readable(const char *path)
{
    char found[1200];
    struct stat st;
    return dos_resolve(path, found, (int)sizeof found) == 0 && access(found, R_OK) == 0 &&
           stat(found, &st) == 0 && !S_ISDIR(st.st_mode);
}

} // namespace

const char *find_document(char *buf, int size)
{
    std::snprintf(buf, (size_t)size, "%s", doc_name);
    if (readable(doc_name)) return buf;
    char exe[1024];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        exe[n] = 0;
        char *slash = std::strrchr(exe, '/');
        if (slash) {
            *slash = 0;
            int len = std::snprintf(buf, (size_t)size, "%s/%s/%s", exe, VELTO_DOC_DIR, doc_name);
            if (len > 0 && len < size && readable(buf)) return buf;
        }
    }
    std::snprintf(buf, (size_t)size, "%s", doc_name);
    return buf;
}

int read_doc_line(FILE *f, char *buf, int size)
{
    int n = 0;
    while (n < size - 1) {
        int c = std::getc(f);
        if (c == EOF) break;
        buf[n++] = c == 0 ? ' ' : (char)c;
        if (c == '\n') break;
    }
    buf[n] = 0;
    return n;
}

int load_document(const char *path)
{
    if (lxms.status != 0) {
        help_error(lxms.status == 2 ? "No extended memory driver for the help text\n"
                                    : "Not enough extended memory for the help text\n");
        return 1;
    }
    FILE *f = dos_fopen(path, "r");
    if (!f) {
        help_error("File %s not found\n", path);
        return 1;
    }
    int result = load_lines(f);
    // A read that failed (a directory, an I/O error) would leave a document
    // cut short without a word.
    if (result == 0 && std::ferror(f)) {
        help_error("Cannot read %s\n", path);
        result = 1;
    }
    std::fclose(f);
    return result;
}

int load_lines(FILE *f)
{
    if (lxms.status != 0) return 1;
    lines = 0;
    int n;
    while ((n = read_doc_line(f, wline, DOC_READ_BYTES)) > 0) {
        int len = n;
        if (wline[len - 1] == '\n') {
            len--;
            if (len > 0 && wline[len - 1] == '\r') len--;
        }
        if (len > DOC_ROW_BYTES - 1) {
            help_error("Line too long at %d\n", lines);
            return 1;
        }
        if (lines >= DOC_MAX_LINES) {
            help_error("Too many lines in help file\n");
            return 1;
        }
        wline[len] = 0;
        expand_tabs(wline);
        lxms.put(wline, lines);
        lines++;
    }
    if (lines == 0) {
        wline[0] = 0;
        lxms.put(wline, 0);
        lines = 1;
    }
    return 0;
}

void get_line(char *dst, long line)
{
    dst[0] = 0;
    if (line < 0 || line >= lines) return;
    lxms.cpy(dst, (int)line);
    dst[DOC_ROW_BYTES - 1] = 0;
}

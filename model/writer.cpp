// The animation file writer: the whole model in the reader's language, in
// a fixed layout with fixed number formats.
#include "model/writer.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <vector>

#include "model/open_file.h"
#include "model/report.h"
#include "platform/render_files.h"

FILE *out = nullptr;
char file_nm[FILE_NAME_SIZE] = "UNTITLED";

// The writer's messages: the editor's alert box and status line; the
// generator build has neither and prints the alert.
static void writer_alert(const char *text)
{
#if VELTO_IS_EDITOR
    alert_fn(text);
#else
    std::printf("%s\n", text);
#endif
}

static void writer_message(const char *text)
{
#if VELTO_IS_EDITOR
    message_fn(text);
#else
    (void)text;
#endif
}

// The attribute table entry of a key code, or null for a code outside it.
static const attrib *key_attrib(const key *pk)
{
    return pk->key_cd < (unsigned)MAX_ATTRIBS ? &attribs[pk->key_cd] : nullptr;
}

// Formats onto out; 0 done, 1 the write failed.
__attribute__((format(printf, 1, 2))) static int put(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int n = std::vfprintf(out, format, args);
    va_end(args);
    return n < 0 ? 1 : 0;
}

int print_path(s_path *pp)
{
    if (put("path %s %d\n", pp->pname, pp->visible)) return 1;
    for (int i = 0; pp->v && i < pp->np && i < pp->nalloc; i++)
        if (put("    (%f, %f, %f)\n", pp->v[i].x, pp->v[i].y, pp->v[i].z)) return 1;
    return put("end\n\n");
}

int print_key(key *pk)
{
    const attrib *pa = key_attrib(pk);
    if (put("    %3d %-12s", pk->frame_nbr, pa ? pa->word : "")) return 1;
    int format = pa ? pa->format : -1;
    int bad = 0;
    if (format == FMT_VECTOR)
        bad = put(" (%f, %f, %f)", pk->arg1, pk->arg2, pk->arg3);
    else if (format == FMT_SCALAR)
        bad = put(" (%f)", pk->arg1);
    else if (format == FMT_PATH)
        bad = put(" %s  (%f, %f, %f)", pk->pname, pk->arg1, pk->arg2, pk->arg3);
    if (!bad && pk->easeto != 0) bad = put(" easeto %d", (int)pk->easeto);
    if (!bad && pk->easefrom != 0) bad = put(" easefrom %d", (int)pk->easefrom);
    if (!bad && pk->relative == 1) bad = put(" relative");
    return bad ? 1 : put("\n");
}

int print_obj(s_object *po)
{
    if (put("object %s  (%d,%d,%d) %d", po->oname, po->prvx, po->prvy, po->prvz, po->visible))
        return 1;
    if (po->link_nm[0] && put(" linkto %s %.11s", po->link_nm, po->link_typ)) return 1;
    if (put("\n")) return 1;
    // The reader puts the newest of several keys of one frame first, so
    // each run of equal frame numbers is written last key first: read back,
    // the run is in its original order again.
    std::vector<key *> run;
    for (key *pk = po->first_key; pk;) {
        run.clear();
        key *next = pk;
        for (; next && next->frame_nbr == pk->frame_nbr; next = next->nxt_key) run.push_back(next);
        for (size_t i = run.size(); i-- > 0;)
            if (print_key(run[i])) return 1;
        pk = next;
    }
    return put("end\n\n");
}

// The header and the nine setting lines, on out.
static int print_header()
{
    std::time_t now = std::time(nullptr);
    const char *stamp = std::ctime(&now);
    if (put("\n// VELTO Animation File\n") || put("// Filename : %s\n", file_nm) ||
        put("// Saved    : %s\n", stamp ? stamp : "\n") || put("//\n") || put("//\n\n"))
        return 1;
    return put("last    %d\n", last_frm) || put("start   %d\n", strt_frm) ||
                   put("stop    %d\n", stop_frm) || put("step    %d\n", step_frm) ||
                   put("width   %d\n", iwidth) || put("height  %d\n", iheight) ||
                   put("input   %s\n", pov_in) || put("output  %s\n", scene_base) ||
                   put("command %s\n", pov_cmd)
               ? 1
               : 0;
}

int print_objfile(FILE *fp)
{
    out = fp;
    writer_message("Writing file...");
    int bad = print_header() || put("\n\n// paths\n\n");
    for (s_path *pp = start_path; !bad && pp; pp = pp->nxt_path) bad = print_path(pp);
    bad = bad || put("\n\n// objects\n\n");
    for (s_object *po = start_object; !bad && po; po = po->nxt_object) bad = print_obj(po);
    // A write error the calls above did not see is still on the stream.
    if (std::ferror(fp)) bad = 1;
    // The message line may change errno, which tells the caller why the
    // write failed.
    int err = errno;
    writer_message("");
    errno = err;
    out = nullptr;
    return bad ? 1 : 0;
}

// Shows text with path in it as the writer's alert, followed by ": " and
// the text of the system's error err when err is not 0.
static void alert_with_path(const char *format, const char *path, int err = 0)
{
    char text[MSG_SIZE + FILE_NAME_SIZE + 64];
    std::snprintf(text, sizeof text, format, path);
    if (err) {
        size_t used = std::strlen(text);
        std::snprintf(text + used, sizeof text - used, ": %s", std::strerror(err));
    }
    writer_alert(text);
}

int create_objfile(const char *path)
{
    FILE *fp = open_file(path, "w");
    if (!fp) {
        alert_with_path("Failed to open %s for output", path);
        return 1;
    }
    // The reason shown is that of the first step that failed.
    errno = 0;
    int bad = print_objfile(fp);
    int err = bad ? errno : 0;
    if (std::fflush(fp) != 0) {
        if (!bad) err = errno;
        bad = 1;
    }
    if (std::fclose(fp) != 0) {
        if (!bad) err = errno;
        bad = 1;
    }
    if (bad) {
        alert_with_path("Failed to write %s", path, err);
        return 1;
    }
    return 0;
}

// The animation file writer: the whole model in the reader's language, in
// a fixed layout with fixed number formats.
#include "model/writer.h"

#include <cstring>
#include <ctime>
#include <vector>

#include "model/open_file.h"
#include "model/report.h"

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

void print_path(s_path *pp)
{
    std::fprintf(out, "path %s %d\n", pp->pname, pp->visible);
    for (int i = 0; pp->v && i < pp->np && i < pp->nalloc; i++)
        std::fprintf(out, "    (%f, %f, %f)\n", pp->v[i].x, pp->v[i].y, pp->v[i].z);
    std::fprintf(out, "end\n\n");
}

void print_key(key *pk)
{
    const attrib *pa = key_attrib(pk);
    std::fprintf(out, "    %3d %-12s", pk->frame_nbr, pa ? pa->word : "");
    int format = pa ? pa->format : -1;
    if (format == FMT_VECTOR)
        std::fprintf(out, " (%f, %f, %f)", pk->arg1, pk->arg2, pk->arg3);
    else if (format == FMT_SCALAR)
        std::fprintf(out, " (%f)", pk->arg1);
    else if (format == FMT_PATH)
        std::fprintf(out, " %s  (%f, %f, %f)", pk->pname, pk->arg1, pk->arg2, pk->arg3);
    if (pk->easeto != 0)
        std::fprintf(out, " easeto %d", (int)pk->easeto);
    if (pk->easefrom != 0)
        std::fprintf(out, " easefrom %d", (int)pk->easefrom);
    if (pk->relative == 1)
        std::fprintf(out, " relative");
    std::fprintf(out, "\n");
}

void print_obj(s_object *po)
{
    std::fprintf(out, "object %s  (%d,%d,%d) %d", po->oname, po->prvx, po->prvy, po->prvz,
                 po->visible);
    if (po->link_nm[0])
        std::fprintf(out, " linkto %s %.11s", po->link_nm, po->link_typ);
    std::fprintf(out, "\n");
    // The reader puts the newest of several keys of one frame first, so
    // each run of equal frame numbers is written last key first: read back,
    // the run is in its original order again.
    std::vector<key *> run;
    for (key *pk = po->first_key; pk;) {
        run.clear();
        key *next = pk;
        for (; next && next->frame_nbr == pk->frame_nbr; next = next->nxt_key)
            run.push_back(next);
        for (size_t i = run.size(); i-- > 0;)
            print_key(run[i]);
        pk = next;
    }
    std::fprintf(out, "end\n\n");
}

void create_objfile(const char *path)
{
    std::time_t now = std::time(nullptr);
    out = open_file(path, "w");
    if (!out) {
        char text[MSG_SIZE + FILE_NAME_SIZE];
        std::snprintf(text, sizeof text, "Failed to open %s for output", path);
        writer_alert(text);
        return;
    }
    writer_message("Writing file...");
    std::fprintf(out, "\n// VELTO Animation File\n");
    std::fprintf(out, "// Filename : %s\n", file_nm);
    const char *stamp = std::ctime(&now);
    std::fprintf(out, "// Saved    : %s\n", stamp ? stamp : "\n");
    std::fprintf(out, "//\n");
    std::fprintf(out, "//\n\n");
    std::fprintf(out, "last    %d\n", last_frm);
    std::fprintf(out, "start   %d\n", strt_frm);
    std::fprintf(out, "stop    %d\n", stop_frm);
    std::fprintf(out, "step    %d\n", step_frm);
    std::fprintf(out, "width   %d\n", iwidth);
    std::fprintf(out, "height  %d\n", iheight);
    std::fprintf(out, "input   %s\n", pov_in);
    std::fprintf(out, "output  %s\n", "tmp_rndr");
    std::fprintf(out, "command %s\n", pov_cmd);
    std::fprintf(out, "\n\n// paths\n\n");
    for (s_path *pp = start_path; pp; pp = pp->nxt_path)
        print_path(pp);
    std::fprintf(out, "\n\n// objects\n\n");
    for (s_object *po = start_object; po; po = po->nxt_object)
        print_obj(po);
    writer_message("");
    std::fclose(out);
    out = nullptr;
}

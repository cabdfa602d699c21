// The swap file: the editor's working state as a 374-byte little-endian
// image written field by field, handed over together with the render copy.
#include "editor/shell/fileio_swap.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "editor/views/alerts.h"
#include "editor/document/document.h"
#include "editor/commands/fileio.h"
#include "editor/views/views.h"
#include "editor/views/listprov.h"
#include "editor/document/undo.h"
#include "editor/commands/viewdrag.h"
#include "editor/views/grobj.h"
#include "editor/views/timeline.h"
#include "model/lists.h"
#include "model/globals.h"
#include "model/held.h"
#include "platform/bounded_text.h"
#include "platform/dos.h"
#include "platform/render_files.h"
#include "ui/lwindow.h"
#include "ui/xwindow.h"

// The marker holds one line that says what it is for; its presence is
// what counts.
static int write_changes_marker(FILE *fp, const void *)
{
    return std::fputs("project changed since it was saved\n", fp) < 0;
}

static int write_swap_bytes(FILE *fp, const void *data)
{
    return std::fwrite(data, 1, SWAP_SIZE, fp) != (size_t)SWAP_SIZE;
}

static void put16(unsigned char *p, int v)
{
    unsigned u = (unsigned)v & 0xFFFFu;
    p[0] = (unsigned char)(u & 0xFF);
    p[1] = (unsigned char)(u >> 8);
}

static int get16(const unsigned char *p)
{
    int v = p[0] | (p[1] << 8);
    return v >= 0x8000 ? v - 0x10000 : v;
}

static void put_float(unsigned char *p, float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    for (int i = 0; i < 4; i++) p[i] = (unsigned char)(u >> (8 * i));
}

static float get_float(const unsigned char *p)
{
    std::uint32_t u = 0;
    for (int i = 0; i < 4; i++) u |= (std::uint32_t)p[i] << (8 * i);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

// A text field of size bytes: the text, cut to size - 1, zero-filled.
static void put_text(unsigned char *p, int size, const char *text)
{
    std::memset(p, 0, size);
    if (text)
        for (int i = 0; i < size - 1 && text[i]; i++) p[i] = (unsigned char)text[i];
}

static void get_text(char *dest, const unsigned char *p, int size)
{
    std::memcpy(dest, p, size);
    dest[size - 1] = '\0';
}

// Offsets of the swap file.
static const int SWAP_NAME = 250, SWAP_FRAME = 330, SWAP_OBJECT = 332, SWAP_PATH = 353;
static const int SWAP_NAME_SIZE = 80;

// The 250-byte view state of a view window.
static void encode_view(unsigned char *b, const xwindow *w)
{
    put16(b + 0, w->made);
    put16(b + 2, w->windid);
    put16(b + 4, w->tx);
    put16(b + 6, w->ty);
    put16(b + 8, w->bx);
    put16(b + 10, w->by);
    put_text(b + 12, 80, w->title);
    put16(b + 92, w->midx);
    put16(b + 94, w->midy);
    put16(b + 96, w->Xorg);
    put16(b + 98, w->Yorg);
    put16(b + 100, w->rightmargin);
    put16(b + 102, w->leftmargin);
    put16(b + 104, w->topmargin);
    put16(b + 106, w->botmargin);
    put_float(b + 108, w->asp);
    put16(b + 112, w->backcolor);
    put16(b + 114, w->forecolor);
    put16(b + 116, w->bordcolor);
    put16(b + 118, w->bordstyle);
    put16(b + 120, w->vspace);
    put16(b + 122, w->titleht);
    put16(b + 124, w->cursx);
    put16(b + 126, w->cursy);
    put16(b + 128, w->cur_view);
    put_float(b + 130, w->cur_zoom);
    for (int i = 0; i < 5; i++) {
        put16(b + 134 + 6 * i, w->views[i].zoom_set);
        put16(b + 136 + 6 * i, w->views[i].Xorg);
        put16(b + 138 + 6 * i, w->views[i].Yorg);
    }
    put16(b + 164, w->zoom_set);
    put16(b + 166, w->grid_on);
    put16(b + 168, w->path_on);
    put16(b + 170, w->obj_on);
    put16(b + 172, w->link_on);
    put16(b + 174, w->persp_tool);
    put16(b + 176, w->p_r1);
    put16(b + 178, w->p_r2);
    put_float(b + 180, w->p_zoom);
    put16(b + 184, w->p_dist);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) put_float(b + 186 + 16 * r + 4 * c, w->persp_ta.n[r][c]);
}

// A zoom step that indexes zoom_val within its usable steps 1 to 15.
static int usable_zoom(int step) { return step >= 1 && step <= ZOOM_STEPS - 2 ? step : 8; }

// The aspect ratio a damaged file can bring is held to these.
static const float ASPECT_MIN = 0.1f, ASPECT_MAX = 10.0f;

// Reads the view state back.  Every number that the drawing computes with
// is held to what the editor's own tools allow (held.h gives the rule for
// the reals); the 16-bit origins and positions are small enough as read.
static void decode_view(const unsigned char *b, xwindow *w)
{
    w->made = get16(b + 0);
    w->windid = get16(b + 2);
    w->tx = get16(b + 4);
    w->ty = get16(b + 6);
    w->bx = get16(b + 8);
    w->by = get16(b + 10);
    get_text(w->title, b + 12, 80);
    w->midx = get16(b + 92);
    w->midy = get16(b + 94);
    w->Xorg = get16(b + 96);
    w->Yorg = get16(b + 98);
    w->rightmargin = get16(b + 100);
    w->leftmargin = get16(b + 102);
    w->topmargin = get16(b + 104);
    w->botmargin = get16(b + 106);
    w->asp = held_float(get_float(b + 108), ASPECT_MIN, ASPECT_MAX);
    w->backcolor = get16(b + 112);
    w->forecolor = get16(b + 114);
    w->bordcolor = get16(b + 116);
    w->bordstyle = get16(b + 118);
    w->vspace = get16(b + 120);
    w->titleht = get16(b + 122);
    w->cursx = get16(b + 124);
    w->cursy = get16(b + 126);
    // The view and zoom numbers index tables: a damaged file must not
    // take them outside.
    int view = get16(b + 128);
    w->cur_view = view >= VIEW_FRONT && view <= VIEW_CAMERA ? view : VIEW_TOP;
    w->cur_zoom = held_float(get_float(b + 130), PERSP_ZOOM_MIN, PERSP_ZOOM_MAX);
    for (int i = 0; i < 5; i++) {
        w->views[i].zoom_set = usable_zoom(get16(b + 134 + 6 * i));
        w->views[i].Xorg = get16(b + 136 + 6 * i);
        w->views[i].Yorg = get16(b + 138 + 6 * i);
    }
    w->zoom_set = usable_zoom(get16(b + 164));
    w->grid_on = get16(b + 166);
    w->path_on = get16(b + 168);
    w->obj_on = get16(b + 170);
    w->link_on = get16(b + 172);
    w->persp_tool = get16(b + 174);
    // Angles, zoom and distance as the perspective tools hold them; the
    // matrix is a rotation, so no entry lies outside -1..1.
    w->p_r1 = held_int(get16(b + 176), -359, 359);
    w->p_r2 = held_int(get16(b + 178), -359, 359);
    w->p_zoom = held_float(get_float(b + 180), PERSP_ZOOM_MIN, PERSP_ZOOM_MAX);
    w->p_dist = held_int(get16(b + 184), PERSP_DIST_MIN, PERSP_DIST_MAX);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            w->persp_ta.n[r][c] = held_float(get_float(b + 186 + 16 * r + 4 * c), -1.0f, 1.0f);
}

void swap_encode(unsigned char *bytes)
{
    std::memset(bytes, 0, SWAP_SIZE);
    encode_view(bytes, views.pxw1);
    put_text(bytes + SWAP_NAME, SWAP_NAME_SIZE, file_nm);
    put16(bytes + SWAP_FRAME, g_cur_frame);
    put_text(bytes + SWAP_OBJECT, NAME_SIZE, current_object ? current_object->oname : nullptr);
    put_text(bytes + SWAP_PATH, NAME_SIZE, doc.current_path ? doc.current_path->pname : nullptr);
}

void swap_decode(const unsigned char *bytes, xwindow *view, char *name, int *frame, char *oname,
                 char *pname)
{
    if (view) decode_view(bytes, view);
    get_text(name, bytes + SWAP_NAME, SWAP_NAME_SIZE);
    *frame = get16(bytes + SWAP_FRAME);
    get_text(oname, bytes + SWAP_OBJECT, NAME_SIZE);
    get_text(pname, bytes + SWAP_PATH, NAME_SIZE);
}

int write_render_copy() { return safe_write(render_copy_name, "w", write_animation, nullptr, 0); }

int write_swapfile()
{
    unsigned char bytes[SWAP_SIZE];
    swap_encode(bytes);
    // The hand-over's own files replace whatever has their names.
    if (safe_write(swap_file, "wb", write_swap_bytes, bytes, 0)) return 1;
    if (write_render_copy()) return 1;
    // The swap file has no room for the unsaved-changes state, so a marker
    // beside it carries it over: without it a project changed before the
    // hand-over would come back as saved and could be quit without a word.
    if (!project_changed()) {
        dos_remove(changes_file);
        return 0;
    }
    return safe_write(changes_file, "w", write_changes_marker, nullptr, 0);
}

// Selects the object and the path of these names in their lists again,
// when they still exist.
static void reselect(const char *oname, const char *pname)
{
    int i = 0;
    s_object *po = start_object;
    for (; oname[0] && po && std::strcmp(po->oname, oname) != 0; po = po->nxt_object) i++;
    if (oname[0] && po) {
        views.objw1.set_sel(i);
        set_obj();
    }
    i = 0;
    s_path *pp = start_path;
    for (; pname[0] && pp && std::strcmp(pp->pname, pname) != 0; pp = pp->nxt_path) i++;
    if (pname[0] && pp) {
        views.pthw1.set_sel(i);
        set_path();
    }
}

int read_swapfile()
{
    FILE *fp = dos_fopen(swap_file, "rb");
    if (!fp) {
        format_with_name("!Failed to open %s for input", swap_file, doc.message_cols);
        alert(ALERT_LINE, doc.file_msg);
        return 1;
    }
    unsigned char bytes[SWAP_SIZE];
    size_t got = std::fread(bytes, 1, SWAP_SIZE, fp);
    std::fclose(fp);
    if (got != (size_t)SWAP_SIZE) {
        format_with_name("!Failed to read %s", swap_file, doc.message_cols);
        alert(ALERT_LINE, doc.file_msg);
        return 1;
    }
    char name[SWAP_NAME_SIZE], oname[NAME_SIZE], pname[NAME_SIZE];
    int frame = 1;
    swap_decode(bytes, nullptr, name, &frame, oname, pname);

    copy_cut(file_nm, render_copy_name, FILE_NAME_SIZE);
    int failed = obj_open();
    copy_cut(file_nm, name, FILE_NAME_SIZE);
    reset_winds();
    // The view state goes back after the resets, which leave the camera
    // view for the perspective view.
    decode_view(bytes, views.pxw1);
    reselect(oname, pname);
    go_to_frame(frame >= 1 && frame <= last_frm ? frame : 1);
    set_frame();
    // The marker stays until the project is saved: an editor restarted
    // from the same hand-over again (after this one was killed) must still
    // count the render copy's changes as unsaved.
    if (dos_access(changes_file, DOS_F_OK) == 0) mark_changed();
    return failed;
}

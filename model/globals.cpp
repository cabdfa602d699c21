// Definitions of the globals of the loaded animation.
#include "model/globals.h"

s_object *start_object = nullptr;
s_path *start_path = nullptr;
// Points into the object list without owning; while null, insert_key drops its key.
s_object *current_object = nullptr;

int strt_frm = 1, stop_frm = 30, last_frm = 30, step_frm = 1;
int iwidth = 0, iheight = 0;
char pov_in[POV_NAME_SIZE];
char src_out[POV_NAME_SIZE];
char pov_out[POV_NAME_SIZE];
char pov_cmd[POV_CMD_SIZE];

int g_cur_frame = 1;
int g_line_nbr = 0;
int g_err_flg = 0;
// Starts at 1 to count entry 0, the path attribute.
int hi_word = 1;
int g_commas = 1;
int g_case_keep = 0;
int g_slash_keep = 0;
attrib attribs[MAX_ATTRIBS];

// Its cobj points into the object list, so free_objects nulls it.
Camera camera;
gbl_data gdata;

const char *syntax_file = "velto.syn";

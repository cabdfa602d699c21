// The editor's configuration record and its render presets.  The file
// layout of velto.cfg is written and read field by field by the editor's
// configuration code; these classes only hold the values.
#ifndef MODEL_CONFIG_H
#define MODEL_CONFIG_H

#include "model/flavour.h"

const int CFG_RESERVED_SIZE = 62;
const int CFG_CMD_SIZE = 61;
const int CFG_RNDARGS_SIZE = 31;
const int CFG_PATTERN_SIZE = 26;
const int CFG_LABEL_SIZE = 13;

class gbl_render {
public:
    int resx, resy;
    char rndargs[CFG_RNDARGS_SIZE];
    int start_frm, stop_frm, step_frm;
    gbl_render() : resx(0), resy(0), rndargs{}, start_frm(0), stop_frm(0), step_frm(0) {}
};

class gbl_data {
public:
    unsigned char reserved[CFG_RESERVED_SIZE];
    char raytracer[CFG_CMD_SIZE];
    char builder[CFG_CMD_SIZE];
    char player[CFG_CMD_SIZE];
    char viewer[CFG_CMD_SIZE];
    char editor[CFG_CMD_SIZE];
    gbl_render prev1, prev2, final;
    char pov_in[CFG_CMD_SIZE];
    int cmd_verify;
    char ifile[CFG_PATTERN_SIZE];
    char afile[CFG_PATTERN_SIZE];
#if VELTO_IS_EDITOR
    char usr1def[CFG_LABEL_SIZE];
    char usr1cmd[CFG_PATTERN_SIZE];
    char usr2def[CFG_LABEL_SIZE];
    char usr2cmd[CFG_PATTERN_SIZE];
    char usr3def[CFG_LABEL_SIZE];
    char usr3cmd[CFG_PATTERN_SIZE];
#endif
    gbl_data()
        : reserved{}, raytracer{}, builder{}, player{}, viewer{}, editor{}, pov_in{},
          cmd_verify(0), ifile{}, afile{}
#if VELTO_IS_EDITOR
          ,
          usr1def{}, usr1cmd{}, usr2def{}, usr2cmd{}, usr3def{}, usr3cmd{}
#endif
    {}
};

#endif

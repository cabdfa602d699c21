// The Render menu of the control panel and the render dialog: the frame
// range and source file of a render with one of the three presets, then
// the render driver zefd, beside the editor or by the hand-over.
#ifndef EDITOR_RENDER_H
#define EDITOR_RENDER_H

#include "editor/shell/render_range.h"
#include "model/globals.h"

class Control;

// The render dialog's working record: a local of the dialog's function,
// which its frame buttons reach through the current dialog.
struct render_dialog_state {
    Control *AllBtn = nullptr, *StartBtn = nullptr, *StopBtn = nullptr, *StepBtn = nullptr;
    char res_text[40], args_text[48]; // the preset's lines
    char start_text[12], stop_text[12], step_text[12];
};

// The render dialog with the preset, then the render itself.
void render(gbl_render *preset);
// The Render menu's render lines: render with Preview 1, Preview 2, Final.
void render_preview1();
void render_preview2();
void render_final();

// Frame buttons of the render dialog; they set shell.current_render's frames and
// do nothing outside the dialog.
void all_frames_btn();
void StartBtnHit();
void StopBtnHit();
void StepBtnHit();

#endif

// The Render menu of the control panel and the render dialog: the frame
// range and source file of a render with one of the three presets, then
// the hand-over to the render driver zefd.
#ifndef EDITOR_RENDER_H
#define EDITOR_RENDER_H

#include "editor/render_range.h"
#include "model/globals.h"

class Control;

// Buttons of the render dialog while it runs.
extern Control *AllBtn, *StartBtn, *StopBtn, *StepBtn;

// Action of the "Render" button: the menu, then the chosen command.
void RenderBtn();
// The render dialog with the preset, then the render itself.
void render(gbl_render *preset);

// Frame buttons of the render dialog.
void all_frames_btn();
void StartBtnHit();
void StopBtnHit();
void StepBtnHit();

#endif

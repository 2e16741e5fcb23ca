/*
 * Builds the about window: a caption-less, fixed-border black window with a banner picture, a
 * second picture and a green-on-black notice. Clicking the window's background, the notice or the
 * second picture unloads the window through the application object.
 */
#include "dialogs/frmSettings.h"

namespace {

forms::Form::Design stored_design() {
  forms::Form::Design d;
  d.caption = L"";
  d.control_box = false;
  d.max_button = false;
  d.min_button = false;
  d.border_style = forms::BorderStyle::FixedSingle;
  d.back_color = forms::vbBlack;
  d.scale_mode = forms::ScaleMode::Twips;
  // Left 1140 and top 1545 place the client area on the screen, in twips; 6150 by 5475 twips is
  // 410 by 365 pixels at 15 twips per pixel.
  d.client = {1140, 1545, 6150, 5475};
  return d;
}

const wchar_t* const about_notice =
    L"Quillstone shows twelve pictures, one every ten seconds, on a black screen while "
    L"the computer rests. Press a key, click or move the mouse to return to your work. "
    L"It keeps no settings of its own. Click here to close this notice.";

}  // namespace

frmSettings::frmSettings(forms::App& app)
    : Form(app, L"frmSettings", stored_design()),
      lblSettings(*this, L"lblSettings", {1440, 3960, 3015, 1335}, 0, about_notice,
                  {forms::vbGreen, forms::vbBlack, forms::default_font()}) {
  lblSettings.on_click = [this] { lblSettings_Click(); };
  imgSettings.on_click = [this] { imgSettings_Click(); };
}

void frmSettings::Click() { app().Unload(*this); }

void frmSettings::lblSettings_Click() { app().Unload(*this); }

void frmSettings::imgSettings_Click() { app().Unload(*this); }

#include "saver/frmQuillstone.h"

#include <array>

namespace {

forms::Form::Design stored_design() {
  forms::Form::Design d;
  d.caption = L"";
  d.control_box = false;
  d.max_button = false;
  d.min_button = false;
  d.border_style = forms::BorderStyle::Sizable;  // its frame lies beyond the screen's edges
  d.back_color = forms::vbBlack;
  d.window_state = forms::WindowState::Maximized;
  d.scale_mode = forms::ScaleMode::Pixels;
  d.icon = IDI_QUILLSTONE;
  d.client = {60, 360, 9480, 6345};
  d.stacking = forms::Stacking::AboveOthers;
  return d;
}

}  // namespace

frmQuillstone::frmQuillstone(forms::App& app, platform::System& system)
    : Form(app, L"frmQuillstone", stored_design()), system_(system) {
  Timer1.on_timer = [this] { Timer1_Timer(); };
}

// Starts the sound, once per run, when the machine has somewhere to play it.
void frmQuillstone::Load() {
  // The folder is read here for nothing: the command below names the file by its
  // full path, so nothing depends on the working folder.
  [[maybe_unused]] const std::wstring folder = app().Path();

  const std::int32_t devices = system_.waveOutGetNumDevs();
  if (devices > 0) {
    // Quoted, so that a folder with a blank in it stays one file name and no
    // folder name can add words to the command.
    // A program in a drive's root has a folder that ends with its backslash already.
    const std::wstring folder_path = app().Path();
    const wchar_t* const separator = folder_path.ends_with(L'\\') ? L"" : L"\\";
    system_.mciExecute(L"Play \"" + folder_path + separator + L"everyman.wav\"");
  }
}

// Hides the cursor and, on a 640 x 480 screen, moves ten pictures so that each fits.
void frmQuillstone::Activate() {
  system_.ShowCursor(0);
  const std::int32_t width = system_.GetSystemMetrics(platform::sm_cxscreen);
  const std::int32_t height = system_.GetSystemMetrics(platform::sm_cyscreen);
  const bool width_is_640 = width == 640;
  const bool height_is_480 = height == 480;
  if (!(width_is_640 && height_is_480)) return;

  imgTitleBar.SetLeft(70);
  imgSpeech.SetLeft(4);
  imgSpears.SetTop(240);
  imgSpears.SetLeft(270);
  imgRomance.SetTop(300);
  imgRomance.SetLeft(440);
  imgCorvale.SetTop(100);
  imgCorvale.SetLeft(14);
  imgVictory.SetLeft(270);
  imgOstrane.SetTop(180);
  imgFilm.SetLeft(280);
  imgLove.SetLeft(490);
  imgWar.SetTop(2);
  imgWar.SetLeft(6);
}

// Hides the picture on show and shows the next one of the cycle. The pictures'
// Visible flags are the cycle's only state; the first row that applies acts.
void frmQuillstone::Timer1_Timer() {
  const auto step = [](Image& hides, Image& shows) {
    hides.SetVisible(false);
    shows.SetVisible(true);
  };
  const std::array<Image*, 12> cycle = {&imgTitleBar, &imgSpeech,    &imgCorvale, &imgRomance,
                                        &imgWar,      &imgSpears,    &imgFilm,    &imgEmberlark,
                                        &imgLove,     &imgVictory,   &imgHalvek,  &imgOstrane};

  // The banner gives way to the speech unless the war picture is on show with it.
  if (imgTitleBar.Visible() && !imgWar.Visible()) return step(imgTitleBar, imgSpeech);

  // Each middle row reads the banner, the picture it brings on, then the one it takes off.
  for (std::size_t row = 2; row <= 11; ++row) {
    Image& hides = *cycle[row - 1];
    Image& shows = *cycle[row];
    if (!imgTitleBar.Visible() && !shows.Visible() && hides.Visible()) return step(hides, shows);
  }

  if (!imgTitleBar.Visible() && imgOstrane.Visible()) return step(imgOstrane, imgTitleBar);
}

void frmQuillstone::Click() { ExitSaver(); }

void frmQuillstone::KeyDown(std::int16_t&, std::int16_t&) { ExitSaver(); }

// The first position seen on black is recorded; any later, different one ends the saver.
void frmQuillstone::MouseMove(std::int16_t&, std::int16_t&, float& X, float& Y) {
  const bool x_unset = StoredX == 0;
  const bool y_unset = StoredY == 0;
  if (x_unset && y_unset) {
    StoredX = X;
    StoredY = Y;
    return;
  }
  const bool x_moved = X != StoredX;
  const bool y_moved = Y != StoredY;
  if (x_moved || y_moved) ExitSaver();
}

// Another window has taken the activation: the keys would go to it, out of sight
// behind this one, so the saver ends as it does on any input.
void frmQuillstone::Deactivate() { ExitSaver(); }

// Sets no system parameter: action 0 names none. The cursor comes back up once more,
// whatever else has lowered it.
void frmQuillstone::Unload(std::int16_t&) {
  system_.SystemParametersInfoA(0, 0, nullptr, 0);
  system_.ShowCursor(-1);
}

void frmQuillstone::UnboundFormProc() {}

void frmQuillstone::ExitSaver() {
  system_.ShowCursor(-1);
  app().Unload(*this);
  app().End();
}

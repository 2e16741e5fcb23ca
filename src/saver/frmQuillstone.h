// The saver's full-screen window: a black, maximised window without a title bar that
// shows one of twelve pictures at a time, changes picture every ten seconds, plays
// its sound when it loads, and ends the program on any key, click or mouse movement,
// and when another window takes the activation from it.
#pragma once

#include "platform/forms.h"
#include "platform/system.h"
#include "resources.h"

class frmQuillstone final : public forms::Form {
 public:
  frmQuillstone(forms::App& app, platform::System& system);

  void Load() override;
  void Activate() override;
  void Timer1_Timer();
  void Click() override;
  void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override;
  void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
  void Deactivate() override;
  void Unload(std::int16_t& Cancel) override;
  void UnboundFormProc();

  // The design, in pixels; the twelve pictures in the order of the cycle.
  using Image = forms::Image;
  static constexpr auto hidden = forms::Visibility::Hidden;
  Image imgTitleBar{*this, L"imgTitleBar", {152, 32, 500, 80}, IDB_TITLEBAR};
  Image imgSpeech{*this, L"imgSpeech", {88, 200, 632, 81}, IDB_SPEECH, hidden};
  Image imgCorvale{*this, L"imgCorvale", {104, 192, 232, 366}, IDB_CORVALE, hidden};
  Image imgRomance{*this, L"imgRomance", {504, 384, 200, 167}, IDB_ROMANCE, hidden};
  Image imgWar{*this, L"imgWar", {48, 40, 351, 244}, IDB_WAR, hidden};
  Image imgSpears{*this, L"imgSpears", {416, 296, 368, 234}, IDB_SPEARS, hidden};
  Image imgFilm{*this, L"imgFilm", {440, 8, 353, 148}, IDB_FILM, hidden};
  Image imgEmberlark{*this, L"imgEmberlark", {96, 384, 375, 51}, IDB_EMBERLARK, hidden};
  Image imgLove{*this, L"imgLove", {616, 176, 136, 137}, IDB_LOVE, hidden};
  Image imgVictory{*this, L"imgVictory", {304, 216, 364, 160}, IDB_VICTORY, hidden};
  Image imgHalvek{*this, L"imgHalvek", {416, 128, 176, 205}, IDB_HALVEK, hidden};
  Image imgOstrane{*this, L"imgOstrane", {24, 240, 363, 288}, IDB_OSTRANE, hidden};
  forms::Timer Timer1{*this, L"Timer1", 10000};

 private:
  // Shows the cursor, unloads the window and ends the program.
  [[noreturn]] void ExitSaver();

  platform::System& system_;
  // The first pointer position seen on the black part of the window; (0, 0) counts
  // as none recorded.
  float StoredX = 0;
  float StoredY = 0;
};

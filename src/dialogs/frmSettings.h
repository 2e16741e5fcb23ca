// The settings window: an about notice of the screen saver (a banner, a picture and a
// green text on black) that closes when its background, text or picture is clicked.
#pragma once

#include "platform/forms.h"
#include "resources.h"

class frmSettings final : public forms::Form {
 public:
  explicit frmSettings(forms::App& app);

  void Click() override;
  void lblSettings_Click();
  void imgSettings_Click();

  // The design, in twips.
  forms::Image imgIntro{*this, L"imgIntro", {120, 240, 5925, 690}, IDB_INTRO};
  forms::Image imgSettings{*this, L"imgSettings", {1440, 1320, 3000, 2505}, IDB_ROMANCE};
  forms::Label lblSettings;
};

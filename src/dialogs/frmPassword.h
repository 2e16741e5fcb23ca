// The change-password dialog: a new password and its confirmation, with OK and Cancel.
// The entries live only in the two fields and go with the dialog; nothing is stored.
#pragma once

#include "platform/forms.h"

class frmPassword final : public forms::Form {
 public:
  explicit frmPassword(forms::App& app);

  void Load() override;
  void txtPassword_KeyDown(std::int16_t& KeyCode, std::int16_t& Shift);
  void cmdOK_Click();
  void cmdCancel_Click();

  // The design, in twips, in tab order.
  forms::Label Label1;
  forms::TextBox txtPassword;
  forms::CommandButton cmdOK;
  forms::TextBox txtConfirm;
  forms::CommandButton cmdCancel;
  forms::Label lblN;
  forms::Label lblNewPass;
  forms::Label lblCon;
  forms::Label lblF;
  forms::Label lblConfirmNew;
};

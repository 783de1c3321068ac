#pragma once

#include <cstdint>
#include <string_view>

#include "platform/tv/dialog.h"
#include "platform/tv/terminal/keys.h"

namespace tv {
class Program;
}

namespace reader {

// The About box: fourteen lines of product information over its interior;
// its hot key (Alt-I) turns them into the credits, which scroll up one line
// a second, wrapping round, until the box is closed.
class AboutDialog : public tv::Dialog {
 public:
  AboutDialog();

  bool running() const { return running_; }
  // Index of the credits line shown in the first row.
  int offset() const { return offset_; }

  void Draw() override;
  void HandleEvent(tv::Event& event) override;

 protected:
  virtual std::string_view CreditsText(int index) const;
  virtual std::string_view InfoText(int index) const;
  virtual int CreditsCount() const;
  virtual int InfoCount() const;

 private:
  int CurrentSecond() const;

  bool running_ = false;
  // The hot key was pressed: the credits start from their first line when
  // the clock's seconds next change. The box goes on handling every event
  // meanwhile, so a key pressed then takes effect at once.
  bool starting_ = false;
  tv::KeyCode hot_key_ = tv::kbAltI;
  int last_second_ = 0;
  uint8_t offset_ = 0;
};

// Runs the About box modally.
void RunAboutDialog(tv::Program& program);

}  // namespace reader

// The start-up of the demonstrator once the application object exists.
#pragma once

namespace quilix::gui {

// Names the application after the window, so that error boxes carry the same title.
void SetUpApplication();

// Creates Form1, shows it and runs the message loop until the window closes. An error escaping
// any of that is shown by the application's error display. Returns the exit code, always 0.
int RunApplication() noexcept;

}  // namespace quilix::gui

#pragma once

// Inside the layer only: message boxes that show all they hold. A box is at least as wide
// as its title needs in the window frame (Qt sizes it by its text alone, and the window
// manager then cuts "ATTENTION!" to "A... !"), and a text taller than the screen goes into
// a scrolling area so that the buttons stay on the screen.

class QMessageBox;

namespace platform_detail {

// Call after the title and the text are set, before exec.
void FitMessageBox(QMessageBox& box);

} // namespace platform_detail

#pragma once

// Inside the layer only: a text box follows its newest line. Text appended by the program
// keeps the last line in view, also when the box was hidden or not laid out yet (its scroll
// range is known only at its next layout), until the operator scrolls away from the end;
// scrolling back to the end follows again.

class QPlainTextEdit;

namespace platform_detail {

// Once, when the text box is set up.
void FollowNewestLine(QPlainTextEdit* box);
// After the program appended text.
void ShowNewestLineIfFollowing(QPlainTextEdit* box);

} // namespace platform_detail

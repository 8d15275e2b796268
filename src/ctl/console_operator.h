#pragma once

// The operator of a run without a display: every message the program's procedures show
// goes to standard error, a question is answered by --force (yes) or refused (no), and a
// prompt, file or printer choice is cancelled.

// Puts the console operator in place of the real one. proceedOnQuestions answers yes.
void UseConsoleOperator(bool proceedOnQuestions);

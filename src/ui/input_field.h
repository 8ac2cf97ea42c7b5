#pragma once
// Input in the dialogs: a one-line editor and a Yes/No question.
#include <string>

class Console;

// Edits text in a field of width cells at (x, y) of the current window; the key that ended
// the editing stays in lastKey.
void EditField(Console& console, std::string& text, int x, int y, int width);
// Shows "Yes/No" at (x, y); the answer chosen when Enter or Esc was pressed.
bool AskYesNo(Console& console, int x, int y);
// AskYesNo for a question that a "No" cancels: lastKey becomes Esc when the answer is No.
bool AskQuestion(Console& console, int x, int y);

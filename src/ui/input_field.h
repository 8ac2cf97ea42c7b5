#pragma once
// Input in the dialogs: a one-line editor for Program::editText and a Yes/No question.
class Console;
struct Program;

// Edits editText in a field of width cells at (x, y) of the current window; the key that ended
// the editing stays in lastKey.
void EditField(Program& program, int x, int y, int width);
// Shows "Yes/No" at (x, y); the answer chosen when Enter or Esc was pressed.
bool AskYesNo(Console& console, int x, int y);
// AskYesNo for a question that a "No" cancels: lastKey becomes Esc when the answer is No.
bool AskQuestion(Console& console, int x, int y);

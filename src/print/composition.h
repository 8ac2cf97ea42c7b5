#pragma once
// Page composition: fills one page (or one column of a two-column page) from the front of the
// pending list, keeps diagrams whole and titles with their text, defers a diagram that does not
// fit, spreads the free lines, balances the last two-column page and hands the page to output.
struct PrintRun;
struct LineBuffers;

void FormatPage(PrintRun& driver, LineBuffers& lines, bool final);
// At the end of the text: composes and prints the pages still pending, each like the last, until
// none is left or the range or the run has ended.
void FormatRemainingPages(PrintRun& driver, LineBuffers& lines);

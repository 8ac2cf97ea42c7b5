#pragma once
// The paragraph breaker: boxes, glue and penalties as TeX sets them, and the breaks that give
// the whole paragraph the least demerits (Knuth and Plass's total fit) rather than the fullest
// line at each step.
#include <vector>

struct BreakItem {
  enum class Kind : unsigned char { Box, Glue, Penalty };
  Kind kind = Kind::Box;
  double width = 0;
  double stretch = 0;  // glue only
  double shrink = 0;   // glue only
  int penalty = 0;     // penalty only: kForbidBreak forbids a break, kForceBreak forces one
  bool flagged = false;  // a penalty where a hyphen is set: two in a row cost more
  int tag = 0;           // the caller's reference to what the item stands for
};

inline constexpr int kForbidBreak = 10000;
inline constexpr int kForceBreak = -10000;

struct LineBreak {
  int item;      // the item where the line ends (a glue or penalty; the last item for the last line)
  double ratio;  // how much the line's glue stretches (> 0) or shrinks (< 0), as a share of what it can
};

struct BreakerSettings {
  // The most a line's glue may stretch, as a share of its stretch: a space of a book's text
  // stretches by its own width, so about twice its width at most.
  double tolerance = 1.2;
  int linePenalty = 10;
  int flaggedDemerits = 3000;  // two hyphenated lines in a row
  int fitnessDemerits = 3000;  // a tight line beside a loose one
};

// The breaks that keep every line within settings.tolerance, or none when there are none.
std::vector<LineBreak> BreakWithinTolerance(const std::vector<BreakItem>& items, double lineWidth,
                                            const BreakerSettings& settings);

// Breaks items (which end with the paragraph's finishing glue and a forced break) into lines of
// width lineWidth. When no set of breaks keeps every line within the tolerance, the tolerance is
// widened; the last resort lets a line run over, so that every paragraph is set.
std::vector<LineBreak> BreakParagraph(const std::vector<BreakItem>& items, double lineWidth,
                                      const BreakerSettings& settings = {});

/*
 * Chooses the line ends of a paragraph by a shortest-path search over its legal breaks.
 * BreakParagraph and BreakWithinTolerance build a TotalFit, whose running sums give the measure of
 * a stretch of items by subtraction. Run walks the items in order and lets TryBreak join each
 * legal break to the active nodes, the earlier breaks from which a line can still start. The
 * chosen breaks are then read backwards through the nodes' previous links.
 */
#include "book/line_breaker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

using Kind = BreakItem::Kind;

struct Node {
  int item;  // the break, -1 for the paragraph's start
  int line;
  int fitness;
  double width, stretch, shrink;  // the sums up to the first box after the break
  double demerits;
  double ratio;
  int previous;  // index into the nodes, -1 for none
};

// Classes from tight (0) through normal (1) and loose (2) to very loose (3). Neighbouring lines
// more than one class apart cost fitnessDemerits: ratios -0.6 and 0.8 do, 0.4 and 0.8 do not.
int FitnessOf(double ratio) {
  if (ratio < -0.5) return 0;
  if (ratio <= 0.5) return 1;
  if (ratio <= 1) return 2;
  return 3;
}

class TotalFit {
 public:
  TotalFit(const std::vector<BreakItem>& items, double lineWidth, const BreakerSettings& settings)
      : items_(items), lineWidth_(lineWidth), settings_(settings) {
    const std::size_t n = items.size();
    // Entry i holds the sum of the items before i, so a difference of two entries measures what
    // lies between them. A penalty's width is left out, as it counts only when the line ends
    // there.
    width_.assign(n + 1, 0);
    stretch_.assign(n + 1, 0);
    shrink_.assign(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
      const BreakItem& item = items[i];
      const bool counts = item.kind != Kind::Penalty;
      width_[i + 1] = width_[i] + (counts ? item.width : 0);
      stretch_[i + 1] = stretch_[i] + (item.kind == Kind::Glue ? item.stretch : 0);
      shrink_[i + 1] = shrink_[i] + (item.kind == Kind::Glue ? item.shrink : 0);
    }
  }

  // The breaks, or an empty list when no breaks keep every line within tolerance (unless
  // overfull lines are allowed).
  std::vector<LineBreak> Run(double tolerance, bool allowOverfull) {
    // Starting afresh lets the same object be run again with another tolerance; the sums do not
    // depend on it.
    nodes_.clear();
    active_.clear();
    nodes_.push_back({-1, 0, 1, 0, 0, 0, 0, 0, -1});
    active_.push_back(0);
    for (int b = 0; b < static_cast<int>(items_.size()); ++b) {
      const BreakItem& item = items_[static_cast<std::size_t>(b)];
      // Glue is a break only straight after a box, so a run of glue offers one break, at its first
      // item.
      const bool legal = (item.kind == Kind::Glue && b > 0 && items_[static_cast<std::size_t>(b) - 1].kind == Kind::Box) ||
                         (item.kind == Kind::Penalty && item.penalty < kForbidBreak);
      if (legal) TryBreak(b, tolerance, allowOverfull);
      // No line can start anywhere any more, so this tolerance has no solution.
      if (active_.empty()) return {};
    }
    // The best of the nodes at the paragraph's end (the forced break adds them).
    int best = -1;
    for (int a : active_)
      if (nodes_[static_cast<std::size_t>(a)].item == static_cast<int>(items_.size()) - 1 &&
          (best < 0 || nodes_[static_cast<std::size_t>(a)].demerits < nodes_[static_cast<std::size_t>(best)].demerits))
        best = a;
    std::vector<LineBreak> breaks;
    // Node 0 is the paragraph's start and no break, so the walk stops before it.
    for (int k = best; k > 0; k = nodes_[static_cast<std::size_t>(k)].previous)
      breaks.push_back({nodes_[static_cast<std::size_t>(k)].item, nodes_[static_cast<std::size_t>(k)].ratio});
    std::reverse(breaks.begin(), breaks.end());
    return breaks;
  }

 private:
  void TryBreak(int b, double tolerance, bool allowOverfull) {
    const BreakItem& item = items_[static_cast<std::size_t>(b)];
    const bool forced = item.kind == Kind::Penalty && item.penalty <= kForceBreak;
    const double penaltyWidth = item.kind == Kind::Penalty ? item.width : 0;
    struct Candidate {
      double demerits = std::numeric_limits<double>::infinity();
      int from = -1;
      double ratio = 0;
    };
    std::array<Candidate, 4> best;
    std::vector<int> keep;
    keep.reserve(active_.size());
    for (int a : active_) {
      const Node& node = nodes_[static_cast<std::size_t>(a)];
      // The line's natural width, with the hyphen's width added when it ends at a penalty that has
      // one.
      const double width = width_[static_cast<std::size_t>(b)] - node.width + penaltyWidth;
      double ratio = 0;
      if (width < lineWidth_) {
        const double stretch = stretch_[static_cast<std::size_t>(b)] - node.stretch;
        // A line of 290 in a width of 300 with a stretch of 20 gets ratio 0.5; one of 306 with a
        // shrink of 10 gets -0.6. Without stretch or shrink the ratio is infinite.
        ratio = stretch > 0 ? (lineWidth_ - width) / stretch : std::numeric_limits<double>::infinity();
      } else if (width > lineWidth_) {
        const double shrink = shrink_[static_cast<std::size_t>(b)] - node.shrink;
        ratio = shrink > 0 ? (lineWidth_ - width) / shrink : -std::numeric_limits<double>::infinity();
      }
      const bool overfull = ratio < -1;
      // An overfull line tells that this start is too far back for later breaks as well, and no
      // line may run across a forced break. In both cases the node is dropped, though it may still
      // serve the break at hand.
      if (!overfull && !forced) keep.push_back(a);
      if (overfull && !allowOverfull) continue;
      // Too loose here, but the node was kept above, since a later break may fill the line.
      if (!overfull && ratio > tolerance) continue;
      // Ratio 0.5 gives badness 12.5 and, with a linePenalty of 10, demerits of 22.5 squared,
      // 506.25. The caps keep an infinite ratio finite, so that even hopeless lines can be
      // compared.
      const double badness = overfull ? 1e7 : std::min(100 * std::pow(std::abs(std::min(ratio, 1e3)), 3), 1e7);
      double demerits = std::pow(settings_.linePenalty + badness, 2);
      // Squared with its sign kept: a penalty of 50 adds 2500, one of -50 takes 2500 off. A forced
      // break changes nothing, as there is no choice to weigh.
      if (item.kind == Kind::Penalty && item.penalty > 0) demerits += static_cast<double>(item.penalty) * item.penalty;
      else if (item.kind == Kind::Penalty && !forced) demerits -= static_cast<double>(item.penalty) * item.penalty;
      const BreakItem* before = node.item >= 0 ? &items_[static_cast<std::size_t>(node.item)] : nullptr;
      if (item.flagged && before != nullptr && before->flagged) demerits += settings_.flaggedDemerits;
      const int fitness = FitnessOf(std::max(ratio, -1.0));
      if (std::abs(fitness - node.fitness) > 1) demerits += settings_.fitnessDemerits;
      demerits += node.demerits;
      // The best start is kept for each fitness class, not just one overall, because the next
      // line's cost depends on this line's class.
      if (demerits < best[static_cast<std::size_t>(fitness)].demerits) best[static_cast<std::size_t>(fitness)] = {demerits, a, ratio};
    }
    // Swapped before the new nodes are added, so they serve later breaks and outlive a forced one.
    active_.swap(keep);
    // The sums after the break leave out the glue and penalties that vanish there.
    double w = width_[static_cast<std::size_t>(b)], s = stretch_[static_cast<std::size_t>(b)], h = shrink_[static_cast<std::size_t>(b)];
    // Starts at the break itself, so its own glue is dropped, and stops at the next box or at a
    // later forced break, which must keep the glue before it for its own line.
    for (std::size_t i = static_cast<std::size_t>(b); i < items_.size(); ++i) {
      const BreakItem& next = items_[i];
      if (next.kind == Kind::Box || (next.kind == Kind::Penalty && next.penalty <= kForceBreak && static_cast<int>(i) > b)) break;
      w = width_[i + 1];
      s = stretch_[i + 1];
      h = shrink_[i + 1];
    }
    for (int fitness = 0; fitness < 4; ++fitness) {
      const Candidate& c = best[static_cast<std::size_t>(fitness)];
      if (c.from < 0) continue;
      // Looked up anew in each round, because push_back may move the nodes.
      const Node& from = nodes_[static_cast<std::size_t>(c.from)];
      nodes_.push_back({b, from.line + 1, fitness, w, s, h, c.demerits, c.ratio, c.from});
      active_.push_back(static_cast<int>(nodes_.size()) - 1);
    }
  }

  const std::vector<BreakItem>& items_;
  double lineWidth_;
  BreakerSettings settings_;
  std::vector<double> width_, stretch_, shrink_;
  std::vector<Node> nodes_;
  std::vector<int> active_;
};

}  // namespace

std::vector<LineBreak> BreakWithinTolerance(const std::vector<BreakItem>& items, double lineWidth,
                                            const BreakerSettings& settings) {
  if (items.empty()) return {};
  return TotalFit(items, lineWidth, settings).Run(settings.tolerance, false);
}

std::vector<LineBreak> BreakParagraph(const std::vector<BreakItem>& items, double lineWidth, const BreakerSettings& settings) {
  if (items.empty()) return {};
  TotalFit fit(items, lineWidth, settings);
  // Spaces stretched to the tolerance first; wider only where nothing else will do (a word
  // too long for a narrow column), and at last overfull lines rather than none.
  for (double tolerance : {settings.tolerance, 2 * settings.tolerance})
    if (auto breaks = fit.Run(tolerance, false); !breaks.empty()) return breaks;
  // Here a break that every active node overruns still gets a node, so the list cannot run empty.
  return fit.Run(std::numeric_limits<double>::infinity(), true);
}

#include "input/position_diagram.h"

#include <bit>
#include <cstddef>

namespace {

// Where each square of the board stands in a diagram, and the code of each man on a light
// square, one less than on a dark one: a diagram is set up with a look-up or two per man.
constexpr std::array<std::uint8_t, 64> DiagramPlaces() {
  std::array<std::uint8_t, 64> places{};
  for (int square = 0; square < 64; ++square)
    places[static_cast<std::size_t>(square)] =
        static_cast<std::uint8_t>(chess::FileOf(square) * 8 + chess::RankOf(square));
  return places;
}
constexpr auto kDiagramPlaces = DiagramPlaces();

constexpr std::array<SquareCode, 16> LightSquareCodes() {
  std::array<SquareCode, 16> codes{};
  for (const chess::Color color : {chess::White, chess::Black})
    for (int kind = chess::Pawn; kind <= chess::King; ++kind)
      codes[chess::MakeMan(color, kind)] =
          kPieceCodes[static_cast<std::size_t>(12 * (color == chess::White ? 1 : 0) + 2 * kind)];
  return codes;
}
constexpr auto kLightSquareCodes = LightSquareCodes();

}  // namespace

Diagram DiagramOf(const chess::Position& position) {
  Diagram diagram;
  ClearDiagram(diagram);
  // Only the squares men stand on: half the board or less.
  for (chess::Squares men = position.Occupied(); men != 0; men &= men - 1) {
    const int square = std::countr_zero(men);
    const chess::Man man = position.At(square);
    SquareCode& code = diagram.squares[kDiagramPlaces[static_cast<std::size_t>(square)]];
    code = static_cast<SquareCode>(kLightSquareCodes[man] + code);  // an empty square's code: dark or not
  }
  return diagram;
}

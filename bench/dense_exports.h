#pragma once
// Exports as dense as the ones chess databases write for study: games of ordinary length, every
// move legal, annotated, with a diagram every few moves (about 5,400 diagram lines a MB), in each
// input form, and PGN puzzle files (a FEN position and a short solution each). The games are
// played by the move generator from a fixed seed, so every run writes the same bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "chess/position.h"
#include "records/parameters.h"

namespace dense_exports {

// A small generator whose sequence the program fixes (the standard distributions do not).
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  bool OneIn(int n) { return Below(n) == 0; }

 private:
  std::uint64_t state_;
};

using Letters = std::string_view;  // pawn, knight, bishop, rook, queen, king
inline constexpr Letters kEnglish = "PNBRQK";
inline constexpr Letters kGerman = "BSLTDK";
inline constexpr Letters kFigurines = "\xB6\xB3\xB4\xB5\xB2\xB1";

inline std::string SquareName(int square) {
  return {static_cast<char>('a' + chess::FileOf(square)), static_cast<char>('1' + chess::RankOf(square))};
}

// The move in Standard Algebraic Notation, with the piece letters given.
inline std::string San(const chess::Position& position, const chess::Move& move, Letters letters) {
  using namespace chess;
  const int kind = KindOf(position.At(move.from));
  std::string san;
  if (kind == King && (move.to - move.from == 2 || move.from - move.to == 2)) {
    san = move.to > move.from ? "O-O" : "O-O-O";
  } else {
    const bool capture = position.At(move.to) != kEmpty || (kind == Pawn && FileOf(move.from) != FileOf(move.to));
    if (kind == Pawn) {
      if (capture) san += static_cast<char>('a' + FileOf(move.from));
    } else {
      san += letters[static_cast<std::size_t>(kind)];
      MoveList moves;
      position.LegalMoves(moves);
      bool rivals = false, sameFile = false, sameRank = false;
      for (const Move& other : moves)
        if (other.to == move.to && other.from != move.from && KindOf(position.At(other.from)) == kind) {
          rivals = true;
          sameFile |= FileOf(other.from) == FileOf(move.from);
          sameRank |= RankOf(other.from) == RankOf(move.from);
        }
      if (rivals && (!sameFile || sameRank)) san += static_cast<char>('a' + FileOf(move.from));
      if (rivals && sameFile) san += static_cast<char>('1' + RankOf(move.from));
    }
    if (capture) san += 'x';
    san += SquareName(move.to);
    if (move.promotion >= 0) san += std::string("=") + letters[static_cast<std::size_t>(move.promotion)];
  }
  Position after = position;
  after.Play(move);
  if (after.InCheck()) {
    MoveList replies;
    after.LegalMoves(replies);
    san += replies.size == 0 ? '#' : '+';
  }
  return san;
}

// A legal move, captures a little more often than quiet ones; none when the game is over.
inline bool PickMove(const chess::Position& position, Random& random, chess::Move& picked) {
  chess::MoveList moves;
  position.LegalMoves(moves);
  if (moves.size == 0) return false;
  picked = moves.moves[static_cast<std::size_t>(random.Below(moves.size))];
  for (int tries = 0; tries < 2 && position.At(picked.to) == chess::kEmpty; ++tries)
    picked = moves.moves[static_cast<std::size_t>(random.Below(moves.size))];
  return true;
}

// The men of one colour as a diagram line lists them: king first, pawns last without a letter.
inline std::string Men(const chess::Position& position, chess::Color color, Letters letters) {
  std::string men;
  for (int kind = chess::King; kind >= chess::Pawn; --kind)
    for (int square = 0; square < 64; ++square)
      if (position.At(square) == chess::MakeMan(color, kind)) {
        if (!men.empty()) men += ',';
        if (kind != chess::Pawn) men += letters[static_cast<std::size_t>(kind)];
        men += SquareName(square);
      }
  return men;
}

inline std::string DiagramLine(const chess::Position& position, Letters letters, char black) {
  return "(w" + Men(position, chess::White, letters) + ";" + black + Men(position, chess::Black, letters) + ")";
}

inline std::string Fen(const chess::Position& position) {
  std::string fen;
  for (int rank = 7; rank >= 0; --rank) {
    int empty = 0;
    for (int file = 0; file < 8; ++file) {
      const chess::Man man = position.At(chess::SquareOf(file, rank));
      if (man == chess::kEmpty) {
        ++empty;
        continue;
      }
      if (empty) fen += static_cast<char>('0' + empty);
      empty = 0;
      const char letter = kEnglish[static_cast<std::size_t>(chess::KindOf(man))];
      fen += chess::ColorOf(man) == chess::White ? letter : static_cast<char>(letter - 'A' + 'a');
    }
    if (empty) fen += static_cast<char>('0' + empty);
    if (rank) fen += '/';
  }
  return fen + (position.SideToMove() == chess::White ? " w - - 0 " : " b - - 0 ") +
         std::to_string(position.FullMoveNumber());
}

inline constexpr std::string_view kComments[] = {
    "White keeps the initiative",
    "the only move that holds the position together",
    "Black should have exchanged the bishops first",
    "threatening to win material on the next move",
    "a typical idea in such structures",
    "the knight is heading for the strong square in the centre",
    "both sides have chances",
    "the decisive mistake; better was to keep the rook on the open file",
    "after the exchange the endgame favours White",
    "with a clear advantage",
    "and the attack on the king comes first",
    "an interesting alternative that was tried later in the year",
};
inline constexpr std::string_view kNags[] = {"!", "?", "!?", "?!", "!!"};
inline constexpr std::string_view kPgnNags[] = {"$1", "$2", "$5", "$6", "$14", "$16", "$18"};
inline constexpr std::string_view kNames[] = {"Kramer", "Ivanov", "Lindqvist", "Moreau", "Hofmann", "Petrosyan",
                                             "Ortega", "Novak", "Sato", "Berger", "Costa", "Andersen"};
inline constexpr std::string_view kResults[] = {"1-0", "0-1", "1/2-1/2"};

// A game played at random, with its annotations decided, written out by the form's writer.
struct Ply {
  std::string san;  // with the judgement, if any
  int number;       // the full move number it belongs to
  bool white;
  std::string comment;       // empty for none
  bool diagram = false;      // a diagram of the position after the move
  std::string diagramLine;   // TXT and DOC: the men after the move
  std::vector<std::string> variation;  // an alternative to this move and what follows it (SAN)
};

struct Game {
  int number;
  std::string white, black, site, result;
  std::vector<Ply> plies;
};

// A diagram after every `spacing` to `spacing` + 2 plies.
inline Game PlayGame(int number, Random& random, Letters letters, char black, int spacing) {
  Game game{number,
            std::string(kNames[random.Below(12)]) + "," + static_cast<char>('A' + random.Below(26)),
            std::string(kNames[random.Below(12)]) + "," + static_cast<char>('A' + random.Below(26)),
            "Open tournament " + std::to_string(1960 + random.Below(60)) + ", round " + std::to_string(1 + random.Below(11)),
            std::string(kResults[random.Below(3)]),
            {}};
  chess::Position position = chess::Position::Start();
  const int plies = 60 + random.Below(50);
  int sinceDiagram = 0;
  for (int i = 0; i < plies; ++i) {
    chess::Move move;
    if (!PickMove(position, random, move)) break;
    Ply ply{San(position, move, letters), position.FullMoveNumber(), position.SideToMove() == chess::White, {}, false, {}, {}};
    if (random.OneIn(14)) ply.san += kNags[random.Below(5)];
    if (i > 10 && random.OneIn(12)) {
      chess::Position side = position;
      for (int v = 0; v < 2 + random.Below(4); ++v) {
        chess::Move alternative;
        if (!PickMove(side, random, alternative)) break;
        ply.variation.push_back(San(side, alternative, letters));
        side.Play(alternative);
      }
    }
    position.Play(move);
    if (++sinceDiagram >= spacing + random.Below(3)) {
      sinceDiagram = 0;
      ply.diagram = true;
      ply.diagramLine = DiagramLine(position, letters, black);
    }
    if ((ply.diagram && random.OneIn(2)) || random.OneIn(10)) ply.comment = kComments[random.Below(12)];
    game.plies.push_back(std::move(ply));
  }
  return game;
}

// Lines of moves broken near 78 columns, as the exporters break them.
class LineBreaker {
 public:
  LineBreaker(std::string& out, std::string_view end) : out_(out), end_(end) {}
  void Word(std::string_view word) {
    if (column_ && column_ + 1 + word.size() > 78) Break();
    if (column_) out_ += ' ', ++column_;
    out_ += word;
    column_ += word.size();
  }
  void Break() {
    if (column_) out_ += end_;
    column_ = 0;
  }

 private:
  std::string& out_;
  std::string_view end_;
  std::size_t column_ = 0;
};

inline std::string MoveNumber(int number, bool white) { return std::to_string(number) + (white ? "." : "..."); }

// TXT and DOC: moves run on in lines; a comment or a diagram ends the line and takes lines of
// its own, a variation inside the comment's brackets.
inline std::string WriteChessBaseGame(const Game& game, bool doc) {
  std::string out;
  if (doc)
    out += "^g%(" + std::to_string(game.number) + ") " + game.white + " - " + game.black + "\r\n^s" + game.site +
           "\r\n\r\n";
  else
    out += game.white + "-" + game.black + "\r\n\r\n" + game.site + "\r\n\r\n\r\n";
  LineBreaker moves(out, "\r\n");
  bool numberDue = true;
  for (const Ply& ply : game.plies) {
    moves.Word((ply.white ? MoveNumber(ply.number, true) : numberDue ? MoveNumber(ply.number, false) : "") + ply.san);
    numberDue = false;
    if (ply.diagram) {
      moves.Break();
      out += (doc ? "^d" : "") + ply.diagramLine + "\r\n";
      numberDue = true;
    }
    // A TXT diagram opens the commentary that follows it.
    if (!ply.comment.empty() || !ply.variation.empty() || (ply.diagram && !doc)) {
      moves.Break();
      out += "[" + (!ply.comment.empty() ? ply.comment : ply.variation.empty() ? std::string("The position") : std::string("Another way"));
      if (!ply.variation.empty()) {
        out += ":\r\n(";
        bool white = ply.white;
        int number = ply.number;
        for (std::size_t v = 0; v < ply.variation.size(); ++v) {
          if (v) out += ' ';
          if (white || v == 0) out += MoveNumber(number, white);
          out += ply.variation[v];
          if (!white) ++number;
          white = !white;
        }
        out += ")\r\nwas possible";
      }
      out += ".]\r\n";
      numberDue = true;
    }
  }
  moves.Break();
  out += doc ? game.result + "\r\n\r\n" : "\r\n" + game.result + "\r\n\r\n\r\n";
  return out;
}

// PGN: the tags, then the movetext broken near 78 columns; a diagram is the "[#]" of a comment.
inline std::string WritePgnGame(const Game& game) {
  std::string out = "[Event \"Open tournament\"]\n[Site \"" + game.site + "\"]\n[Date \"1991.04.02\"]\n[Round \"" +
                    std::to_string(game.number) + "\"]\n[White \"" + game.white + "\"]\n[Black \"" + game.black +
                    "\"]\n[Result \"" + game.result + "\"]\n\n";
  LineBreaker words(out, "\n");
  bool numberDue = true;
  auto text = [&](std::string_view sentence) {
    std::size_t start = 0;
    while (start < sentence.size()) {
      const std::size_t blank = std::min(sentence.find(' ', start), sentence.size());
      words.Word(sentence.substr(start, blank - start));
      start = blank + 1;
    }
  };
  for (const Ply& ply : game.plies) {
    std::string san = ply.san;
    std::string nag;
    if (const std::size_t mark = san.find_first_of("!?"); mark != std::string::npos) {
      nag = std::string(kPgnNags[(ply.number + san.size()) % 7]);
      san.erase(mark);
    }
    if (ply.white) words.Word(std::to_string(ply.number) + ".");
    else if (numberDue) words.Word(std::to_string(ply.number) + "...");
    words.Word(san);
    if (!nag.empty()) words.Word(nag);
    numberDue = false;
    if (ply.diagram || !ply.comment.empty()) {
      text("{" + std::string(ply.diagram ? "[#] " : "") + ply.comment + "}");
      numberDue = true;
    }
    if (!ply.variation.empty()) {
      bool white = ply.white;
      int number = ply.number;
      for (std::size_t v = 0; v < ply.variation.size(); ++v) {
        if (white) words.Word((v ? "" : "(") + std::to_string(number) + ".");
        else if (v == 0) words.Word("(" + std::to_string(number) + "...");
        words.Word(ply.variation[v] + (v + 1 == ply.variation.size() ? ")" : ""));
        if (!white) ++number;
        white = !white;
      }
      numberDue = true;
    }
  }
  words.Word(game.result);
  words.Break();
  return out + "\n";
}

// A puzzle: a position some moves into a game, as a FEN tag, and the few moves that follow.
inline std::string WritePuzzle(int number, Random& random) {
  chess::Position position = chess::Position::Start();
  const int plies = 16 + random.Below(40);
  for (int i = 0; i < plies; ++i) {
    chess::Move move;
    if (!PickMove(position, random, move)) break;
    position.Play(move);
  }
  const std::string fen = Fen(position);
  const auto start = chess::Position::FromFen(fen);
  if (!start) return {};  // the side not to move in check: no puzzle
  position = *start;
  std::string out = "[Event \"Puzzle " + std::to_string(number) + "\"]\n[Site \"Training\"]\n[FEN \"" + fen +
                    "\"]\n[SetUp \"1\"]\n[Result \"*\"]\n\n";
  std::string line;
  const int solution = 1 + random.Below(5);
  for (int i = 0; i < solution; ++i) {
    chess::Move move;
    if (!PickMove(position, random, move)) break;
    if (position.SideToMove() == chess::White) line += std::to_string(position.FullMoveNumber()) + ". ";
    else if (i == 0) line += std::to_string(position.FullMoveNumber()) + "... ";
    line += San(position, move, kEnglish) + " ";
    position.Play(move);
  }
  if (random.OneIn(3)) line += "{" + std::string(kComments[random.Below(12)]) + "} ";
  return out + line + "*\n\n";
}

}  // namespace dense_exports

// Dense games of the form (or, with puzzles, FEN puzzles in PGN) until the file holds at least
// bytes. TXT games list their men in German letters and every third one in figurines, DOC games
// in English letters.
inline void WriteDenseExport(const std::filesystem::path& path, std::uint8_t form, std::size_t bytes,
                             bool puzzles = false) {
  using namespace dense_exports;
  Random random(20'260'103);
  std::ofstream out(path, std::ios::binary);
  std::size_t written = 0;
  if (form == InputTxt) {
    const std::string header = "ChessBase export\r\n\r\n\r\n\r\n";
    out << header;
    written = header.size();
  }
  for (int n = 1; written < bytes; ++n) {
    std::string text;
    if (puzzles) {
      text = WritePuzzle(n, random);
    } else if (form == InputPgn) {
      text = WritePgnGame(PlayGame(n, random, kEnglish, 'b', 9));
    } else if (form == InputDoc) {
      text = WriteChessBaseGame(PlayGame(n, random, kEnglish, 'b', 4), true);
    } else {
      text = WriteChessBaseGame(PlayGame(n, random, n % 3 == 0 ? kFigurines : kGerman, 's', 4), false);
    }
    out << text;
    written += text.size();
  }
}
